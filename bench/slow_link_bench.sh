#!/usr/bin/env bash
# Keys over a slow link: KELMAR runs behind a relay (slow_link_relay.py) that passes its output
# to the terminal (tmux, 80 x 25) at a fixed rate, as a serial line or a thin network link does,
# with the kernel's buffer filling in front of it. A random field runs on the wrapped field at
# speed 0; F is pressed RUNS times, a random while apart, and the time from tmux sending it to
# the whole File menu on screen (its first and last items) is taken each time. Prints the
# median and the worst at each rate, in seconds.
# Usage: bench/slow_link_bench.sh [path/to/kelmar] [RUNS, default 5] [RATES, default
#        "960 9600 56000" bytes a second]
set -euo pipefail
kelmar=$(realpath "${1:-build/kelmar}")
runs=${2:-5}
rates=${3:-960 9600 56000}
relay=$(realpath "$(dirname "$0")/slow_link_relay.py")
socket="kelmar-slow-$$"
work=$(mktemp -d)
trap 'tmux -L "$socket" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT

tm() { tmux -L "$socket" "$@"; }
pane() { tm capture-pane -p -t 0; }
send() { tm send-keys -t 0 "$@"; }
now_us() { local t=$EPOCHREALTIME; echo $((10#${t%.*} * 1000000 + 10#${t#*.})); }
# within SECONDS COMMAND...: runs COMMAND until it succeeds; fails after SECONDS.
within() {
  local end=$(($(now_us) + $1 * 1000000))
  shift
  until "$@"; do
    (($(now_us) > end)) && return 1
    sleep 0.01
  done
}
pane_has() { pane | grep -qF -- "$1"; }
pane_lacks() { ! pane_has "$1"; }
# wait_for / wait_gone TEXT [SECONDS]: until the pane shows TEXT / no longer does (60 s at most).
wait_for() { within "${2:-60}" pane_has "$1"; }
wait_gone() { within "${2:-60}" pane_lacks "$1"; }
menu_shown() { local text; text=$(pane); [[ $text == *"Load file"* && $text == *"Operating system"* ]]; }

# menu_after_f: microseconds from F to the whole File menu on screen (60 s at most).
menu_after_f() {
  local start end
  start=$(now_us)
  send F
  end=$((start + 60000000))
  until menu_shown; do
    (($(now_us) > end)) && break
  done
  echo $(($(now_us) - start))
}

stats() {
  sort -n "$2" | awk -v name="$1" '{ v[NR] = $1 } END {
    m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "%-22s median %6.2f s   worst %6.2f s   (%d runs)\n", name, m / 1e6, v[NR] / 1e6, NR }'
}

n=0
for rate in $rates; do
  tm kill-server 2>/dev/null || true
  n=$((n + 1))
  socket="kelmar-slow-$$-$n"
  tm -f /dev/null new-session -d -x 80 -y 25 -c "$work" \
    "TERM=xterm-256color python3 '$relay' $rate '$kelmar'"
  tm set -g escape-time 0
  wait_for 'THE GAME OF LIFE' 120
  send x; wait_for 'Load file'; send Escape; wait_gone 'Load file'
  send L; wait_for 'Border'; send b Escape; wait_gone 'Border'   # WRAP: the field stays busy
  send F; wait_for 'Random life'; send 1; wait_gone 'Random life' # a random field
  send 0; sleep 1; send Space; sleep 3                            # speed 0, running
  : > "$work/times"
  for ((i = 0; i < runs; i++)); do
    menu_after_f >> "$work/times"
    send Escape; wait_gone 'Load file' 120
    sleep "$((RANDOM % 2 + 2)).$((RANDOM % 10))"   # the field runs on, the output piles up again
  done
  stats "$rate bytes/s" "$work/times"
done
