#!/usr/bin/env bash
# KELMAR under an interactive shell's job control: stopped with SIGSTOP and brought back with fg
# (the shell has put its own tty modes back meanwhile), stopped with SIGTSTP from outside (the
# terminal given back first), and a SIGCONT or a stop of the whole job while the shell command's
# child has the terminal.
# That child also shows the shell greeting: on a cleared screen, in the bar colours, its output
# going on right after it on line 1.
source "$(dirname "$0")/terminal_lib.sh"
KELMAR="$(realpath "${1:?usage: kelmar_jobs_e2e.sh path-to-kelmar}")"
mkdir -p "$WORK/play"

# The interpreter: says it is ready (no line break) and waits for a line typed at the terminal.
cat > "$WORK/stub-shell" <<STUB
#!/bin/sh
printf STUB-READY
IFS= read -r line
echo "got \$line" > "$WORK/child-got"
STUB
chmod +x "$WORK/stub-shell"

start_pane "cd $WORK/play && exec env PS1='prompt\$ ' COMSPEC=$WORK/stub-shell bash --norc --noprofile -i"
need "the shell's prompt" wait_for 'prompt$'
# Commands of their own: a job stopped in the middle of a list loses the rest of the list.
tm send-keys "stty -a > $WORK/before" Enter
tm send-keys "$KELMAR" Enter
need "main screen" to_main_screen

wait_for_flag() {  # wait_for_flag FLAG VALUE
  local tries=100
  while (( tries-- > 0 )); do
    [[ "$(pane_flag "$1")" == "$2" ]] && return 0
    sleep 0.05
  done
  return 1
}

# back_with_fg WHAT: fg at the shell's prompt; the page must come back whole and the keys must
# work one at a time again (no echo, no waiting for Enter).
back_with_fg() {
  tm send-keys fg Enter
  check "$1: alternate screen again" wait_for_flag alternate_on 1
  check "$1: page repainted" wait_line 1 "  File    Edit    Gen 99999"
  check "$1: the shell's lines are gone" wait_gone "Stopped"
  tm send-keys f
  check "$1: a key acts at once" wait_for "Load file" 40
  tm send-keys Escape
  wait_gone "Load file" || fail "$1: Esc did not close the File menu"
}

kill -s STOP "$(program_pid)"
need "SIGSTOP: the shell reports the job stopped" wait_for "Stopped"
back_with_fg "SIGSTOP"

kill -s TSTP "$(program_pid)"
need "SIGTSTP: the shell reports the job stopped" wait_for "Stopped"
check "SIGTSTP: the terminal given back (normal screen)" wait_for_flag alternate_on 0
check "SIGTSTP: the shell's prompt on the normal screen" wait_for 'prompt$'
back_with_fg "SIGTSTP"

# A SIGTSTP in the middle of a paste: the rest of the paste is read to its end and dropped before
# the shell gets the terminal, so not one of its lines runs there.
send_raw() {  # send_raw FILE: its bytes to the pane as they are
  tm load-buffer -b raw "$1"
  tm paste-buffer -d -r -b raw
}
tm send-keys e
need "edit mode" wait_line 25 " ALT-E Help"
printf '\033[200~x = 1, y = 1\n' > "$WORK/paste-head"
printf 'o!\ntouch %s/pasted-line-ran\n\033[201~' "$WORK" > "$WORK/paste-tail"
send_raw "$WORK/paste-head"
sleep 0.2
kill -s TSTP "$(program_pid)"
sleep 0.2
send_raw "$WORK/paste-tail"
need "SIGTSTP mid-paste: the shell reports the job stopped" wait_for "Stopped"
sleep 0.5
check "no line of the paste ran in the shell" test ! -e "$WORK/pasted-line-ran"
tm send-keys fg Enter
check "mid-paste stop: alternate screen again" wait_for_flag alternate_on 1
check "mid-paste stop: edit mode again" wait_line 25 " ALT-E Help"
check "the dropped paste laid nothing" wait_text_at 25 32 "    0" 20
tm send-keys Escape
need "main screen after edit mode" wait_line 25 " SPACEBAR Stop/Start"

# The shell command: greeting, then the child's output right after it on line 1.
tm send-keys f
need "File menu" wait_for "Operating system"
tm send-keys o
need "the interpreter runs" wait_for "STUB-READY"
check "greeting and the interpreter's output on line 1" \
  test "$(line_text 1)" = "Type EXIT to return to KELMAR....STUB-READY"
check "nothing else on the cleared screen" test -z "$(screen_text | sed -n '2,$p' | tr -d ' \n')"
check_style "'Type' bright on blue" 1 1 "$(vga_look 1F)"
check_style "'EXIT' light grey on blue" 1 6 "$(vga_look 17)"
check_style "'to return to KELMAR....' bright on blue" 1 33 "$(vga_look 1F)"
check_style "the interpreter's output in the terminal's own colours" 1 34 "d/d"

# A SIGCONT meanwhile is not KELMAR's cue to take the terminal from the child.
kill -s CONT "$(program_pid)"
sleep 0.3
check "SIGCONT during the child: still the normal screen" test "$(pane_flag alternate_on)" = 0
# Nor is stopping the whole job (as the shell's kill %1 would) and fg.
kill -s TSTP -- -"$(ps -o pgid= -p "$(program_pid)" | tr -d ' ')"
check "SIGTSTP to the job during the child: stopped" wait_for "Stopped"
tm send-keys fg Enter
sleep 0.3
check "fg during the child: still the normal screen" test "$(pane_flag alternate_on)" = 0
tm send-keys hello Enter
check "the child still reads lines" wait_for_file "$WORK/child-got"
check "the child read its line" grep -qx "got hello" "$WORK/child-got"
check "File menu back after the interpreter" wait_for "Operating system" 100
tm send-keys Escape
wait_gone "Operating system" || fail "Esc did not close the File menu"

tm send-keys q
need "Quit menu" wait_for "Yes"
tm send-keys y
check "the shell has the terminal again" wait_for_flag alternate_on 0
tm send-keys "echo status=\$?; stty -a > $WORK/after; echo after-\$((1 + 1))" Enter
check "exit status 0" wait_for "status=0"
need "tty modes recorded after Quit" wait_for "after-2"
check "tty modes restored" cmp -s "$WORK/before" "$WORK/after"
finish
