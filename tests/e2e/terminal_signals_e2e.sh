#!/usr/bin/env bash
# Every way out gives the terminal back as it was: a kill, a hang-up, Ctrl+C sent from outside,
# a crash. The pane's shell records the tty modes before and after; the signal must still be
# the program's exit status.
source "$(dirname "$0")/terminal_lib.sh"
need_keytest

for signal in TERM HUP INT SEGV ABRT; do
  status=$((128 + $(kill -l "$signal")))
  start_pane "stty -a > $WORK/before; $KELMAR_KEYTEST; echo status=\$?; stty -a > $WORK/after; echo done; exec sleep 60"
  wait_for "KELMAR key test" || fail "SIG$signal: key test did not start"
  tm send-keys a  # the page in colour and the cursor shown: something to undo
  wait_for "001 K 61" || fail "SIG$signal: key not logged"
  kill -s "$signal" "$(program_pid)"
  wait_for "done" || fail "SIG$signal: the shell did not get the terminal back"
  check_given_back "SIG$signal" "$status"
done
finish
