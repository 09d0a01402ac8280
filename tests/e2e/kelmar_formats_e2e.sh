#!/usr/bin/env bash
# `kelmar FILE` on the community's other files in a real terminal: a gzip-packed RLE and a Life
# 1.05 acorn under a .lif name shown with the right cells; a zip archive, a macrocell file and an
# RLE of a rule whose cells KELMAR cannot read refused with their reason and status 1, before
# the terminal is taken.
source "$(dirname "$0")/terminal_lib.sh"
KELMAR="${1:?usage: kelmar_formats_e2e.sh path-to-kelmar}"
mkdir -p "$WORK/patterns"
P="$WORK/patterns"
printf 'x = 3, y = 3, rule = B3/S23\nbo$2bo$3o!\n' | gzip -n > "$P/glider.rle.gz"
printf '#Life 1.05\r\n#D Acorn\r\n#N\r\n#P -3 -1\r\n.*\r\n...*\r\n**..***\r\n' > "$P/ACORN.LIF"
printf 'PK\003\004\024\000\000\000' > "$P/bundle.rle"
printf '[M2] (golly 4.2)\n#R B3/S23\n$$*$.**$**$\n' > "$P/big.mc"
printf 'x = 3, y = 1, rule = WireWorld\nABC!\n' > "$P/wire.rle"

# The glider centred on the 78 x 21 field: its box's corner at column 38, row 10.
KELMAR_ARGS="$P/glider.rle.gz" start_kelmar
need "gzip: main screen" past_title_box
check "gzip: five cells" wait_line 25 " Generation     0   Population     5"
check "gzip: glider row 1" wait_text_at 12 39 "·█·"
check "gzip: glider row 2" wait_text_at 13 39 "··█"
check "gzip: glider row 3" wait_text_at 14 39 "███"
quit_kelmar
check_given_back "gzip" 0

# The acorn, 7 x 3, centred: its corner at column 36, row 10.
KELMAR_ARGS="$P/ACORN.LIF" start_kelmar
need "Life 1.05: main screen" past_title_box
check "Life 1.05: seven cells" wait_line 25 " Generation     0   Population     7"
check "Life 1.05: acorn row 1" wait_text_at 12 37 "·█·····"
check "Life 1.05: acorn row 2" wait_text_at 13 37 "···█···"
check "Life 1.05: acorn row 3" wait_text_at 14 37 "██··███"
quit_kelmar
check_given_back "Life 1.05" 0

refused() {  # refused FILE MESSAGE
  KELMAR_ARGS="$P/$1" start_kelmar
  check "$1: refused" wait_joined "kelmar: $P/$1: $2"
  wait_for "done" 100 || fail "$1: the shell did not go on"
  check_given_back "$1" 1
}
refused bundle.rle "a zip archive: unpack it first"
refused big.mc "a macrocell file: save it from Golly as RLE"
refused wire.rle "line 1, column 15: rule WireWorld has cells KELMAR cannot read"
finish
