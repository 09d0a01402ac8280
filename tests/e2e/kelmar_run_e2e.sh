#!/usr/bin/env bash
# Running the field in a real terminal: the speed digit, an empty field stopping at once, a
# random field running GO with its counter advancing, Space stopping it, and Quit.
source "$(dirname "$0")/terminal_lib.sh"
KELMAR="${1:?usage: kelmar_run_e2e.sh path-to-kelmar}"

start_kelmar
need "main screen" to_main_screen

# A digit sets the speed without opening a menu.
tm send-keys 7
check "speed 7 at column 62" wait_text_at 1 62 "7"
check "no menu opened by a digit" wait_gone "╔" 10
tm send-keys 0
check "speed 0 at column 62" wait_text_at 1 62 "0"

# Space on an empty field: GO finds nothing to step and the end-of-run prompt says why.
tm send-keys Space
need "prompt for the empty field" wait_line 25 " Population - " 100
check "prompt names population 0" wait_line 25 " Population - 0" 100
check "prompt offers SPACEBAR Continue" wait_line 25 "SPACEBAR Continue"
check_style "prompt in the status colours" 25 3 "$(vga_look 4F)"
tm send-keys Space
check "SPACEBAR continues to the status line" wait_line 25 " Generation     0   Population     0"
check "stopped again" wait_style 1 72 "$(vga_look 4F)"

# File, 1 lays a random field; Space runs it.
tm send-keys f
need "File menu" wait_for "Random life"
tm send-keys 1
need "File menu closed after Random life" wait_gone "Random life"
population=$(text_at 25 32 5 | tr -d ' ')
check "random field has a population ($population)" test "${population:-0}" -gt 0
check "random field drawn with live cells" grep -qF "█" <(screen_text | sed -n 3,23p)
# Speed 1 (two ticks a generation): at full speed the field could reach the 99999 limit
# before a loaded machine gets round to the next check.
tm send-keys 1
check "speed 1" wait_text_at 1 62 "1"
tm send-keys Space
check "GO in green" wait_style 1 77 "$(vga_look 2F)"
check "STOP back in the bar colours while running" wait_style 1 72 "$(vga_look 17)"
generation_now() { text_at 25 13 5 | tr -d ' '; }
wait_generation_above() {  # until the counter passes $1
  local tries=200
  while (( tries-- > 0 )); do
    local now
    now="$(generation_now)"
    [[ "$now" =~ ^[0-9]+$ ]] && (( now > $1 )) && return 0
    sleep 0.05
  done
  return 1
}
check "generation counter advances" wait_generation_above 0
first=$(generation_now)
check "and keeps advancing (from $first)" wait_generation_above "$first"

# Space stops the run; the counter stands still.
tm send-keys Space
check "STOP again" wait_style 1 72 "$(vga_look 4F)"
check "GO label back in the bar colours" wait_style 1 77 "$(vga_look 17)"
stopped=$(generation_now)
sleep 0.3
check "counter stands still when stopped ($stopped)" test "$(generation_now)" = "$stopped"

quit_kelmar
check "Quit ends the program with status 0" wait_for "status=0"
check "normal screen is back" test "$(pane_flag alternate_on)" = 0
check "cursor is visible" test "$(pane_flag cursor_flag)" = 1
check "tty modes are as before" cmp -s "$WORK/before" "$WORK/after"
finish
