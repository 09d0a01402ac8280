#!/usr/bin/env bash
# Black and white in a real terminal: on the monochrome adapter (KELMAR_ADAPTER=mono) and with
# NO_COLOR set, the page carries no colour at all, only the MDA's bold and reverse, and the
# Colour menu says the adapter is a Hercules card. The shell's greeting is bold and plain too.
source "$(dirname "$0")/terminal_lib.sh"
KELMAR="${1:?usage: kelmar_mono_e2e.sh path-to-kelmar}"

# An interpreter that waits for Enter, so that its screen can be looked at.
printf '#!/bin/sh\nprintf STUB-READY\nread -r line\n' > "$WORK/stub-shell"
chmod +x "$WORK/stub-shell"

no_colour_sequences() { ! screen_text -e -N | grep -qE $'\e\\[[0-9;]*[34]8;5;'; }

for setting in KELMAR_ADAPTER=mono NO_COLOR=1; do
  start_kelmar "$setting" "COMSPEC=$WORK/stub-shell"
  need "$setting: title box" wait_for "THE GAME OF LIFE" 200
  check "$setting: title box without colours" no_colour_sequences
  need "$setting: main screen" to_main_screen
  check "$setting: menu bar" wait_line 1 "  File    Edit    Gen 99999    Life    Colour   Quit   Delay 0   SPACE STOP/GO"
  check "$setting: status line" wait_line 25 " Generation     0   Population     0     SPACEBAR Stop/Start"
  check "$setting: frame" wait_line 23 "c··"
  check "$setting: main screen without colours" no_colour_sequences
  check_style "$setting: hot letter bold" 1 3 "d/d bold"
  check_style "$setting: rest of the title plain" 1 4 "d/d"
  check_style "$setting: STOP in reverse" 1 72 "d/d reverse"
  check_style "$setting: limit in reverse" 1 23 "d/d reverse"
  check_style "$setting: side mark in reverse" 3 1 "d/d reverse"

  press c wait_for "Monochrome  HERC" 30 || fail "$setting: Colour menu without 'Monochrome  HERC'"
  check_style "$setting: open menu's title in reverse" 1 40 "d/d reverse"
  check_style "$setting: highlighted item in reverse" 3 41 "d/d reverse"
  check "$setting: menu without colours" no_colour_sequences
  # Monochrome does nothing on a monochrome adapter: the menu just opens again.
  check "$setting: Monochrome item keeps the menu open" press m wait_for "Monochrome  HERC" 30
  check "$setting: still without colours" no_colour_sequences
  press Escape wait_gone "Monochrome  HERC" 30

  press f wait_for "Operating system" 30 || fail "$setting: File menu not opened"
  tm send-keys o
  need "$setting: the interpreter runs" wait_for "STUB-READY"
  check "$setting: greeting on line 1" wait_line 1 "Type EXIT to return to KELMAR....STUB-READY" 1
  check_style "$setting: 'Type' bold" 1 1 "d/d bold"
  check_style "$setting: 'EXIT' plain" 1 6 "d/d"
  check_style "$setting: 'to return to KELMAR....' bold" 1 33 "d/d bold"
  check_style "$setting: the interpreter's output plain" 1 34 "d/d"
  check "$setting: greeting without colours" no_colour_sequences
  tm send-keys Enter
  check "$setting: File menu back after the interpreter" wait_for "Operating system" 100
  press Escape wait_gone "Operating system" 30

  # A random field runs in black and white too.
  press f wait_for "Random life" 30
  press 1 wait_gone "Random life" 30
  press 1 wait_text_at 1 62 "1" 30  # speed 1: the run stays far from its limit
  tm send-keys Space
  check "$setting: GO in reverse" wait_style 1 77 "d/d reverse"
  check "$setting: running field without colours" no_colour_sequences
  tm send-keys Space
  check "$setting: STOP again" wait_style 1 72 "d/d reverse"
  quit_kelmar
  check "$setting: exit status 0" wait_for "status=0"
done
finish
