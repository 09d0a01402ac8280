#!/usr/bin/env bash
# The three screen heights in a terminal of 80 x 50 (25 and 43 lines on an EGA, 50 on a VGA), a
# resize to 60 x 20 and back (the notice, then the page intact), and Ctrl+L repainting.
source "$(dirname "$0")/terminal_lib.sh"
KELMAR="${1:?usage: kelmar_heights_e2e.sh path-to-kelmar}"

# EGA: 25 <-> 43 lines.
start_kelmar KELMAR_ADAPTER=ega
tm resize-window -x 80 -y 50
need "main screen on the EGA" to_main_screen
tm send-keys l
need "Life menu" wait_for "Screen        25"
tm send-keys s
check "43 lines: status line on line 43" wait_line 43 " Generation     0" 100
check "43 lines: 'e' on the last cell row" wait_text_at 41 1 "e"
check "43 lines: bottom frame on line 42" wait_text_at 42 40 "░"
check "43 lines: nothing below the page" test -z "$(screen_text | sed -n 44,50p | tr -d ' \n')"
tm send-keys s
check "back to 25 lines" wait_line 25 " Generation     0" 100
tm send-keys Escape
wait_gone "Screen        25"
quit_kelmar

# VGA: 25 -> 50 lines, then 25 again, in the same tall terminal.
start_kelmar
tm resize-window -x 80 -y 50
need "main screen on the VGA" to_main_screen
tm send-keys l
need "Life menu" wait_for "Screen        25"
tm send-keys s
check "50 lines: status line on line 50" wait_line 50 " Generation     0" 100
check "50 lines: 'v' on the last cell row" wait_text_at 48 80 "v"
tm send-keys s
check "back to 25 lines" wait_line 25 " Generation     0" 100
tm send-keys Escape
wait_gone "Screen        25"

# A lone live cell to look for after the resize and the repaint.
tm send-keys e
need "edit mode" wait_line 25 "ALT-E"
tm send-keys IC
check "a cell made live" wait_line 25 "Population     1"
tm send-keys Escape
wait_line 25 "SPACEBAR" || fail "edit mode not left"
before="$(screen_text)"

tm resize-window -x 60 -y 20
check "notice in a 60 x 20 terminal" wait_for "80 x 25 (now 60 x 20)" 100
tm resize-window -x 80 -y 25
check "page back intact after the resize" wait_gone "now 60 x 20" 100
sleep 0.3
check "page as it was before the resize" test "$(screen_text)" = "$before"

# Ctrl+L repaints whatever has been scribbled over the pane.
printf '\033[5;5HSPOILED' > "$(pane_flag pane_tty)"
wait_for "SPOILED" || fail "could not spoil the pane"
tm send-keys C-l
check "Ctrl+L repaints" wait_gone "SPOILED" 20
check "page as it was after Ctrl+L" test "$(screen_text)" = "$before"
quit_kelmar
check "exit status 0" wait_for "status=0"
finish
