#!/usr/bin/env bash
# Undo and the clipboard in a real terminal: a glider RLE pasted (bracketed) in edit mode is laid
# at the cursor, Alt+U takes it back and Alt+Y brings it again; a marked block copied with Alt+K
# reaches the terminal's clipboard (tmux keeps it as a buffer) as RLE; text that is no pattern is
# refused in a box.
source "$(dirname "$0")/terminal_lib.sh"
KELMAR="${1:?usage: kelmar_clipboard_e2e.sh path-to-kelmar}"

start_kelmar
tm set -g set-clipboard on  # tmux takes OSC 52 into a buffer of its own
need "main screen" to_main_screen

wait_until() {  # wait_until COMMAND...: until COMMAND holds, checking every 50 ms for 3 s
  local tries=60
  while (( tries-- > 0 )); do "$@" && return 0; sleep 0.05; done
  return 1
}
population_is() { wait_text_at 25 32 "$(printf '%5d' "$1")" 30; }
glider_shown() {  # the glider with its box at (39, 11), where the cursor stands: screen lines 13 to 15
  wait_text_at 13 41 "█·" 30 && wait_text_at 14 40 "··█" && wait_text_at 15 40 "███"
}

tm send-keys e
need "edit mode" wait_line 25 " ALT-E Help"
printf '#N Glider\nx = 3, y = 3, rule = B3/S23\nbo$2bo$3o!\n' > "$WORK/glider.rle"
tm load-buffer -b glider "$WORK/glider.rle"
tm paste-buffer -d -p -b glider  # and gone: the only buffer left will be what KELMAR copies
check "pasted glider: population 5" population_is 5
check "the glider laid at the cursor" glider_shown
check "still in edit mode, cursor kept" wait_text_at 25 74 " 39,11"
check "Alt+U takes the paste back" press M-u population_is 0
check "field empty again" test -z "$(screen_text | sed -n 3,23p | grep -F '█')"
check "Alt+Y lays it again" press M-y population_is 5
check "the glider back" glider_shown

# F7 on the glider's top-left cell, F8 two down and two right: its box, copied as RLE.
tm send-keys F7
check "cursor to the block's corner" press Down wait_text_at 25 74 " 39,12" 30
check "cursor to the block's corner" press Down wait_text_at 25 74 " 39,13" 30
check "cursor to the block's corner" press Right wait_text_at 25 74 " 40,13" 30
check "cursor to the block's corner" press Right wait_text_at 25 74 " 41,13" 30
tm send-keys F8 M-k
copied() { [[ "$(tm show-buffer 2>/dev/null | tr '\n' '|')" == 'x = 3, y = 3, rule = B3/S23|bo$2bo$3o!|' ]]; }
check "Alt+K: the block on the clipboard as RLE" wait_until copied

# Text that is no pattern: refused in a box that Esc closes, nothing laid.
printf 'hello\n' > "$WORK/hello.txt"
tm load-buffer -b hello "$WORK/hello.txt"
tm paste-buffer -d -p -b hello
check "refused in a box" wait_for "Cannot paste - line 1, column 1: unexpected 'h'" 30
check "Esc closes the box" press Escape wait_gone "Cannot paste" 30
check "population unchanged" population_is 5

check "run-mode status line back" press Escape wait_line 25 " SPACEBAR Stop/Start" 30
# On the main screen Alt+U takes back the last change: the glider's paste.
check "Alt+U on the main screen" press M-u population_is 0

# A whole random field copied and pasted back over an empty one: a paste of thousands of
# characters, taken whole, laid exactly.
tm send-keys f
need "File menu" wait_for "Random life" 40
tm send-keys 1
need "random field" wait_gone "Random life" 40
field() { screen_text | sed -n 3,23p; }
field > "$WORK/random"
line_text 25 > "$WORK/status"
tm send-keys e
need "edit mode again" wait_line 25 " ALT-E Help"
tm send-keys Home PgUp
need "cursor top-left" wait_text_at 25 74 "  1, 1" 40
tm send-keys F7 End PgDn
need "cursor bottom-right" wait_text_at 25 74 " 78,21" 40
tm send-keys F8 M-k
whole_field_copied() { tm show-buffer 2>/dev/null | head -n1 | grep -qF 'x = 78, y = 21, rule = B3/S23'; }
need "the whole field copied" wait_until whole_field_copied
check "the copy is long" test "$(tm show-buffer | wc -c)" -gt 1000
tm send-keys M-z
need "Zap question" wait_for "Zap population (Y/N) ?" 40
tm send-keys y
need "field empty" population_is 0
tm send-keys Home PgUp
need "cursor top-left again" wait_text_at 25 74 "  1, 1" 40
tm paste-buffer -d -p
check "the paste laid the whole field" population_is "$(sed -n 's/.*Population *\([0-9]*\).*/\1/p' "$WORK/status")"
tm send-keys Escape
need "main screen" wait_line 25 " SPACEBAR Stop/Start" 30
check "the pasted field is the random one" wait_until test "$(field)" == "$(cat "$WORK/random")"
quit_kelmar
check "exit status 0" wait_for "status=0"
finish
