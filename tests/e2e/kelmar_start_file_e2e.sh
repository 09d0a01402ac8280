#!/usr/bin/env bash
# `kelmar FILE` in a real terminal: the Gosper gun from an .rle file in another directory on the
# field behind the title box, at Generation 0, with the start directory kept; the screen height
# chosen for a tall pattern from the adapter and the terminal's size; a file that cannot be shown
# refused with status 1 before the terminal is taken.
source "$(dirname "$0")/terminal_lib.sh"
KELMAR="${1:?usage: kelmar_start_file_e2e.sh path-to-kelmar}"
mkdir -p "$WORK/patterns" "$WORK/play"
cp "$(dirname "$0")/../../patterns/gosper.rle" "$WORK/patterns/Gosper Gun.rle"
printf 'x = 1, y = 30\no29$o!\n' > "$WORK/patterns/tall.rle"
printf 'x = 3, y = 1, rule = B36/S23\n3o!\n' > "$WORK/patterns/highlife.rle"
PLAY="$(cd "$WORK/play" && pwd -P)"

GUN=(
  "························█···········"
  "······················█·█···········"
  "············██······██············██"
  "···········█···█····██············██"
  "██········█·····█···██··············"
  "██········█···█·██····█·█···········"
  "··········█·····█·······█···········"
  "···········█···█····················"
  "············██······················"
)

KELMAR_ARGS="'$WORK/patterns/Gosper Gun.rle'" start_kelmar
need "title box first" wait_for "THE GAME OF LIFE" 200
check "Generation 0 with the gun's 36 cells" wait_line 25 " Generation     0   Population    36"
need "the pattern first, no File menu" past_title_box
# The gun, 36 x 9, centred on the 78 x 21 field: its corner at column 22, row 7.
for i in "${!GUN[@]}"; do
  check "gun row $i" wait_text_at $((9 + i)) 23 "${GUN[$i]}" 20
done
check "DEAD border" wait_text_at 2 1 "░"
# Save's box names the directory KELMAR was started in, not the pattern's.
tm send-keys f
need "File menu" wait_for "Load file" 40
tm send-keys s
check "Save names the start directory" wait_for " $PLAY " 40
tm send-keys Escape
wait_gone "INPUT FILENAME" 40
quit_kelmar
check_given_back "after kelmar FILE" 0

# Golly's torus of the field's size starts with the WRAP border: no shaded frame.
printf '#CXRLE Pos=-1,0\nx = 3, y = 1, rule = B3/S23:T78,21\n3o' > "$WORK/patterns/torus.rle"
KELMAR_ARGS="$WORK/patterns/torus.rle" start_kelmar
need "torus: main screen" past_title_box
check "torus: the blinker on the field" wait_line 25 " Generation     0   Population     3"
check "torus: the WRAP frame" test -z "$(line_text 2 | tr -d ' ')"
quit_kelmar

# A 30-row pattern needs a taller screen: 50 lines on the VGA, 43 on the EGA, both in an 80 x 50
# terminal; an 80 x 25 one cannot show it.
PANE_LINES=50 KELMAR_ARGS="$WORK/patterns/tall.rle" start_kelmar
need "tall pattern, VGA: title box" wait_for "THE GAME OF LIFE" 200
check "VGA: the 50-line screen" wait_line 50 " Generation     0   Population     2"
check "VGA: 'v' on the last cell row" wait_text_at 48 1 "v"
past_title_box
quit_kelmar

PANE_LINES=50 KELMAR_ARGS="$WORK/patterns/tall.rle" start_kelmar KELMAR_ADAPTER=ega
need "tall pattern, EGA: title box" wait_for "THE GAME OF LIFE" 200
check "EGA: the 43-line screen" wait_line 43 " Generation     0   Population     2"
past_title_box
quit_kelmar

KELMAR_ARGS="$WORK/patterns/tall.rle" start_kelmar
check "too tall for 25 lines: refused" wait_joined "kelmar: $WORK/patterns/tall.rle: the pattern is 1 x 30 cells: it needs the 50-line screen, and the terminal has 25 lines"
wait_for "done" 100 || fail "the shell did not go on"
check_given_back "too tall" 1

KELMAR_ARGS="$WORK/patterns/highlife.rle" start_kelmar
check "another rule: refused" wait_joined "highlife.rle: rule B36/S23 is not Conway's Life (B3/S23), the only rule KELMAR runs"
wait_for "done" 100 || fail "the shell did not go on"
check_given_back "another rule" 1

KELMAR_ARGS="$WORK/patterns/missing.rle" start_kelmar
check "a missing file: refused" wait_joined "kelmar: $WORK/patterns/missing.rle: file not found"
wait_for "done" 100 || fail "the shell did not go on"
check_given_back "missing file" 1

# The pattern's name is the window's title while KELMAR runs, escaped: a name can hold a
# terminal's own commands. The window's title is saved on the terminal's stack first and brought
# back at every way out (tmux keeps no stack: what it is sent is what is checked there).
printf '#N Gun \033]0;evil\007 gun\nx = 3, y = 1\n3o!\n' > "$WORK/patterns/named.rle"
title_back_sent() { grep -qF $'\e[23;0t' "$WORK/out.log"; }
for ending in quit kill; do
  KELMAR_ARGS="$WORK/patterns/named.rle" start_kelmar TERM=xterm-256color
  need "named ($ending): the pattern first" past_title_box
  check "named ($ending): the name, escaped, as the title ($(pane_flag pane_title))" \
    test "$(pane_flag pane_title)" = 'Gun \x1B]0;evil\x07 gun'
  : > "$WORK/out.log"
  tm pipe-pane -o "cat >> '$WORK/out.log'"
  if [ "$ending" = quit ]; then
    quit_kelmar
  else
    kill -TERM "$(program_pid)"
    wait_for "done" 200 || fail "named: the shell did not get the terminal back after a kill"
  fi
  check "named ($ending): the window's own title brought back" title_back_sent
done

# A terminal whose terminfo says nothing of titles gets none.
KELMAR_ARGS="$WORK/patterns/named.rle" start_kelmar
need "named, no titles: the pattern first" past_title_box
check "named, no titles: the title left alone" test "$(pane_flag pane_title)" != 'Gun \x1B]0;evil\x07 gun'
quit_kelmar
finish
