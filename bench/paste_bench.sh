#!/usr/bin/env bash
# What a huge paste costs in a real terminal (tmux, 80 x 25): MEGABYTES of text pasted (bracketed)
# into KELMAR's edit mode, timed from tmux's paste to the refusal box on the screen, against the
# same paste into `cat` on a raw tty in the same tmux, timed until cat has written every byte.
# Prints both and their ratio; KELMAR is timed RUNS times and the best and worst are given.
# Usage: bench/paste_bench.sh [path/to/kelmar] [MEGABYTES, default 50] [RUNS, default 3]
set -euo pipefail
kelmar=$(realpath "${1:-build/kelmar}")
megabytes=${2:-50}
runs=${3:-3}
socket="kelmar-paste-$$"
work=$(mktemp -d)
trap 'tmux -L "$socket" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT

tm() { tmux -L "$socket" "$@"; }
now_us() { local t=$EPOCHREALTIME; echo $((10#${t%.*} * 1000000 + 10#${t#*.})); }
shows() { tm capture-pane -p -t 0 | grep -qF -- "$1"; }
wait_for() { until shows "$1"; do sleep 0.01; done; }
wait_gone() { while shows "$1"; do sleep 0.01; done; }

# An RLE of that size in lines of 70 cells, as a pattern would come.
perl -e 'my $line = "o" x 70 . "\$\n"; print "x = 70, y = 1\n";
         print $line x int($ARGV[0] * 1048576 / length $line); print "!\n"' "$megabytes" \
  > "$work/paste.rle"
bytes=$(wc -c < "$work/paste.rle")
tm -f /dev/null new-session -d -x 80 -y 25 -c "$work" "sleep 3600"
tm set -g escape-time 0
tm load-buffer -b big "$work/paste.rle"

# cat on a raw tty (no line editing, no echo): what reading the paste costs at the least. The
# brackets are written as well, so cat gets 12 bytes more than the file.
tm respawn-pane -k -t 0 "stty raw -echo; cat > $work/sink"
sleep 0.5
start=$(now_us)
tm paste-buffer -p -t 0 -b big
until [[ -f "$work/sink" && $(stat -c %s "$work/sink") -ge $bytes ]]; do sleep 0.01; done
cat_us=$(($(now_us) - start))

tm respawn-pane -k -t 0 "TERM=xterm-256color $kelmar"
wait_for 'THE GAME OF LIFE'
tm send-keys -t 0 x; sleep 0.3; tm send-keys -t 0 Escape; sleep 0.3
tm send-keys -t 0 e
wait_for 'ALT-E Help'
: > "$work/kelmar"
for ((i = 0; i < runs; i++)); do
  start=$(now_us)
  tm paste-buffer -p -t 0 -b big
  wait_for 'over 1 MiB'
  echo $(($(now_us) - start)) >> "$work/kelmar"
  tm send-keys -t 0 Escape
  wait_gone 'over 1 MiB'
done
best=$(sort -n "$work/kelmar" | head -n1)
worst=$(sort -n "$work/kelmar" | tail -n1)
awk -v b="$bytes" -v c="$cat_us" -v k="$best" -v w="$worst" -v n="$runs" 'BEGIN {
  printf "paste of %.1f MB\n", b / 1e6
  printf "cat on a raw tty:        %7.2f s\n", c / 1e6
  printf "KELMAR, edit mode:       %7.2f s best, %.2f s worst of %d (to the refusal box)\n",
         k / 1e6, w / 1e6, n
  printf "KELMAR / cat:            %7.2f (best)\n", k / c }'
