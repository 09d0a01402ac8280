#!/usr/bin/env bash
# A slow link: KELMAR behind a relay that passes its output on at 960 bytes a second (a 9600
# baud line), with the kernel's buffer filling in front of it. A random field runs at speed 0;
# F must bring the File menu within a few seconds, not after the frames piled up in the buffer.
source "$(dirname "$0")/terminal_lib.sh"
KELMAR="${1:?usage: kelmar_slow_link_e2e.sh path-to-kelmar}"
RELAY="$(realpath "$(dirname "$0")/../../bench/slow_link_relay.py")"
KELMAR="$(realpath "$KELMAR")"

mkdir -p "$WORK/play"
start_pane "cd $WORK/play && python3 $RELAY 960 $KELMAR; echo status=\$?; exec sleep 60"
need "title box over the slow link" wait_for "THE GAME OF LIFE" 400
tm send-keys x
need "File menu after the title box" wait_for "Load file" 200
tm send-keys Escape
need "File menu closed" wait_gone "Load file" 200
tm send-keys L
need "Life menu" wait_for "Border" 200
tm send-keys b Escape   # WRAP: a random field stays busy
need "Life menu closed" wait_gone "Border" 200
tm send-keys F
need "File menu" wait_for "Random life" 200
tm send-keys 1
need "random field" wait_gone "Random life" 200
tm send-keys 0
sleep 1
tm send-keys Space
sleep 6   # long enough for frames to fill the kernel's buffer several times over

menu_whole() { screen_text | grep -qF "Load file" && screen_text | grep -qF "Operating system"; }
for round in 1 2; do
  tm send-keys F
  shown=0
  for _ in $(seq 1 80); do  # 8 s: the link takes a whole menu in about 2
    menu_whole && { shown=1; break; }
    sleep 0.1
  done
  check "round $round: the File menu within 8 s over 960 bytes a second" test "$shown" = 1
  tm send-keys Escape
  need "round $round: the menu closes" wait_gone "Load file" 400
  sleep 4
done

tm send-keys Space q
finish
