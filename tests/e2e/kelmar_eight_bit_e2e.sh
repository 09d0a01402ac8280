#!/usr/bin/env bash
# An 8-bit terminal: in the locale en_US.ISO-8859-1 (made here, in a directory of our own) every
# byte KELMAR writes is read, through a visit to the shell and back. None is a C1 control
# (80h-9Fh), which such a terminal takes for the start of a control string; the signs Latin-1 has
# come as themselves, the boxes and shades through the line-drawing set, and every line of the
# page and its menus stands in its 80 columns.
# The 8-bit terminal is eight_bit_terminal.py between tmux and KELMAR, as luit would be.
source "$(dirname "$0")/terminal_lib.sh"
KELMAR="${1:?usage: kelmar_eight_bit_e2e.sh path-to-kelmar}"
RELAY="$(realpath "$(dirname "$0")/eight_bit_terminal.py")"
SKIP=77

command -v python3 >/dev/null || { echo "SKIP: python3 is not installed"; exit $SKIP; }
LOCALES="$WORK/locales"
mkdir -p "$LOCALES"
if ! localedef -i en_US -f ISO-8859-1 "$LOCALES/en_US.ISO-8859-1" >"$WORK/localedef.log" 2>&1; then
  echo "SKIP: cannot make the locale en_US.ISO-8859-1 (localedef, package locales):"
  cat "$WORK/localedef.log"
  exit $SKIP
fi

RAW="$WORK/raw"
cat > "$WORK/stub-shell" <<EOF
#!/bin/sh
echo STUB-SHELL-READY
IFS= read -r line
EOF
chmod +x "$WORK/stub-shell"
KELMAR="$(realpath "$KELMAR")"
mkdir -p "$WORK/play"
start_pane "cd $WORK/play && python3 $RELAY $RAW env LOCPATH=$LOCALES LANG=en_US.ISO-8859-1 LC_ALL= COMSPEC=$WORK/stub-shell $KELMAR; echo status=\$?; exec sleep 60"

# The pane as text, the line-drawing characters (from SO to SI, which tmux-256color's smacs and
# rmacs are; the set stays in force from one line to the next) shown as what they draw, every
# line with its trailing blanks.
drawn_screen() {
  screen_text -e -N | perl -CS -pe '
    use utf8;
    BEGIN {
      our %vt100 = ("l", "┌", "k", "┐", "m", "└", "j", "┘", "q", "─", "x", "│", "t", "├", "u", "┤",
                    "w", "┬", "v", "┴", "n", "┼", "a", "▒", "0", "█", "~", "·", "f", "°", "g", "±",
                    "`", "◆", "-", "↑", ".", "↓", "+", "→", ",", "←");
      our $drawing = 0;
    }
    s/\e\[[0-9;:]*m//g;
    s{([\x0e\x0f])|([^\n])}{
      if (defined $1) { $drawing = $1 eq "\x0e"; "" } else { $drawing ? $vt100{$2} // $2 : $2 }
    }ge;'
}

# frame_aligned: on every line from 2 to 24 the frame's left and right columns (1 and 80) show
# the same character, and not one of the field's: no line of the page is shifted.
frame_aligned() {
  local line screen left right
  screen="$(drawn_screen)"
  for line in {2..24}; do
    left="$(sed -n "${line}p" <<<"$screen" | perl -CS -ne 'print substr($_, 0, 1)')"
    right="$(sed -n "${line}p" <<<"$screen" | perl -CS -ne 'print substr($_, 79, 1)')"
    [[ "$left" == "$right" && "$left" != "·" ]] || { echo "line $line: '$left' ... '$right'"; return 1; }
  done
}

# box_sides LINE COLUMN COUNT: COUNT lines from LINE show a box side at COLUMN.
box_sides() {
  local line
  for ((line = $1; line < $1 + $3; line++)); do
    [[ "$(drawn_at "$line" "$2")" == "│" ]] || return 1
  done
}

# no_c1: KELMAR has written no byte 80h-9Fh so far.
no_c1() {
  local found
  found="$(perl -ne 'while (/([\x80-\x9f])/g) { printf "%02X at %d\n", ord $1, pos() - 1 }' "$RAW" | head -n 3)"
  [[ -z "$found" ]] || fail "C1 bytes on the wire: $found"
}

drawn_at() {  # drawn_at LINE COLUMN [LENGTH]
  drawn_screen | sed -n "${1}p" |
    perl -CS -e 'my $line = <STDIN> // ""; chomp $line; print substr($line, $ARGV[0] - 1, $ARGV[1]) // ""' "$2" "${3:-1}"
}

need "title box" wait_for "THE GAME OF LIFE" 200
check "title box: the frame aligned" frame_aligned
check "title box corner in line drawing" test "$(drawn_at 8 19)" = "┌"
check "field in Latin-1's middle dot" test "$(drawn_at 3 2 3)" = "···"
check "border shade in line drawing" test "$(drawn_at 2 1 3)" = "▒▒▒"

tm send-keys x
need "File menu" wait_for "Load file"
check "File menu: the frame aligned" frame_aligned
check "File menu box, top" test "$(drawn_at 2 2 20)" = "┌──────────────────┐"
check "File menu box, a side" test "$(drawn_at 3 2 20)" = "│ Load file        │"
check "File menu box, bottom" test "$(drawn_at 15 2 20)" = "└──────────────────┘"
check "File menu box, its right side" box_sides 3 21 12

# The page left on the normal screen while the child runs is written by other code.
tm send-keys o
need "the child runs" wait_for "STUB-SHELL-READY" 100
check "the normal screen says how to come back" wait_line 1 "Type EXIT to return to KELMAR"
tm send-keys Enter
need "back from the child" wait_for "Load file" 100
tm send-keys Escape
need "main screen" wait_gone "Load file"
check "main screen: the frame aligned" frame_aligned

tm send-keys q
need "Quit menu" wait_for "Yes"
tm send-keys y
need "KELMAR ended" wait_for "status=0" 100
no_c1
check "Latin-1 bytes were sent" env LC_ALL=C grep -q $'\xb7' "$RAW"
finish
