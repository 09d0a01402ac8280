#!/usr/bin/env bash
# The ways out besides Quit from the menu: Ctrl+C on the main screen, Ctrl+C at the too-small
# notice, a Quit that cannot go back to the start directory, and terminals KELMAR refuses, for
# their type or for too few file descriptors.
source "$(dirname "$0")/terminal_lib.sh"
KELMAR="${1:?usage: kelmar_exits_e2e.sh path-to-kelmar}"

# given_back WHAT STATUS: the pane's shell has the terminal again as it was, with STATUS.
given_back() {
  need "$1: the shell has the terminal again" wait_for "done" 200
  check "$1: exit status $2" wait_for "status=$2" 1
  check "$1: normal screen" test "$(pane_flag alternate_on)" = 0
  check "$1: cursor visible" test "$(pane_flag cursor_flag)" = 1
  check "$1: tty modes as before" cmp -s <(tty_modes "$WORK/before") <(tty_modes "$WORK/after")
}

# The modes stty recorded, without the window size (which a resize changes).
tty_modes() { sed -e 's/rows [0-9]*; columns [0-9]*; //' "$1"; }

# Ctrl+C on the main screen is Q: the Quit menu.
start_kelmar
need "main screen" to_main_screen
tm send-keys C-c
check "Ctrl+C on the main screen opens the Quit menu" wait_for "Yes"
tm send-keys n
wait_gone "Yes" || fail "No did not close the Quit menu"

# The Screen switch asked for 50 lines in a 25-line terminal: the notice names the way back.
tm send-keys l
need "Life menu" wait_for "Screen        25"
tm send-keys s
need "notice for 50 lines" wait_for "KELMAR needs a terminal of at least 80 x 50 (now 80 x 25)" 100
check "notice names the way back to 25 lines" \
  wait_for "Esc, L, S (Life menu, Screen) goes back to 25 lines" 1
check "notice names the way out" wait_for "Ctrl+C quits" 1
# At a person's pace, unseen: Esc and L in one burst would be Alt+L, and the menu L opens
# empties the keyboard of what was typed ahead.
for key in Escape l s; do
  tm send-keys "$key"
  sleep 0.3
done
check "Esc, L, S: 25 lines again" wait_line 25 " Generation     0" 100
check "Esc, L, S: the Life menu open on the page" wait_for "Screen        25"
tm send-keys Escape
wait_gone "Screen        25" || fail "Esc did not close the Life menu"

# Ctrl+C at the notice ends KELMAR at once, the terminal given back.
tm resize-window -x 60 -y 20
need "notice in a 60 x 20 terminal" wait_for "80 x 25 (now 60 x 20)" 100
check "notice names the way out in a small terminal" wait_for "Ctrl+C quits" 1
check "no way back to name for a 25-line page" test -z "$(screen_text | grep -F "Life menu")"
tm send-keys C-c
given_back "Ctrl+C at the notice" 130

# The start directory removed behind KELMAR's back: Quit says so after the terminal is back.
mkdir -p "$WORK/gone"
GONE="$(cd "$WORK/gone" && pwd -P)"
start_pane "cd $GONE && stty -a > $WORK/before; $(realpath "$KELMAR"); echo status=\$?; stty -a > $WORK/after; echo done; exec sleep 60"
need "main screen in the doomed directory" to_main_screen
rmdir "$GONE"
quit_kelmar
given_back "start directory gone" 3
check "the exit report on the normal screen" wait_for "KELMAR: cannot return to $GONE" 1

# Terminals that cannot move the cursor are refused before anything is sent to them.
infocmp -1 -x tmux-256color 2>/dev/null | grep -v -e '^#' -e '^	cup=' |
  sed '1s/.*/nocup|a terminal without cursor addressing,/' > "$WORK/nocup.src"
tic -x -o "$WORK/terminfo" "$WORK/nocup.src" 2>/dev/null
for term in dumb nocup; do
  start_kelmar "TERMINFO=$WORK/terminfo" "TERM=$term"
  given_back "TERM=$term" 1
  check "TERM=$term: the reason given" \
    wait_for "KELMAR cannot drive this terminal (TERM=$term): it cannot move the cursor." 1
  check "TERM=$term: nothing sent to the terminal" test -z "$(screen_text -e | grep -F $'\e[')"
done

# Too few file descriptors: the message says what failed, and the TERM is not blamed for it. With
# 4 the wake-up pipe cannot be had, with 5 the terminal's terminfo entry cannot be read.
for limit in 4 5; do
  start_pane "cd $WORK && stty -a > $WORK/before; (ulimit -n $limit && exec $KELMAR) 2>$WORK/err; echo status=\$?; stty -a > $WORK/after; cat $WORK/err; echo done; exec sleep 60"
  given_back "ulimit -n $limit" 1
  check "ulimit -n $limit: the reason given ($(head -n 1 "$WORK/err"))" \
    grep -qE '^KELMAR cannot [a-z '"'"']+( \(terminfo\))?: Too many open files$' "$WORK/err"
  check "ulimit -n $limit: the TERM not blamed" test -z "$(grep -F TERM "$WORK/err")"
  check "ulimit -n $limit: nothing sent to the terminal" test -z "$(screen_text -e | grep -F $'\e[')"
done
finish
