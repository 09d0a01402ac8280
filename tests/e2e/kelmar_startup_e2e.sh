#!/usr/bin/env bash
# The real program in a real terminal: the start-up screen, and Quit gives the terminal back.
source "$(dirname "$0")/terminal_lib.sh"
KELMAR="${1:?usage: kelmar_startup_e2e.sh path-to-kelmar}"
mkdir -p "$WORK/play"

start_pane "cd $WORK/play && stty -a > $WORK/before; $KELMAR; echo status=\$?; stty -a > $WORK/after; echo done; exec sleep 60"
check "menu bar on line 1" wait_for " File    Edit    Gen"
check "menu bar is line 1" grep -qF " File    Edit    Gen" <(screen_text | sed -n 1p)
check "status line on line 25" grep -qF " Generation " <(screen_text | sed -n 25p)
check "alternate screen taken" test "$(pane_flag alternate_on)" = 1

# Esc until neither the title nor a menu box is up, then Quit, Yes.
for _ in 1 2 3 4 5; do
  tm send-keys Escape
  sleep 0.3
  screen_text | grep -qE 'THE GAME OF LIFE|╔' || break
done
tm send-keys q
sleep 0.3
tm send-keys y
check "Quit ends the program with status 0" wait_for "status=0"
wait_for "done" || fail "the shell did not get the terminal back"
check "normal screen is back" test "$(pane_flag alternate_on)" = 0
check "cursor is visible" test "$(pane_flag cursor_flag)" = 1
check "tty modes are as before" cmp -s "$WORK/before" "$WORK/after"
check "attributes reset" test -z "$(screen_text -e | grep -F 'status=' | grep -F $'\e[')"
finish
