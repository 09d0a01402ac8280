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
  check_given_back "SIG$signal" "$status"
done
finish
