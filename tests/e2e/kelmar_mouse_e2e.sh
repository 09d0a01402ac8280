#!/usr/bin/env bash
# The mouse in a real terminal: reports on while KELMAR runs and off on every way out (Quit, a
# kill, the shell, the size notice, a stop), none at all with KELMAR_MOUSE=0; a click on a title opens
# its menu, a click in edit mode flips a cell, a drag marks a block.
source "$(dirname "$0")/terminal_lib.sh"
KELMAR="${1:?usage: kelmar_mouse_e2e.sh path-to-kelmar}"

# The pane's mouse modes: any-motion, standard, button-event, SGR encoding.
mouse_modes() { tm display -p '#{mouse_any_flag}#{mouse_standard_flag}#{mouse_button_flag}#{mouse_sgr_flag}'; }
REPORTS_ON=1011
REPORTS_OFF=0000
wait_modes() {  # wait_modes MODES: until the pane's mouse modes are MODES
  local tries=100
  while (( tries-- > 0 )); do
    [[ "$(mouse_modes)" == "$1" ]] && return 0
    sleep 0.05
  done
  return 1
}

# click COLUMN LINE: the left button pressed and released there, as a terminal reports it.
click() {
  tm send-keys -l $'\e'"[<0;$1;$2M"
  tm send-keys -l $'\e'"[<0;$1;$2m"
}

# The interpreter notes the mouse modes the pane had while it ran.
cat > "$WORK/stub-shell" <<EOF
#!/bin/sh
sleep 0.2
tmux display -p -t "\$TMUX_PANE" '#{mouse_any_flag}#{mouse_standard_flag}#{mouse_button_flag}#{mouse_sgr_flag}' > "$WORK/shell-modes"
EOF
chmod +x "$WORK/stub-shell"

start_kelmar "COMSPEC=$WORK/stub-shell"
need "main screen" to_main_screen
check "mouse reports on while KELMAR runs ($(mouse_modes))" wait_modes $REPORTS_ON

click 4 1
check "a click on File opens the File menu" wait_for "Load file"
click 40 20
check "a click outside the box closes it" wait_gone "Load file"

tm send-keys e
need "edit mode" wait_text_at 25 74 " 39,11"
click 11 5
check "a click on a dead cell moves the cursor there" wait_text_at 25 74 " 10, 3"
check "and makes it live" wait_text_at 25 32 "    1"
click 12 6
check "a second cell" wait_text_at 25 32 "    2"
tm send-keys -l $'\e[<0;14;7M'
tm send-keys -l $'\e[<32;13;6M'
tm send-keys -l $'\e[<0;11;5m'
check "a drag ends with the cursor where the button came up" wait_text_at 25 74 " 10, 3"
tm send-keys M-c
check "a drag marks a block (Alt+C clears both cells)" wait_text_at 25 32 "    0"
tm send-keys Escape
need "edit mode left" wait_for "Stop/Start"

# The shell has the terminal without reports, and they come back after it.
tm send-keys f
need "File menu" wait_for "Operating system"
tm send-keys o
need "the interpreter ran" wait_for_file "$WORK/shell-modes"
check "no mouse reports while the shell runs ($(cat "$WORK/shell-modes"))" \
  test "$(cat "$WORK/shell-modes")" = $REPORTS_OFF
check "File menu back after the shell" wait_for "Operating system" 100
check "mouse reports on again after the shell" wait_modes $REPORTS_ON
tm send-keys Escape
need "menu closed" wait_gone "Operating system"

# The size notice: the terminal's own mouse while it shows.
tm resize-window -x 60 -y 20
need "notice in a 60 x 20 terminal" wait_for "80 x 25 (now 60 x 20)" 100
check "no mouse reports at the notice" wait_modes $REPORTS_OFF
tm resize-window -x 80 -y 25
need "page back" wait_gone "now 60 x 20" 100
check "mouse reports on again after the notice" wait_modes $REPORTS_ON

tm send-keys q
need "Quit menu" wait_for "Yes"
tm send-keys y
check "exit status 0 after Quit" wait_for "status=0" 100
check "mouse reports off after Quit" wait_modes $REPORTS_OFF

# A kill gives the terminal back without reports as well.
start_kelmar
need "SIGTERM: main screen" to_main_screen
need "SIGTERM: reports on" wait_modes $REPORTS_ON
kill -s TERM "$(program_pid)"
need "SIGTERM: the shell has the terminal again" wait_for "done" 200
check "mouse reports off after SIGTERM" wait_modes $REPORTS_OFF

# Stopped with SIGTSTP under an interactive shell: no reports at the prompt, back after fg.
start_pane "cd $WORK && exec env PS1='prompt\$ ' bash --norc --noprofile -i"
need "job control: the shell's prompt" wait_for 'prompt$'
tm send-keys "$(realpath "$KELMAR")" Enter
need "job control: main screen" to_main_screen
need "job control: reports on" wait_modes $REPORTS_ON
kill -s TSTP "$(program_pid)"
need "SIGTSTP: the shell reports the job stopped" wait_for "Stopped"
check "SIGTSTP: no mouse reports at the shell's prompt" wait_modes $REPORTS_OFF
tm send-keys fg Enter
need "fg: page repainted" wait_line 1 "  File    Edit    Gen 99999"
check "fg: mouse reports on again" wait_modes $REPORTS_ON
click 4 1
check "fg: a click on File opens the File menu" wait_for "Load file"

# KELMAR_MOUSE=0: the mouse stays the terminal's, and a report that comes anyway is no key.
start_kelmar KELMAR_MOUSE=0
need "KELMAR_MOUSE=0: main screen" to_main_screen
check "KELMAR_MOUSE=0: no mouse reports" wait_modes $REPORTS_OFF
before="$(screen_text)"
click 4 1
sleep 0.3
check "KELMAR_MOUSE=0: a report opens nothing and types nothing" test "$(screen_text)" = "$before"
tm send-keys q
need "KELMAR_MOUSE=0: Quit menu" wait_for "Yes"
tm send-keys y
check "KELMAR_MOUSE=0: exit status 0" wait_for "status=0" 100
finish
