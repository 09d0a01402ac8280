#!/usr/bin/env bash
# The cell editor in a real terminal: entering edit mode, moving the cursor (Shift moves five),
# setting a cell, marking a block with F7/F8 and pasting it with Alt+P, Zap with its question,
# the Edit pull-down on Alt+E, and Esc back to the main screen.
source "$(dirname "$0")/terminal_lib.sh"
KELMAR="${1:?usage: kelmar_editor_e2e.sh path-to-kelmar}"

start_kelmar
need "main screen" to_main_screen

population_is() { wait_text_at 25 32 "$(printf '%5d' "$1")" 30; }

at() { wait_text_at 25 74 "$1" 30; }  # the cursor position on the status line

tm send-keys e
need "edit mode status line" wait_line 25 " ALT-E Help"
check "cursor position 39,11" wait_text_at 25 74 " 39,11"
check_style "position in black on light grey" 25 76 "$(vga_look 70)"
check_style "Edit title highlighted" 1 12 "$(vga_look 0F)"
check "hint in place of SPACEBAR" test -z "$(line_text 25 | grep -F SPACEBAR)"

check "Shift+Right moves five columns" press S-Right at " 44,11"
check "Right moves one" press Right at " 45,11"
check "Left moves one back" press Left at " 44,11"

# Ins makes the cell under the cursor live.
check "Ins: population 1" press IC population_is 1
check "cursor moved down" press Down at " 44,12"
check "the live cell shows at column 45 of line 13" wait_text_at 13 45 "█"

# A block of 2 x 2 from (44,11) to (45,12): F7 at the top-left, F8 at the bottom-right.
check "back on the live cell" press Up at " 44,11"
tm send-keys F7  # nothing to see while the cursor stands on the cell
check "cursor down" press Down at " 44,12"
check "cursor at the block's other corner" press Right at " 45,12"
check "start cell blinks once the cursor has left it" wait_text_at 13 45 " " 40
check "F8 marks the block: its corner blinks too" press F8 wait_text_at 14 45 " " 40
check "marked block blinks: the live cell shown" wait_text_at 13 45 "█" 40
check "cursor right" press S-Right at " 50,12"
check "cursor moved away from the block" press Down at " 50,13"
check "Alt+P pastes: population 2" press M-p population_is 2
check "cursor off the pasted cell" press S-Down at " 50,18"
check "pasted cell at column 51 of line 15" wait_text_at 15 51 "█"
check "the block's own cell is still there" wait_text_at 13 45 "█"
check "block highlight gone after the paste: no blinking" steady 13 45 "█"
check_style "lone live cell in light grey" 13 45 "$(vga_look 07)"

# Zap asks first; Y empties the field and keeps the generation.
check "Zap question" press M-z wait_for "Are you sure ?" 30
check "Zap question text" wait_for "Zap population (Y/N) ?"
check_style "question in the status colours" 13 30 "$(vga_look 4F)"
check "question gone after Y" press y wait_gone "Are you sure ?" 30
check "Zap: population 0" population_is 0
check "field empty again" test -z "$(screen_text | sed -n 3,23p | grep -F '█')"
check "still in edit mode" wait_line 25 " ALT-E Help"
check "generation unchanged" wait_line 25 " Generation     0"

# Alt+E opens the Edit pull-down; Esc closes it and leaves the cursor where it was.
check "Edit pull-down" press M-e wait_for "Ins cell INS/Rtn" 30
check "pull-down lists Zap" wait_for "Zap pop     AltZ"
check "Ruler item shows its state" wait_for "Ruler OFF   AltR"
check "Esc closes the pull-down" press Escape wait_gone "Ins cell INS/Rtn" 30
check "position kept" at " 50,18"

# Esc leaves edit mode.
check "run-mode status line back" press Escape wait_line 25 " SPACEBAR Stop/Start" 30
check "position gone" test -z "$(line_text 25 | grep -F '50,18')"
check_style "no title highlighted" 1 12 "$(vga_look 17)"
quit_kelmar
check "exit status 0" wait_for "status=0"
finish
