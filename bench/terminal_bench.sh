#!/usr/bin/env bash
# Times the real program in a real terminal (tmux) and, when bgolly (Debian package golly) is
# installed, bgolly on the same start for the same number of generations:
#   start-up time to the first screen; at speed 0 on a busy field, generations and frames a
#   second, bytes a second to the terminal and CPU; bytes and CPU while idle at a menu; resident
#   memory; then warp from one saved random start to the end-of-run prompt (99999 generations)
#   on 78 x 21 and 78 x 46, WRAP (a torus, B3/S23:T78,N) and DEAD (a bounded plane,
#   B3/S23:P78,N), against both of bgolly's algorithms (QuickLife, HashLife) on the same start.
# Usage: bench/terminal_bench.sh [path/to/kelmar] [path/to/lifconv]
set -euo pipefail
bench=$(dirname "$(realpath "$0")")
kelmar=$(realpath "${1:-build/kelmar}")
lifconv=$(realpath "${2:-$(dirname "$kelmar")/lifconv}")
generations=99999
warp_runs=${KELMAR_BENCH_WARP_RUNS:-5}
socket="kelmar-bench-$$"
starts=0
work=$(mktemp -d)
trap 'tmux -L "$socket" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT

tm() { tmux -L "$socket" "$@"; }
pane() { tm capture-pane -p -t 0; }
send() { tm send-keys -t 0 "$@"; }
keys() { send "$@"; sleep 0.2; }
now() { date +%s.%N; }
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
bytes_out() { stat -c %s "$work/typescript"; }
# Frames sent: each ends with a status request (ESC [ 5n), whose answer lets the next one go.
frames_out() { grep -ao $'\e\\[5n' "$work/typescript" | wc -l; }
wait_for() { until pane | grep -q -e "$1"; do sleep 0.002; done; }
generation_shown() { pane | sed -n "${1}p" | grep -o 'Generation *[0-9]*' | grep -o '[0-9]*$'; }

# start_kelmar LINES: KELMAR in a pane of 80 x LINES in $work/play; script(1) records every
# byte it sends to the terminal and every key it is given, and when (one line of the timing file
# per write it passes on, either way).
start_kelmar() {
  tm kill-server 2>/dev/null || true
  starts=$((starts + 1))
  socket="kelmar-bench-$$-$starts"  # a server of its own: never one still shutting down
  rm -f "$work/typescript" "$work/typed" "$work/timing"
  tm -f /dev/null new-session -d -x 80 -y "$1" -c "$work/play" \
    "TERM=xterm-256color script -qf -m advanced -T '$work/timing' -I '$work/typed' \
       -O '$work/typescript' -c '$kelmar'"
  tm set -g escape-time 0
  wait_for 'THE GAME OF LIFE'
  pid=$(pgrep -n -f "^$kelmar\$")
}
past_title() { keys x; keys Escape; }  # the title box, then the File menu

# A random half-full start of 78 x ROWS, as RLE for bgolly with RULE and as a .LIF for KELMAR.
make_start() {  # make_start ROWS
  "$bench/random_start.sh" "$1" > "$work/start$1.rle"
  "$lifconv" --rows "$1" "$work/start$1.rle" "$work/play/START$1.LIF"
}
mkdir -p "$work/play"
make_start 21
make_start 46
rm -f "$work/play/START46.LIF"    # one start at a time, so that Load's first name is it

start=$(now)
start_kelmar 25
awk -v s="$start" -v e="$(now)" 'BEGIN { printf "start-up to the first screen: %.0f ms\n", (e - s) * 1000 }'
past_title

# Speed 0 on a busy field (the 78 x 21 start on the torus): a frame a generation.
keys L; keys b; keys Escape       # WRAP border
keys F; keys L; keys Enter        # load START21
before=$(bytes_out); frames=$(frames_out); ticks=$(cpu_ticks "$pid")
send Space; start=$(now); sleep 5
g=$(generation_shown 25); end=$(now)
awk -v g="$g" -v w=$(($(frames_out) - frames)) -v b=$(($(bytes_out) - before)) \
    -v t=$(($(cpu_ticks "$pid") - ticks)) -v hz="$(getconf CLK_TCK)" -v s="$start" -v e="$end" \
  'BEGIN { d = e - s; printf "speed 0: %.1f generations/s, %.1f frames/s, %.0f bytes/s, CPU %.1f%% of a core\n",
           g / d, w / d, b / d, 100 * t / hz / d }'
keys Space

