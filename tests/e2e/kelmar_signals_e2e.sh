#!/usr/bin/env bash
# KELMAR gives the terminal back on every way out that is not Quit: a kill, a hang-up, Ctrl+C
# sent from outside, a crash. The signal is still the program's exit status.
source "$(dirname "$0")/terminal_lib.sh"
KELMAR="${1:?usage: kelmar_signals_e2e.sh path-to-kelmar}"

for signal in TERM HUP INT SEGV; do
  status=$((128 + $(kill -l "$signal")))
  start_kelmar
  need "SIG$signal: main screen" to_main_screen
  tm send-keys f
  need "SIG$signal: File menu" wait_for "Random life"
  tm send-keys 1 Space  # a running field in colour: plenty to undo
  need "SIG$signal: running" wait_line 1 "STOP/GO"
  kill -s "$signal" "$(program_pid)"
  need "SIG$signal: the shell has the terminal again" wait_for "done" 200
  check "SIG$signal: exit status $status" wait_for "status=$status" 1
  check "SIG$signal: normal screen" test "$(pane_flag alternate_on)" = 0
  check "SIG$signal: cursor visible" test "$(pane_flag cursor_flag)" = 1
  check "SIG$signal: tty modes restored" cmp -s "$WORK/before" "$WORK/after"
  check "SIG$signal: attributes reset" test -z "$(screen_text -e | grep -F 'status=' | grep -F $'\e[')"
done
finish
