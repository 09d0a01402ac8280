#!/usr/bin/env bash
# The pull-down menus in a real terminal: walking the bar with Left and Right, dragging a box
# with Scroll Lock (Ctrl+S), the generation-limit dialog and a run to the limit, and the
# 50-line screen in a tall terminal and in one too small for it.
source "$(dirname "$0")/terminal_lib.sh"
KELMAR="${1:?usage: kelmar_menus_e2e.sh path-to-kelmar}"
FRAME_ROW="$(printf '░%.0s' {1..80})"

start_kelmar
need "main screen" to_main_screen

# File -> Right: Edit has no pull-down here, only its title lights up -> Right: Gen opens.
tm send-keys f
need "File menu" wait_for "Load file"
tm send-keys Right
check "File menu closed on Right" wait_gone "Load file"
check_style "Edit title highlighted" 1 11 "$(vga_look 0F)"
check_style "File title back to the bar colours" 1 4 "$(vga_look 17)"
check "no box under Edit" wait_line 2 "$FRAME_ROW"
tm send-keys Right
check "Gen menu opens" wait_for "Reset to zero"
check "Gen box under its title" wait_line 2 "░░░░░░░░░░░░░░░░░╔══════════════════╗░"
check_style "Gen title highlighted" 1 19 "$(vga_look 0F)"
tm send-keys Left
check "Left closes the Gen menu" wait_gone "Reset to zero"
check_style "Edit title highlighted again" 1 11 "$(vga_look 0F)"
tm send-keys Left
check "Left from Edit opens File" wait_for "Load file"
tm send-keys Escape
check "Esc closes the menu" wait_gone "Load file"
check_style "no title highlighted after Esc" 1 12 "$(vga_look 17)"

# Scroll Lock on (Ctrl+S): the arrows drag the box instead of walking the bar.
tm send-keys f
need "File menu" wait_for "Load file"
tm send-keys C-s
tm send-keys Right
check "Right moves the box one column" wait_line 2 "░░╔══════════════════╗░"
tm send-keys Down
check "Down moves the box one row" wait_line 3 "1·╔══════════════════╗·"
check "the menu bar line stays clear of the box" wait_line 2 "$FRAME_ROW"
check "box still the File menu" wait_line 4 "░·║ Load file        ║·"
tm send-keys C-s
tm send-keys Escape
check "Esc closes the moved box" wait_gone "Load file"
check "field back where the box was" wait_line 3 "1··············································································1"
tm send-keys f
check "the box opens where it was left" wait_line 3 "1·╔══════════════════╗·"
tm send-keys Right
check "with Scroll Lock off Right walks to Edit again" wait_gone "Load file"
check_style "Edit title highlighted" 1 11 "$(vga_look 0F)"
tm send-keys Escape
check_style "Esc from the Edit title" 1 12 "$(vga_look 17)"

# The limit dialog: G, M, 25, Enter; a run then stops at generation 25.
tm send-keys g
need "Gen menu" wait_for "Max generation"
tm send-keys m
need "limit dialog" wait_line 3 "MAXIMUM NUMBER OF GENERATIONS - 99999"
check_style "dialog in the box colours" 3 25 "$(vga_look 70)"
type_text 3 "MAXIMUM NUMBER OF GENERATIONS - " "25"
tm send-keys Enter
check "dialog closed" wait_gone "MAXIMUM NUMBER"
check "limit 25 on the bar at columns 23-27" wait_text_at 1 23 "   25"
tm send-keys f
need "File menu" wait_for "Random life"
tm send-keys 1
need "random field" wait_gone "Random life"
tm send-keys Space
check "run stops at the limit" wait_line 25 " Maximum number of generations - 25" 400
check "and offers to continue" wait_line 25 "SPACEBAR Continue"
check "the limit blinks: shown" wait_text_at 25 34 "25 " 40
check "the limit blinks: hidden" wait_text_at 25 34 "   " 40
tm send-keys Space
check "counter stands at the limit" wait_line 25 " Generation    25"
quit_kelmar
check "exit status 0" wait_for "status=0"

# A terminal of 80 x 50: Life, Screen switches to 50 lines and back.
start_kelmar
tm resize-window -x 80 -y 50
need "main screen" to_main_screen
tm send-keys l
need "Life menu" wait_for "Screen        25"
tm send-keys s
check "status line on line 50" wait_line 50 " Generation     0   Population     0" 100
check "Screen item reads 43/50" wait_for "Screen     43/50"
check "v mark on line 48" wait_line 48 "v··"
check "bottom frame on line 49" wait_line 49 "$FRAME_ROW"
check "c mark stays on line 23" wait_line 23 "c··"
check "e mark on line 41" wait_line 41 "e··"
check "field row on line 25 now" wait_line 25 "░··"
tm send-keys s
check "back to 25 lines" wait_line 25 " Generation     0   Population     0" 100
check "Screen item reads 25" wait_for "Screen        25"
check "lines below the page blank" test -z "$(screen_text | sed -n 26,50p | tr -d ' \n')"
tm send-keys Escape
wait_gone "Screen        25"
quit_kelmar

# A terminal of 80 x 25: the 50-line page does not fit; a notice until the terminal grows.
start_kelmar
need "main screen" to_main_screen
tm send-keys l
need "Life menu" wait_for "Screen        25"
tm send-keys s
check "too-small notice" wait_for "KELMAR needs a terminal of at least 80 x 50 (now 80 x 25)" 100
check "no page under the notice" test -z "$(screen_text | grep -F 'Generation')"
tm resize-window -x 80 -y 50
check "page once the terminal is 80 x 50" wait_line 50 " Generation     0   Population     0" 100
check "v mark on line 48" wait_line 48 "v··"
check "notice gone" wait_gone "KELMAR needs a terminal"
check "Life menu still open" wait_for "Screen     43/50"
tm send-keys Escape
wait_gone "Screen     43/50"
quit_kelmar
check "exit status 0 from the 50-line mode" wait_for "status=0"
finish
