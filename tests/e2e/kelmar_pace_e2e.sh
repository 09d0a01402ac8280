#!/usr/bin/env bash
# Pace in a real terminal: a key typed while the field runs slowly is shown at once, not after
# the pause before the next generation; speed 0 shows every generation (a frame each, so a few
# dozen a second, not the whole run at once); W runs the field in warp to its end.
source "$(dirname "$0")/terminal_lib.sh"
KELMAR="${1:?usage: kelmar_pace_e2e.sh path-to-kelmar}"

start_kelmar
need "main screen" to_main_screen
tm send-keys L
need "Life menu" wait_for "Border"
tm send-keys b Escape   # WRAP: a random field stays busy
need "Life menu closed" wait_gone "Border"
tm send-keys f
need "File menu" wait_for "Random life"
tm send-keys 1
need "random field" wait_gone "Random life"

generation_now() { text_at 25 13 5 | tr -d ' '; }
now_ms() { local t=$EPOCHREALTIME; echo $((10#${t%.*} * 1000 + 10#${t#*.} / 1000)); }

# ms_until LINE COLUMN TEXT: milliseconds until TEXT stands there (9999 after 3 s).
ms_until() {
  local start
  start=$(now_ms)
  while [[ "$(text_at "$1" "$2" "$(char_count "$3")")" != "$3" ]]; do
    (($(now_ms) - start > 3000)) && { echo 9999; return; }
  done
  echo $(($(now_ms) - start))
}

# Speed 9 pauses a second before each generation. A digit or a menu letter typed during the
# pause is answered within a few frames, not when the pause is over.
tm send-keys 9
need "speed 9" wait_text_at 1 62 "9"
tm send-keys Space
need "GO" wait_style 1 77 "$(vga_look 2F)"
late=0
for digit in 8 9 8 9 8; do
  sleep 0.$((RANDOM % 9 + 1))
  tm send-keys "$digit"
  ms=$(ms_until 1 62 "$digit")
  (( ms > 300 )) && late=$((late + 1))
  echo "speed $digit shown after $ms ms"
done
check "digits typed during the pause shown within 300 ms ($late of 5 late)" test "$late" -eq 0
sleep 0.4
start=$(now_ms)
tm send-keys c
check "menu letter during the pause opens the Colour menu at once" wait_for "Automatic" 6
echo "Colour menu shown after $(($(now_ms) - start)) ms"
tm send-keys Escape
need "Colour menu closed" wait_gone "Automatic"

# Speed 0: one generation a frame. Before, a whole run of 99999 generations went by in a blink.
tm send-keys 0
need "speed 0" wait_text_at 1 62 "0"
first=$(generation_now)
sleep 1
second=$(generation_now)
echo "speed 0: $first -> $second in about a second"
paced() { [[ "$first$second" =~ ^[0-9]+$ ]] && (( second - first > 5 && second - first < 200 )); }
check "speed 0 steps a frame at a time ($first -> $second)" paced

# W: warp, shown on the bar in place of the digit; the run goes to its end; a digit leaves warp.
tm send-keys W
check "W in the speed field" wait_text_at 1 62 "W"
check "warp runs to the limit" wait_line 25 " Maximum number of generations - 99999" 200
tm send-keys Space
need "back to STOP" wait_line 25 " Generation 99999"
tm send-keys 4
check "a digit leaves warp" wait_text_at 1 62 "4"
tm send-keys w
check "w in either case" wait_text_at 1 62 "W"

quit_kelmar
check "Quit ends the program with status 0" wait_for "status=0"
finish
