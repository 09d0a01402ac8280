#!/usr/bin/env bash
# Appearance in a real terminal: automatic colouring off and a live-cell colour picked, the
# colour-set screen, and a live-cell character picked from the character table; the field then
# shows the cell in that colour and character.
source "$(dirname "$0")/terminal_lib.sh"
KELMAR="${1:?usage: kelmar_appearance_e2e.sh path-to-kelmar}"

start_kelmar
need "main screen" to_main_screen

# One live cell at (39,11), shown at line 13, column 40; the cursor then moves off it.
press e wait_line 25 " ALT-E Help" 30
check "Ins sets the cell" press IC wait_text_at 25 32 "    1" 30
check "cursor off the cell" press Down wait_text_at 25 74 " 39,12" 30
check "edit mode left" press Escape wait_line 25 " SPACEBAR Stop/Start" 30
check "live cell drawn" wait_text_at 13 40 "█"
check_style "a lone cell is light grey under automatic colouring" 13 40 "$(vga_look 07)"

# Colour, Automatic off; Live cell colour: the picker opens on F WHITE, Up is E YELLOW.
press c wait_for "Automatic     ON" 30
check "Automatic OFF after choosing it" press a wait_for "Automatic    OFF" 30
check_style "the lone cell now in the live colour, bright white" 13 40 "$(vga_look 0F)"
press l wait_line 16 "F WHITE" 30
check "picker lists BLACK first" wait_line 1 "0 BLACK"
check "picker lists E YELLOW" wait_line 15 "E YELLOW"
check_style "F WHITE highlighted" 16 3 "$(vga_look 70)"
check_style "E YELLOW in yellow" 15 3 "$(vga_look 0E)"
tm send-keys Up
check_style "Up highlights E YELLOW" 15 3 "$(vga_look 70)"
check_style "F WHITE back in white" 16 3 "$(vga_look 0F)"
press Enter wait_for "Automatic    OFF" 30
check "picker closed" wait_gone "E YELLOW"
press Escape wait_gone "Automatic    OFF" 30
check_style "the live cell is yellow (xterm 227)" 13 40 "$(vga_look 0E)"
check "yellow is xterm colour 227" test "$(style_at 13 40)" = "227/16"

# Colour, Show colour set: the usage screen; any key closes it.
press c wait_for "Show colour set" 30
press s wait_for " COLOUR SET USAGE " 30
check "usage screen rows" wait_for "USER SELECT"
check "press-any-key line" wait_for " Press any key to continue... "
press x wait_gone " COLOUR SET USAGE " 30
check "Colour menu back" wait_for "Show colour set"
press Escape wait_gone "Show colour set" 30

# Life, Char set: SELECT; Live cell char: the table with marks over and under the code.
mark_at() {  # mark_at CODE: the marks over and under code CODE (they blink: wait for them)
  local line=$((2 + 2 * ($1 / 40))) col=$((2 + 2 * ($1 % 40)))
  wait_text_at $((line - 1)) "$col" "▼" 30 && wait_text_at $((line + 1)) "$col" "▲" 30
}
press l wait_for "Char set DEFAULT" 30
check "Char set SELECT" press c wait_for "Char set  SELECT" 30
press l wait_gone "Char set  SELECT" 30
check "character table: code 219 shown" wait_text_at 12 40 "█"
check "marks start on the live cell's character, 219" mark_at 219
check "PgUp to the top row" press PPage mark_at 19
check "Home to code 0" press Home mark_at 0
check "Right to code 1" press Right mark_at 1
check "Right to code 2" press Right mark_at 2
press Enter wait_for "Char set  SELECT" 30
check "table gone" wait_line 25 " Generation"
press Escape wait_gone "Char set  SELECT" 30
check "the live cell drawn with character 02h" wait_text_at 13 40 "☻"
check_style "still yellow" 13 40 "$(vga_look 0E)"
quit_kelmar
check "exit status 0" wait_for "status=0"
finish
