#!/usr/bin/env bash
# The benchmarks' random start: every cell of 78 x ROWS live or dead with even odds, as RLE on
# standard output, the same every time for the same ROWS (awk's generator seeded with it), so
# that the terminal and the web page are timed on one field.
# Usage: bench/random_start.sh ROWS
set -euo pipefail
awk -v rows="$1" 'BEGIN { srand(rows); printf "x = 78, y = %d, rule = B3/S23\n", rows;
    for (r = 0; r < rows; r++) { for (c = 0; c < 78; c++) printf (rand() < 0.5 ? "o" : "b");
                                 printf (r < rows - 1 ? "$\n" : "!\n") } }'
