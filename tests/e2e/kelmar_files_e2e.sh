#!/usr/bin/env bash
# Files and DOS in a real terminal: Save, Load and Delete through their dialogs with the file on
# disc, a directory change and back, the shell round trip with a stub interpreter, and About
# with a copy of KELMAR's own viewer, with another program of its name and without one.
source "$(dirname "$0")/terminal_lib.sh"
KELMAR="${1:?usage: kelmar_files_e2e.sh path-to-kelmar}"
PLAY="$WORK/play"
mkdir -p "$PLAY/sub"
PLAY="$(cd "$PLAY" && pwd -P)"

# The interpreter: leaves a marker saying where it ran and with what, and ends at once.
cat > "$WORK/stub-shell" <<EOF
#!/bin/sh
echo "ran in \$PWD with [\$*]" > "$WORK/shell-ran"
echo STUB-SHELL-OUTPUT
EOF
# A program under the viewer's name that is not KELMAR's viewer: it must never run.
cat > "$PLAY/KELMARVW.COM" <<EOF
#!/bin/sh
echo "foreign viewer ran" > "$WORK/viewer-ran"
EOF
chmod +x "$WORK/stub-shell" "$PLAY/KELMARVW.COM"

start_kelmar "COMSPEC=$WORK/stub-shell"
need "main screen" to_main_screen

status_number() { text_at 25 "$1" 5 | tr -d ' '; }  # 13: generation, 32: population
menu() {  # menu LETTER TEXT: open a menu from the main screen and wait for one of its items
  press "$1" wait_for "$2" 30 || fail "menu $1 did not open"
}

# A known field: the still-life page of the catalogue.
menu f "Still life"
press 2 wait_gone "Still life" 30
saved_population=$(status_number 32)
check "catalogue page laid ($saved_population cells)" test "${saved_population:-0}" -gt 0

# Save: F, S, a name, Enter -> NAME.LIF on disc.
menu f "Save file"
press s wait_for "INPUT FILENAME FOR SAVED SCREEN - " 30
check "save dialog titled with the directory" wait_line 2 "╔ $PLAY ═"
check "name field ends in .LIF" wait_line 3 "SAVED SCREEN -          .LIF ║"
type_text 3 "SAVED SCREEN - " "KEEP"
press Enter wait_gone "INPUT FILENAME" 30
check "KEEP.LIF on disc" test -s "$PLAY/KEEP.LIF"

# A name that reaches outside the directory is refused in a box, and nothing is written.
menu f "Save file"
press s wait_for "INPUT FILENAME FOR SAVED SCREEN - " 30
type_text 3 "SAVED SCREEN - " "../EV"
press Enter wait_for "Cannot save ../EV.LIF - not a valid file name" 30
check "refusal box in the status colours" test "$(style_at 12 20)" = "$(vga_look 4F)"
check "nothing written beside the directory" test ! -e "$WORK/EV.LIF"
tm send-keys x
check "only Esc closes the refusal box" wait_for "not a valid file name" 10
press Escape wait_gone "not a valid file name" 30
check "back in the name dialog with the name kept" wait_line 3 "SAVED SCREEN - ../EV    .LIF"
press Escape wait_gone "INPUT FILENAME" 30

# Run a few generations so that Load has something to reset (at speed 1, far from the limit).
press 1 wait_text_at 1 62 "1" 30
tm send-keys Space
wait_generation_above_zero() {
  local tries=200
  while (( tries-- > 0 )); do
    [[ "$(status_number 13)" =~ ^[1-9] ]] && return 0
    sleep 0.05
  done
  return 1
}
check "the field runs" wait_generation_above_zero
tm send-keys Space
check "stopped" wait_style 1 72 "$(vga_look 4F)"

# Load: F, L lists KEEP; Enter loads it back with Generation 0.
menu f "Load file"
press l wait_line 1 "KEEP" 30
check "list line 1 holds only the name" test "$(line_text 1 | tr -d ' ')" = "KEEP"
check_style "highlighted name in black on light grey" 1 1 "$(vga_look 70)"
check_style "list in the bar colours" 1 30 "$(vga_look 17)"
press Enter wait_line 2 "░░░░" 30
check "generation 0 after Load" wait_text_at 25 13 "    0"
check "population as saved ($saved_population)" wait_text_at 25 32 "$(printf '%5d' "$saved_population")"

