#!/usr/bin/env bash
# Alt as a stock xterm sends it (metaSendsEscape off): the letter with its top bit set, UTF-8
# encoded in a UTF-8 locale (Alt+e is C3 A5, Alt+z C3 BA), a byte of its own in an 8-bit one
# (Alt+e is E5). Both reach the edit mode's Alt commands and undo on the main screen.
source "$(dirname "$0")/terminal_lib.sh"
KELMAR="${1:?usage: kelmar_meta_keys_e2e.sh path-to-kelmar}"

# press_bytes "HEX..." COMMAND...: send the bytes until COMMAND holds (see press).
press_bytes() {
  local bytes="$1" tries=3
  shift
  while (( tries-- > 0 )); do
    # shellcheck disable=SC2086  # one argument per byte
    tm send-keys -H $bytes
    "$@" && return 0
  done
  return 1
}

population_is() { wait_text_at 25 32 "$(printf '%5d' "$1")" 30; }

start_kelmar
need "main screen" to_main_screen
tm send-keys e
need "edit mode" wait_line 25 " ALT-E Help"
check "Ins: population 1" press IC population_is 1

check "Alt+R in UTF-8 shows the ruler" press_bytes "c3 b2" wait_text_at 2 6 "┬" 30
check "Alt+E in UTF-8 opens the Edit pull-down" press_bytes "c3 a5" wait_for "Ins cell INS/Rtn" 30
check "the pull-down says the ruler is on" wait_for "Ruler  ON   AltR"
check "Esc closes the pull-down" press Escape wait_gone "Ins cell INS/Rtn" 30
check "Alt+E as one byte opens it again" press_bytes "e5" wait_for "Ins cell INS/Rtn" 30
check "Esc closes it again" press Escape wait_gone "Ins cell INS/Rtn" 30

check "Alt+Z in UTF-8 asks about Zap" press_bytes "c3 ba" wait_for "Are you sure ?" 30
check "Y empties the field" press y population_is 0
check "Alt+U in UTF-8 takes the Zap back" press_bytes "c3 b5" population_is 1
check "Alt+Y as one byte makes it again" press_bytes "f9" population_is 0

# Latin-1 letters that no Alt key sends type nothing: the field and the mode stay.
tm send-keys -H c3 bc c2 b0
sleep 0.2
check "other non-ASCII characters are dropped" population_is 0
check "still in edit mode" wait_line 25 " ALT-E Help"

check "Esc leaves edit mode" press Escape wait_line 25 " SPACEBAR Stop/Start" 30
check "Alt+U on the main screen, as one byte" press_bytes "f5" population_is 1
quit_kelmar
check "exit status 0" wait_for "status=0"
finish
