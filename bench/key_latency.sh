#!/usr/bin/env bash
# Key-to-screen latency of the real program in a real terminal (tmux, 80 x 25): a busy random
# field runs on the wrapped field at speed 0 and at speed 1, and for each of a speed digit,
# Space and a menu letter (L) the time from tmux sending the key to the pane's first line showing
# its effect is taken SAMPLES times (a random pause between samples, so keys fall anywhere in a
# frame or a pause). Prints the median and the worst of each, in milliseconds. The figures
# include tmux's own delivery and one look at the pane (printed as "pane look").
# Usage: bench/key_latency.sh [path/to/kelmar] [SAMPLES] [SPEEDS, default "0 1"]
set -euo pipefail
kelmar=$(realpath "${1:-build/kelmar}")
samples=${2:-40}
speeds=${3:-0 1}
socket="kelmar-latency-$$"
work=$(mktemp -d)
trap 'tmux -L "$socket" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT

tm() { tmux -L "$socket" "$@"; }
top_line() { tm capture-pane -p -e -t 0 -S 0 -E 0; }
send() { tm send-keys -t 0 "$@"; }
now_us() { local t=$EPOCHREALTIME; echo $((10#${t%.*} * 1000000 + 10#${t#*.})); }
wait_for() { until tm capture-pane -p -t 0 | grep -q -e "$1"; do sleep 0.01; done; }

# changed_after KEY: sends KEY and answers the microseconds until the first line differs
# (nothing after 3 s without a change).
changed_after() {
  local before start
  before=$(top_line)
  start=$(now_us)
  send "$1"
  until [[ "$(top_line)" != "$before" ]]; do
    (($(now_us) - start > 3000000)) && return 0
  done
  echo $(($(now_us) - start))
}

settle() { sleep "0.$((RANDOM % 9 + 1))"; }

# stats NAME FILE: median and worst of the microsecond samples in FILE, as milliseconds.
stats() {
  sort -n "$2" | awk -v name="$1" '{ v[NR] = $1 } END {
    m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "%-28s median %6.1f ms   worst %6.1f ms   (%d samples)\n", name, m / 1000, v[NR] / 1000, NR }'
}

tm -f /dev/null new-session -d -x 80 -y 25 -c "$work" "TERM=xterm-256color $kelmar"
tm set -g escape-time 0
wait_for 'THE GAME OF LIFE'
send x; sleep 0.3; send Escape; sleep 0.3
send L; sleep 0.2; send b; sleep 0.2; send Escape; sleep 0.2   # WRAP: the field stays busy
send F; sleep 0.2; send 1; sleep 0.3                            # random life

look_start=$(now_us)
for _ in 1 2 3 4 5 6 7 8 9 10; do top_line >/dev/null; done
echo "pane look: $(awk -v t=$(($(now_us) - look_start)) 'BEGIN { printf "%.1f", t / 10000 }') ms"

for speed in $speeds; do
  send "$speed"; sleep 0.2; send Space; sleep 0.5
  : > "$work/digit"; : > "$work/space"; : > "$work/go"; : > "$work/menu"
  for ((i = 0; i < samples; i++)); do
    changed_after 3 >> "$work/digit"; settle
    changed_after "$speed" > /dev/null; settle
    changed_after Space >> "$work/space"; settle
    changed_after Space >> "$work/go"; settle
    changed_after L >> "$work/menu"; settle
    changed_after Escape > /dev/null; settle
    # A run that reached its end waits at the prompt: continue it and run again.
    if tm capture-pane -p -t 0 | grep -q 'SPACEBAR Continue'; then
      send Space; sleep 0.2; send G; sleep 0.2; send r; sleep 0.2; send Space; sleep 0.3
    fi
  done
  echo "running at speed $speed:"
  stats "  digit (3)" "$work/digit"
  stats "  Space (GO -> STOP)" "$work/space"
  stats "  Space (STOP -> GO)" "$work/go"
  stats "  menu letter (L)" "$work/menu"
  send Space; sleep 0.3
done
send Q; sleep 0.2; send y
