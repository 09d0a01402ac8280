#!/usr/bin/env bash
# The page on a real terminal: CP437 glyphs and VGA colours, a too-small window's notice and the
# page back intact after it, Ctrl+L, and a child program run between Suspend and Resume.
source "$(dirname "$0")/terminal_lib.sh"
need_keytest

# Colours: the VGA palette as xterm-256 indexes, whatever the terminal's theme.
start_pane "stty -a > $WORK/before; KELMAR_KEYTEST_CHILD='stty -a > $WORK/child; echo child-here; sleep 1' $KELMAR_KEYTEST"
wait_for "KELMAR key test" || fail "key test did not start"
check "CP437 glyphs" wait_for "☺☻♥▲▼░█·∙  Y" 20
check "1Eh is VGA yellow on blue" grep -qF $'\e[38;5;227m\e[48;5;19mY' <(screen_text -e)
check "the cursor is shown" test "$(pane_flag cursor_flag)" = 1

# Blink: the blinking B comes and goes, about twice a second.
seen_on=0 seen_off=0
for _ in $(seq 30); do
  if screen_text | grep -qF "Y"$'B'; then seen_on=1; else seen_off=1; fi
  sleep 0.05
done
check "blinking cell shows in one phase" test $seen_on = 1
check "blinking cell hides in the other" test $seen_off = 1

# Ctrl+L sends the whole page again over whatever spoiled the terminal.
printf 'SPOILED' > "$(pane_flag pane_tty)"
wait_for "SPOILED" || fail "could not spoil the pane"
tm send-keys C-l
check "Ctrl+L repaints" wait_gone "SPOILED" 20

tm send-keys a b  # Ctrl+L was no key: these are the first two
wait_for "002 K 62" || fail "keys before the resize"

tm resize-window -x 60 -y 20
check "notice on a small window" wait_for "KELMAR needs a terminal" 40
check "notice names both sizes" wait_for "of at least 80 x 25 (now 60 x 20)"
tm send-keys c  # the program goes on meanwhile
tm resize-window -x 80 -y 25
check "page back after enlarging" wait_for "003 K 63" 40
check "earlier lines intact" wait_for "001 K 61"
check "title intact" wait_for "KELMAR key test"
check "notice gone" wait_gone "needs a terminal"

# A child program gets the terminal in its normal state, and the page comes back after it.
tm send-keys C-o
check "child ran on the normal screen" wait_for "child-here" 40
check "child saw a cooked tty" cmp -s "$WORK/before" "$WORK/child"
check "page back after the child" wait_for "child done" 60
check "alternate screen again" test "$(pane_flag alternate_on)" = 1
check "log kept across the child" wait_for "003 K 63"
tm send-keys d
check "keys after the child" wait_for "004 K 64"
finish
