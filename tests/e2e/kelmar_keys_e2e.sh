#!/usr/bin/env bash
# Keys in bursts and pastes in a real terminal: a paste on the main screen does nothing, a path
# pasted into the directory dialog or sent in one write is taken whole, ten Rights in one write
# move the edit cursor ten cells, and bracketed paste is off again whenever the terminal is
# handed back (to a child program, on Quit, on a kill).
source "$(dirname "$0")/terminal_lib.sh"
KELMAR="$(realpath "${1:?usage: kelmar_keys_e2e.sh path-to-kelmar}")"
PLAY="$WORK/play"
mkdir -p "$PLAY/deep/er"
PLAY="$(cd "$PLAY" && pwd -P)"

# The interpreter: notes one line read from the terminal it was lent.
cat > "$WORK/stub-shell" <<EOF
#!/bin/sh
echo STUB-SHELL-READY
IFS= read -r line
printf '%s\n' "\$line" > "$WORK/shell-line"
EOF
chmod +x "$WORK/stub-shell"

# paste TEXT: TEXT as a terminal pastes it, bracketed when the program has asked for that.
paste() {
  tm set-buffer -- "$1"
  tm paste-buffer -p -d
}

# After KELMAR the pane echoes what it gets, so a paste shows whether it still came bracketed.
start_in_play() {
  start_pane "cd $PLAY && COMSPEC=$WORK/stub-shell $KELMAR; echo done; exec cat -v"
}

# paste_plain_after_exit WHAT: KELMAR has ended; a paste reaches the shell without brackets.
paste_plain_after_exit() {
  need "$1: the shell has the terminal again" wait_for "done" 200
  paste "pasted-after"
  check "$1: the paste arrives" wait_for "pasted-after" 40
  check "$1: bracketed paste is off" test -z "$(screen_text | grep -F 'pasted-after' | grep -F '200~')"
}

start_in_play
need "main screen" to_main_screen

# Space, 5 and q pasted would run the field, set speed 5 and open the Quit menu; pasted, they
# are nothing. The 2 typed after them is a command again (sent again if it came while the paste
# was still being gone through, which throws it away).
paste " 5q"
check "a key typed after the paste sets the speed" press 2 wait_text_at 1 62 "2" 20
check "the paste opened no menu" wait_gone "╔" 10
check "the paste did not start the field" wait_line 25 " Generation     0"
check_style "still STOP" 1 72 "$(vga_look 4F)"

# A path pasted into the directory dialog is typed whole (the dialog shows letters in upper
# case; the directory is found whatever its case on disc).
tm send-keys f
need "File menu" wait_for "Change directory"
need "directory dialog" press c wait_for "INPUT NEW DISC/DIRECTORY - $PLAY" 30
paste "$PLAY/deep/er"
check "the pasted path is typed whole" wait_line 3 "DIRECTORY - ${PLAY^^}/DEEP/ER " 40
check "the change is made" press Enter wait_gone "INPUT NEW DISC" 30
tm send-keys f
need "File menu again" wait_for "Change directory"
need "directory dialog again" press c wait_for "INPUT NEW DISC/DIRECTORY - " 30
check "the pasted path is the directory now" wait_line 3 "DIRECTORY - $PLAY/deep/er " 40

# Typed in one write, the Enter with it.
tm send-keys -l $'../..\r'
check "keys sent in one write close the dialog" wait_gone "INPUT NEW DISC" 40
tm send-keys f
need "File menu once more" wait_for "Change directory"
need "directory dialog once more" press c wait_for "INPUT NEW DISC/DIRECTORY - " 30
check "../.. went two directories up" wait_line 3 "DIRECTORY - $PLAY " 40
tm send-keys Escape
need "dialog closed" wait_gone "INPUT NEW DISC" 40
need "File menu closed with it" wait_gone "Change directory" 40

# Edit mode: ten Rights in one write move ten cells; a pasted line end is no Ins: pasted text
# that is no pattern is refused in a box, which Esc closes.
tm send-keys e
need "edit mode" wait_line 25 " ALT-E Help"
need "cursor at 39,11" wait_text_at 25 74 " 39,11"
sleep 0.1  # edit mode has surely emptied the keyboard and waits
tm send-keys Right Right Right Right Right Right Right Right Right Right
check "ten Rights in one write move ten cells" wait_text_at 25 74 " 49,11" 40
paste $'x\n\n'
check "the paste is refused in a box" wait_for "Cannot paste - " 30
check "Esc closes the box" press Escape wait_gone "Cannot paste - " 20
check "a key after the paste moves the cursor" press Home wait_text_at 25 74 "  1,11" 20
check "the pasted line ends inserted no cell" wait_text_at 25 32 "    0"
tm send-keys Escape
need "main screen after edit mode" wait_line 25 "SPACEBAR"

# The shell gets the terminal without bracketed paste.
tm send-keys f
need "File menu for the shell" wait_for "Operating system"
tm send-keys o
need "the interpreter runs" wait_for "STUB-SHELL-READY" 100
paste $'for-the-shell\n'
need "the interpreter read a line" wait_for_file "$WORK/shell-line"
check "the interpreter got the paste unbracketed" test "$(cat "$WORK/shell-line")" = "for-the-shell"
check "File menu back after the shell" wait_for "Operating system" 100
tm send-keys Escape
need "back on the main screen" wait_gone "Operating system" 40

quit_kelmar
paste_plain_after_exit "Quit"

# A kill gives the terminal back without bracketed paste too.
start_in_play
need "main screen again" to_main_screen
kill -s TERM "$(program_pid)"
paste_plain_after_exit "SIGTERM"
finish
