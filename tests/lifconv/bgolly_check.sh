#!/bin/sh
# lifconv's reading of Life 1.05, Life 1.06 and gzip against bgolly's (Debian package golly) on
# the same small files: each goes through KELMAR's .LIF and back to RLE with lifconv, and through
# bgolly untouched (generation 0 written out); both are then listed as Life 1.06 cells from
# their box's corner and must be the same cells. Skipped (status 77) when bgolly is absent.
# Usage: bgolly_check.sh BUILD_DIRECTORY
set -eu
build=$(cd "${1:?usage: bgolly_check.sh BUILD_DIRECTORY}" && pwd)
command -v bgolly >/dev/null 2>&1 || { echo "bgolly not found (apt-get install golly): skipped"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

printf '#Life 1.05\n#D Acorn and a block apart\n#N\n#P -3 -1\n.*\n...*\n**..***\n#P 6 3\n**\n**\n' > acorn.lif
printf '#Life 1.06\n1 0\n2 1\n0 2\n1 2\n2 2\n-10 -4\n-9 -4\n-8 -4\n' > glider.lif
printf 'x = 36, y = 9, rule = B3/S23\n24bo$22bobo$12b2o6b2o12b2o$11bo3bo4b2o12b2o$2o8bo5bo3b2o$2o8bo3bob2o4bobo$10bo5bo7bo$11bo3bo$12b2o!\n' | gzip -n > gun.rle.gz

# cells FILE: its live cells as lifconv lists them in Life 1.06, sorted.
cells() { "$build/lifconv" --force --life106 "$1" "$1.06" >/dev/null 2>&1 && sort "$1.06"; }

failures=0
for file in acorn.lif glider.lif gun.rle.gz; do
  "$build/lifconv" --force "$file" KELMAR.LIF 2>/dev/null
  "$build/lifconv" --force KELMAR.LIF "$file.kelmar.rle"
  bgolly -q -q -m 0 -o "$file.golly.rle" "$file" >/dev/null
  if [ "$(cells "$file.kelmar.rle")" = "$(cells "$file.golly.rle")" ] && [ -n "$(cells "$file.golly.rle")" ]; then
    echo "$file: the same cells as bgolly's"
  else
    echo "$file: other cells than bgolly's"
    failures=$((failures + 1))
  fi
done
[ "$failures" -eq 0 ]
