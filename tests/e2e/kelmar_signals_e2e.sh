#!/usr/bin/env bash
# KELMAR gives the terminal back on every way out that is not Quit: a kill, a hang-up, Ctrl+C
# sent from outside, a crash, and any other signal whose default action ends a program. The
# signal is still the program's exit status. A file-size limit is no way out: Save beyond it
# says the disc is full, and KELMAR runs on.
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

# The pane's mouse modes (any-motion, standard, button-event, SGR) and whether a paste comes
# bracketed: after KELMAR the pane echoes what it gets.
mouse_modes() { tm display -p '#{mouse_any_flag}#{mouse_standard_flag}#{mouse_button_flag}#{mouse_sgr_flag}'; }
paste_comes_plain() {
  tm set-buffer -- "pasted-after"
  tm paste-buffer -p -d
  wait_for "pasted-after" 40 && test -z "$(screen_text | grep -F 'pasted-after' | grep -F '200~')"
}

# The signals beyond the usual ones, real-time ones included, at the title box.
signals=(USR1 USR2 ALRM VTALRM PROF XCPU XFSZ PIPE SYS TRAP IO RTMIN RTMIN+5 RTMAX)
kill -l STKFLT >/dev/null 2>&1 && signals+=(STKFLT)
kill -l PWR >/dev/null 2>&1 && signals+=(PWR)
for signal in "${signals[@]}"; do
  status=$((128 + $(kill -l "$signal")))
  KELMAR="$(realpath "$KELMAR")"
  mkdir -p "$WORK/play"
  start_pane "cd $WORK/play && stty -a > $WORK/before; $KELMAR; echo status=\$?; stty -a > $WORK/after; echo done; exec cat -v"
  need "SIG$signal: title box" wait_for "THE GAME OF LIFE" 200
  check "SIG$signal: mouse reports on ($(mouse_modes))" test "$(mouse_modes)" = 1011
  kill -s "$signal" "$(program_pid)"
  need "SIG$signal: the shell has the terminal again" wait_for "done" 200
  check_given_back "SIG$signal" "$status"
  check "SIG$signal: mouse reports off ($(mouse_modes))" test "$(mouse_modes)" = 0000
  check "SIG$signal: bracketed paste off" paste_comes_plain
done

# Save over a file beyond a file-size limit of nothing at all: the full-disc box, the old file
# whole, no temporary file beside it, and KELMAR still running.
mkdir -p "$WORK/play"
printf 'old pattern' > "$WORK/play/OLD.LIF"
KELMAR="$(realpath "$KELMAR")"
start_pane "cd $WORK/play && ulimit -f 0 && $KELMAR; echo status=\$?; echo done; exec sleep 60"
need "limited: main screen" to_main_screen
press f wait_for "Save file" 30 || fail "limited: File menu did not open"
press s wait_for "INPUT FILENAME FOR SAVED SCREEN - " 30
type_text 3 "SAVED SCREEN - " "OLD"
press Enter wait_for "(Y/N)" 30 || fail "limited: no question to overwrite"
press y wait_for "Cannot save OLD.LIF - disc full" 30 || fail "limited: no full-disc box"
check "limited: the old file whole" test "$(cat "$WORK/play/OLD.LIF")" = "old pattern"
check "limited: nothing left beside it" test "$(ls -A "$WORK/play")" = "OLD.LIF"
press Escape wait_gone "disc full" 30 || fail "limited: the box did not close"
press Escape wait_gone "INPUT FILENAME" 30 || fail "limited: the dialog did not close"
check "limited: KELMAR still running" test -n "$(program_pid)"
sleep 0.2
quit_kelmar
check "limited: exit status 0" wait_for "status=0"
finish
