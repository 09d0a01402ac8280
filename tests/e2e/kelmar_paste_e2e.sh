#!/usr/bin/env bash
# Pastes and mouse reports in a real terminal: a pasted pattern of several KB is laid whole, one
# over 1 MiB is refused with a box and the keys work again at once, a paste whose end never comes
# gives the keyboard back after a second, and mouse reports in the old X10 and urxvt encodings
# are reports, never keys.
source "$(dirname "$0")/terminal_lib.sh"
KELMAR="${1:?usage: kelmar_paste_e2e.sh path-to-kelmar}"

# send_raw FILE: the bytes of FILE written to the pane as they are (no paste brackets, no line
# end translation).
send_raw() {
  tm load-buffer -b raw "$1"
  tm paste-buffer -d -r -b raw
}
# paste FILE: FILE as the terminal pastes it, in bracketed paste.
paste() {
  tm load-buffer -b pasted "$1"
  tm paste-buffer -d -p -b pasted
}
population_is() { wait_text_at 25 32 "$(printf '%5d' "$1")" "${2:-60}"; }
cursor_at() { wait_text_at 25 74 "$1" 30; }

start_kelmar
need "main screen" to_main_screen

# X10 reports: ESC [ M and three bytes of value + 32. A press is a space byte: once it started
# the run. Here a click on the menu title File opens that menu.
printf '\033[M *!\033[M#*!' > "$WORK/x10-field"
send_raw "$WORK/x10-field"
sleep 0.3
# Space on the empty field would stop the run at once with the end-of-run prompt.
check "X10 click on the field: no run started" wait_line 25 " SPACEBAR Stop/Start" 10
printf '\033[M $!\033[M#$!' > "$WORK/x10-title"
send_raw "$WORK/x10-title"
check "X10 click on File opens the File menu" wait_for "Load file" 40
tm send-keys Escape
need "File menu closed" wait_gone "Load file"
printf '\033[32;5;1M\033[35;5;1M' > "$WORK/urxvt-title"
send_raw "$WORK/urxvt-title"
check "urxvt click on File opens the File menu" wait_for "Load file" 40
tm send-keys Escape
need "File menu closed again" wait_gone "Load file"

tm send-keys e
need "edit mode" wait_line 25 " ALT-E Help"
tm send-keys Home PgUp
need "cursor top-left" cursor_at "  1, 1"

# A whole 78 x 21 field in plaintext with comment lines: 4.9 KB, more than the 4096 keys the
# terminal's queue holds, laid cell for cell.
{
  for i in $(seq 40); do printf '!%079d\n' "$i"; done
  for r in $(seq 21); do printf 'O%.0s' $(seq 78); printf '\n'; done
} > "$WORK/full.cells"
check "the plaintext is over 4 KB" test "$(wc -c < "$WORK/full.cells")" -gt 4500
paste "$WORK/full.cells"
check "a 4.9 KB paste laid whole: population 1638" population_is 1638
check "no refusal" test -z "$(screen_text | grep -F 'Cannot paste')"
check "Alt+U takes the paste back" press M-u population_is 0

# Over 1 MiB: read to its end, refused with a box, nothing laid.
perl -e 'print "x = 2, y = 1\n"; print "o" x (1 << 20); print "!\n"' > "$WORK/huge.rle"
paste "$WORK/huge.rle"
check "a paste over 1 MiB is refused, saying so" wait_for "over 1 MiB" 200
check "Esc closes the box at once" press Escape wait_gone "over 1 MiB" 30
check "nothing laid" population_is 0
check "keys work again" press Down cursor_at "  1, 2"

# A paste whose end marker never comes: after a second of silence the arrows are keys again.
printf '\033[200~x = 1, y = 1\no!\n' > "$WORK/endless"
send_raw "$WORK/endless"
sleep 1.5
check "after the silence an arrow moves the cursor" press Down cursor_at "  1, 3"
check "what came of the unended paste was laid" population_is 1

tm send-keys Escape
need "main screen" wait_line 25 " SPACEBAR Stop/Start" 30
quit_kelmar
check "exit status 0" wait_for "status=0"
finish
