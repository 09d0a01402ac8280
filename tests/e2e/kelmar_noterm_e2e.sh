#!/usr/bin/env bash
# Without TERM the terminal is driven as a plain VT100 and KELMAR looks as on a monochrome
# adapter instead of refusing to start.
source "$(dirname "$0")/terminal_lib.sh"
KELMAR="${1:?usage: kelmar_noterm_e2e.sh path-to-kelmar}"

start_kelmar -u TERM
need "main screen without TERM" to_main_screen
check "no colour sequences" test -z "$(screen_text -e | grep -F -e '38;5' -e '48;5')"
tm send-keys c
check "monochrome adapter" wait_for "Monochrome  HERC"
tm send-keys Escape
wait_gone "Monochrome  HERC"
quit_kelmar
check "exit status 0" wait_for "status=0"
finish