keys C                            # waiting at a menu
before=$(bytes_out); ticks=$(cpu_ticks "$pid"); sleep 5
awk -v b=$(($(bytes_out) - before)) 'BEGIN { printf "bytes to the terminal per second while idle: %.1f\n", b / 5 }'
awk -v t=$(($(cpu_ticks "$pid") - ticks)) -v hz="$(getconf CLK_TCK)" \
  'BEGIN { printf "CPU while waiting at a menu: %.2f%% of a core\n", 100 * t / hz / 5 }'
echo "resident memory: $(awk '/VmRSS/ {print $2, $3}' "/proc/$pid/status")"
keys Escape; keys Q; keys y

# warp_rate ROWS BORDER: generations a second of KELMAR in warp from the saved start to the
# end-of-run prompt: as tmux's pane shows it, and as KELMAR's side of the terminal sees it (from
# Space read to the prompt written, as the web page's benchmark times the page).
warp_rate() {
  local rows="$1" border="$2" lines=25 line start end shown typed written ms
  ((rows == 46)) && lines=50
  start_kelmar "$lines"
  past_title
  ((rows == 46)) && { keys L; keys s; keys Escape; }    # Life, Screen: 50 lines
  [[ "$border" == torus ]] && { keys L; keys b; keys Escape; }
  rm -f "$work/play/"*.LIF
  "$lifconv" --rows "$rows" "$work/start$rows.rle" "$work/play/START$rows.LIF"
  keys F; keys L; keys Enter        # the one file there
  keys W
  typed=$(stat -c %s "$work/typed"); written=$(bytes_out)
  send Space; start=$(now)
  wait_for "Maximum number of generations - $generations\|Population - "
  end=$(now)
  keys Space
  shown=$(generation_shown "$lines")
  [[ "$shown" == "$generations" ]] || echo "  (KELMAR stopped at generation $shown)" >&2
  keys Q; keys y
  tm kill-server 2>/dev/null || true
  ms=$("$bench/io_delay.py" "$work/timing" "$work/typed" "$work/typescript" "$typed" "$written" \
       "Maximum number" "Population - " || true)
  awk -v g="$shown" -v s="$start" -v e="$end" -v ms="${ms:-0}" \
    'BEGIN { printf "%.0f %.0f\n", g / (e - s), (ms > 0 ? g / ms * 1000 : 0) }'
}

# bgolly_rate ROWS BORDER ALGORITHM: generations a second of bgolly on the same start.
bgolly_rate() {
  local rows="$1" letter=T start end
  [[ "$2" == plane ]] && letter=P
  sed "1s/rule = B3\/S23/rule = B3\/S23:${letter}78,$rows/" "$work/start$rows.rle" > "$work/golly.rle"
  start=$(now)
  bgolly -a "$3" -m "$generations" -q -q "$work/golly.rle" >/dev/null
  end=$(now)
  awk -v g="$generations" -v s="$start" -v e="$end" 'BEGIN { printf "%.0f", g / (e - s) }'
}

echo
echo "warp, $generations generations from the same random start (generations a second; KELMAR: best of $warp_runs runs):"
echo "(KELMAR in tmux: Space sent to the prompt seen in the pane; in KELMAR: Space read to the"
echo " prompt written, the terminal's side of it, as bench/web_speed.mjs times the web page)"
printf '%-16s %12s %12s %12s %12s %8s\n' grid "in tmux" "in KELMAR" QuickLife HashLife ratio
for rows in 21 46; do
  for border in torus plane; do
    starts=$((starts + 1))
    # The best of a few runs: a whole run takes well under a millisecond in KELMAR, so what the
    # clock sees is mostly tmux passing the key in and the prompt out, which now and then takes a
    # hundred milliseconds more.
    k=0 p=0
    for ((run = 0; run < warp_runs; run++)); do
      read -r rate inside < <(warp_rate "$rows" "$border")
      ((rate > k)) && k=$rate
      ((inside > p)) && p=$inside
    done
    if command -v bgolly >/dev/null; then
      q=$(bgolly_rate "$rows" "$border" QuickLife)
      h=$(bgolly_rate "$rows" "$border" HashLife)
    else
      q=-; h=-
    fi
    awk -v n="78 x $rows $border" -v k="$k" -v p="$p" -v q="$q" -v h="$h" 'BEGIN {
      best = q > h ? q : h
      printf "%-16s %12s %12s %12s %12s %8s\n", n, k, p, q, h, (best > 0 ? sprintf("%.2f", k / best) : "-") }'
  done
done
command -v bgolly >/dev/null || echo "bgolly not installed (apt-get install golly): no comparison"
