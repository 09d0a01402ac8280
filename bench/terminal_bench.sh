#!/usr/bin/env bash
# Times the real program in a real terminal (tmux, 80 x 25): generations per second at speed 0
# with a random field on the wrapped 78 x 21 field, and the CPU it uses while it waits for a key.
# Usage: bench/terminal_bench.sh [path/to/kelmar]
set -euo pipefail
kelmar=$(realpath "${1:-build/kelmar}")
socket="kelmar-bench-$$"
work=$(mktemp -d)
trap 'tmux -L "$socket" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT

pane() { tmux -L "$socket" capture-pane -p -t 0; }
keys() { tmux -L "$socket" send-keys -t 0 "$@"; sleep 0.2; }
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

tmux -L "$socket" new-session -d -x 80 -y 25 -c "$work" "TERM=xterm-256color $kelmar"
sleep 0.5
keys x            # the title box, then the File menu
keys Escape
keys L; keys b; keys Escape   # WRAP border
keys F; keys 1                # random life
pid=$(tmux -L "$socket" list-panes -F '#{pane_pid}')

start=$(date +%s.%N)
tmux -L "$socket" send-keys -t 0 Space
until pane | grep -q -e 'Maximum number of generations' -e 'Population -'; do sleep 0.02; done
end=$(date +%s.%N)
line=$(pane | tail -1)
generations=$(pane | sed -n '25p' | grep -o 'generations - *[0-9]*' | grep -o '[0-9]*$' || true)
[ -n "$generations" ] || generations=99999
awk -v g="$generations" -v s="$start" -v e="$end" \
  'BEGIN { printf "generations per second (speed 0, 80x25, WRAP, random): %.0f (%d in %.2f s)\n", g / (e - s), g, e - s }'
echo "stopped with: $line"

keys Space        # back to STOP, waiting for a key
keys C            # and a menu open
before=$(cpu_ticks "$pid"); sleep 5; after=$(cpu_ticks "$pid")
hz=$(getconf CLK_TCK)
awk -v t=$((after - before)) -v hz="$hz" 'BEGIN { printf "CPU while waiting at a menu: %.2f%% of a core\n", 100 * t / hz / 5 }'
echo "resident memory: $(awk '/VmRSS/ {print $2, $3}' "/proc/$pid/status")"
keys Escape; keys Q; keys Y
