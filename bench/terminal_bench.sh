#!/usr/bin/env bash
# Times the real program in a real terminal (tmux, 80 x 25) and, when bgolly (Debian package
# golly) is installed, bgolly on the same 78 x 21 torus in the same run:
#   start-up time to the first screen; generations per second at speed 0 with a random field on
#   the wrapped field; bytes sent to the terminal per generation and per second while idle; CPU
#   while waiting at a menu; resident memory.
# Usage: bench/terminal_bench.sh [path/to/kelmar]
set -euo pipefail
kelmar=$(realpath "${1:-build/kelmar}")
socket="kelmar-bench-$$"
work=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; tmux -L "$socket" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT

pane() { tmux -L "$socket" capture-pane -p -t 0; }
send() { tmux -L "$socket" send-keys -t 0 "$@"; }
keys() { send "$@"; sleep 0.2; }
now() { date +%s.%N; }
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
bytes_out() { stat -c %s "$work/typescript"; }
wait_for() { until pane | grep -q -e "$1"; do sleep 0.005; done; }

# script(1) records every byte the program sends to the terminal.
start=$(now)
tmux -L "$socket" new-session -d -x 80 -y 25 -c "$work" \
  "TERM=xterm-256color script -qfc '$kelmar' '$work/typescript'"
wait_for 'THE GAME OF LIFE'
awk -v s="$start" -v e="$(now)" 'BEGIN { printf "start-up to the first screen: %.0f ms\n", (e - s) * 1000 }'
pid=$(pgrep -n -f "^$kelmar\$")

keys x; keys Escape               # the title box, then the File menu
keys L; keys b; keys Escape       # WRAP border
keys F; keys 1                    # random life
before=$(bytes_out)
start=$(now)
send Space
wait_for 'Maximum number of generations\|Population -'
end=$(now)
after=$(bytes_out)
keys Space                        # continue: the status line shows the generation again
generations=$(pane | sed -n '25p' | grep -o 'Generation *[0-9]*' | grep -o '[0-9]*$')
kelmar_rate=$(awk -v g="$generations" -v s="$start" -v e="$end" 'BEGIN { printf "%.0f", g / (e - s) }')
echo "KELMAR generations per second (speed 0, WRAP, random): $kelmar_rate ($generations generations)"
awk -v b=$((after - before)) -v g="$generations" \
  'BEGIN { printf "bytes to the terminal per generation: %.1f\n", b / g }'

keys C                            # waiting at a menu
before=$(bytes_out); ticks=$(cpu_ticks "$pid"); sleep 5
awk -v b=$(($(bytes_out) - before)) 'BEGIN { printf "bytes to the terminal per second while idle: %.1f\n", b / 5 }'
awk -v t=$(($(cpu_ticks "$pid") - ticks)) -v hz="$(getconf CLK_TCK)" \
  'BEGIN { printf "CPU while waiting at a menu: %.2f%% of a core\n", 100 * t / hz / 5 }'
echo "resident memory: $(awk '/VmRSS/ {print $2, $3}' "/proc/$pid/status")"
keys Escape; keys Q; keys Y

if command -v bgolly >/dev/null; then
  # A random half-full field on the same torus.
  awk 'BEGIN { srand(1); printf "x = 78, y = 21, rule = B3/S23:T78,21\n";
               for (r = 0; r < 21; r++) { for (c = 0; c < 78; c++) printf (rand() < 0.5 ? "o" : "b");
                                          printf (r < 20 ? "$\n" : "!\n") } }' > "$work/random.rle"
  start=$(now)
  bgolly -m 99999 -q -q "$work/random.rle" >/dev/null
  end=$(now)
  bgolly_rate=$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.0f", 99999 / (e - s) }')
  echo "bgolly generations per second (default algorithm, B3/S23:T78,21): $bgolly_rate"
  awk -v k="$kelmar_rate" -v b="$bgolly_rate" 'BEGIN { printf "KELMAR / bgolly: %.2f\n", k / b }'
else
  echo "bgolly not installed (apt-get install golly): no comparison"
fi
