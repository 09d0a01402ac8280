#!/usr/bin/env bash
# The real program in a real terminal: the title box, the File menu it opens on, the main
# screen with its colours, and Quit gives the terminal back.
source "$(dirname "$0")/terminal_lib.sh"
KELMAR="${1:?usage: kelmar_startup_e2e.sh path-to-kelmar}"

start_kelmar
need "menu bar on line 1" wait_for " File    Edit    Gen"
check "menu bar is line 1" grep -qF " File    Edit    Gen" <(screen_text | sed -n 1p)
check "status line on line 25" grep -qF " Generation " <(screen_text | sed -n 25p)
check "alternate screen taken" test "$(pane_flag alternate_on)" = 1

# The title box greets the user; any key closes it and the File menu opens.
need "title box" wait_for "THE GAME OF LIFE" 200
check "title box frame" wait_line 8 "╔══════════════════════════════════════════╗"
check "title box version line" wait_line 13 "VERSION 1.0"
check_style "title text in the bar colours" 10 34 "$(vga_look 17)"
check_style "version line in the hot-key colours" 13 37 "$(vga_look 74)"
tm send-keys z
check "File menu after the title box" wait_for "Load file"
check "title box gone" wait_gone "THE GAME OF LIFE"
check "File menu box under its title" wait_line 2 "░╔══════════════════╗░"
check "File menu lists Operating system" wait_line 14 "║ Operating system ║"
check_style "File title highlighted while its menu is open" 1 3 "$(vga_look 0F)"
check_style "first item highlighted" 3 4 "$(vga_look 0F)"
check_style "hot letter of another item in red" 4 4 "$(vga_look 74)"
check_style "rest of its label in the box colours" 4 5 "$(vga_look 70)"
tm send-keys Escape
check "Esc closes the File menu" wait_gone "Load file"

# The main screen as the user sees it.
check "menu bar titles and live values" wait_line 1 \
  "  File    Edit    Gen 99999    Life    Colour   Quit   Delay 0   SPACE STOP/GO"
check "top frame of light shade" wait_line 2 "$(printf '░%.0s' {1..80})"
check "first-row marks" wait_line 3 "1··"
check "last-row marks of the 25-line mode" wait_line 23 "c··"
check "bottom frame" wait_line 24 "$(printf '░%.0s' {1..80})"
check "status line" wait_line 25 " Generation     0   Population     0     SPACEBAR Stop/Start"
check_style "File title back to the bar colours" 1 4 "$(vga_look 17)"
check_style "hot letter bright on the bar" 1 3 "$(vga_look 1F)"
check_style "limit in the status colours" 1 23 "$(vga_look 4F)"
check_style "speed digit in the status colours" 1 62 "$(vga_look 4F)"
check_style "STOP in the status colours" 1 72 "$(vga_look 4F)"
check_style "/GO in the bar colours" 1 76 "$(vga_look 17)"
check_style "frame bright white on black" 2 40 "$(vga_look 0F)"
check_style "mark 1 black on light grey" 3 1 "$(vga_look 70)"
check_style "mark c black on light grey" 23 80 "$(vga_look 70)"
check_style "dead cells dark grey" 12 40 "$(vga_look 08)"
check_style "generation in the status colours" 25 2 "$(vga_look 4F)"
check_style "population in the status colours" 25 25 "$(vga_look 4F)"
check_style "SPACEBAR bright on the bar" 25 43 "$(vga_look 1F)"
check_style "Stop/Start on the bar" 25 52 "$(vga_look 17)"

quit_kelmar
check "Quit ends the program with status 0" wait_for "status=0"
check "normal screen is back" test "$(pane_flag alternate_on)" = 0
check "cursor is visible" test "$(pane_flag cursor_flag)" = 1
check "tty modes are as before" cmp -s "$WORK/before" "$WORK/after"
check "attributes reset" test -z "$(screen_text -e | grep -F 'status=' | grep -F $'\e[')"
finish