# Delete: F, D, Enter, Y removes the file.
menu f "Delete file"
press d wait_line 1 "KEEP" 30
check_style "delete list in the status colours" 1 30 "$(vga_look 4F)"
press Enter wait_for "Delete KEEP.LIF (Y/N) ?" 30
check "confirmation box titled" wait_for "Are you sure ?"
press y wait_gone "Delete KEEP.LIF" 30
check "KEEP.LIF gone from disc" test ! -e "$PLAY/KEEP.LIF"
check "page back after Delete" wait_line 25 " Generation     0"

# Change directory to sub and back; the no-files box of the next Load names the directory.
menu f "Change directory"
press c wait_for "INPUT NEW DISC/DIRECTORY - $PLAY" 30
type_text 3 "DIRECTORY - " "SUB"
press Enter wait_gone "INPUT NEW DISC" 30
menu f "Load file"
press l wait_for "NO FILES FOUND ON THIS DISC/DIRECTORY" 30
check "no-files box titled with the new directory" wait_for "╔ $PLAY/sub ═"
press x wait_gone "NO FILES FOUND" 30
menu f "Change directory"
press c wait_for "INPUT NEW DISC/DIRECTORY - $PLAY/sub" 30
type_text 3 "DIRECTORY - " ".."
press Enter wait_gone "INPUT NEW DISC" 30
menu f "Load file"
press l wait_for "NO FILES FOUND ON THIS DISC/DIRECTORY" 30
check "back in the start-up directory" wait_for "╔ $PLAY ═"
press x wait_gone "NO FILES FOUND" 30

# The shell: COMSPEC runs, and the File menu comes back over the repainted page.
menu f "Operating system"
tm send-keys o
need "the interpreter ran" wait_for_file "$WORK/shell-ran"
check "the interpreter ran in the current directory" grep -qF "ran in $PLAY " "$WORK/shell-ran"
check "File menu back after the shell" wait_for "Operating system" 100
check "page repainted: menu bar" wait_line 1 "  File    Edit    Gen 99999"
check "page repainted: status line" wait_line 25 " Generation     0"
check "page repainted: frame" wait_line 24 "░░░░░░░░░░"
check "the shell's output is not on the page" wait_gone "STUB-SHELL-OUTPUT"
check "alternate screen again" test "$(pane_flag alternate_on)" = 1
press Escape wait_gone "Operating system" 30

# About with a KELMARVW.COM that is not KELMAR's own viewer: the not-found box, and it never runs.
menu l "About LIFE..."
press a wait_for "Document file KELMARVW.COM not found" 30
check "the other program did not run" test ! -e "$WORK/viewer-ran"
press x wait_gone "Document file KELMARVW.COM not found" 30

# About with a copy of the viewer the build made: it runs, and the Life menu is back after it.
rm "$PLAY/KELMARVW.COM"
cp "$(dirname "$KELMAR")/kelmarvw" "$PLAY/kelmarvw.com"
press a wait_for "KELMAR - THE GAME OF LIFE" 100 || fail "About did not run the copy of the viewer"
tm send-keys Escape
check "Life menu back after the viewer" wait_for "About LIFE..." 100
check "page repainted after the viewer" wait_line 25 " Generation     0"

# About without the viewer: the not-found box.
rm "$PLAY/kelmarvw.com"
press a wait_for "Document file KELMARVW.COM not found" 30
check "not-found box titled with the directory" wait_for "╔ $PLAY ═"
check "floppy help" wait_for "FLOPPY HELP - Insert program disc and retry"
check "hard disc help" wait_for "HARD DISC HELP - Change to original directory and retry"
check_style "box in the status colours" 12 10 "$(vga_look 4F)"
press x wait_gone "Document file KELMARVW.COM not found" 30
check "Life menu back after the box" wait_for "About LIFE..."
press Escape wait_gone "About LIFE..." 30
quit_kelmar
check "exit status 0" wait_for "status=0"
finish
