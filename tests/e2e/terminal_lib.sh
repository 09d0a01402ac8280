# Helpers for the terminal checks: a private tmux server (its own socket, no user config), a
# pane of 80 x 25, and waiting for text instead of sleeping blindly.
# Sourced by *_e2e.sh; the key-test program comes as $KELMAR_KEYTEST.

set -u
SOCKET_BASE="kelmar-e2e-$$-$RANDOM"
SOCKET="$SOCKET_BASE-0"
PANES=0
WORK="$(mktemp -d)"
FAILURES=0

tm() { tmux -L "$SOCKET" "$@"; }

cleanup() {
  tm kill-server 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT

# start_pane COMMAND [TERM]: a fresh server (on a socket of its own, so it never races the
# last one's shutdown) whose one pane runs COMMAND under sh.
start_pane() {
  local term="${2:-tmux-256color}"
  infocmp "$term" >/dev/null 2>&1 || term=screen-256color  # older terminfo: tmux's old name
  tm kill-server 2>/dev/null
  PANES=$((PANES + 1))
  SOCKET="$SOCKET_BASE-$PANES"
  printf 'set -g default-terminal %s\nset -g escape-time 0\nset -g remain-on-exit on\n' "$term" > "$WORK/tmux.conf"
  tm -f "$WORK/tmux.conf" new-session -d -x 80 -y 25 -e LANG=C.UTF-8 -e LC_ALL= "$1"
}

screen_text() { tm capture-pane -p "$@"; }

# wait_for TEXT [STEPS]: until the pane shows TEXT (fixed string), checking every 50 ms
# (100 steps by default).
wait_for() {
  local text="$1" tries="${2:-100}"
  while (( tries-- > 0 )); do
    screen_text | grep -qF -- "$text" && return 0
    sleep 0.05
  done
  return 1
}

# wait_gone TEXT [STEPS]: until the pane no longer shows TEXT.
wait_gone() {
  local text="$1" tries="${2:-100}"
  while (( tries-- > 0 )); do
    screen_text | grep -qF -- "$text" || return 0
    sleep 0.05
  done
  return 1
}

fail() {
  echo "FAIL: $*"
  echo "--- pane:"
  screen_text
  echo "---"
  FAILURES=$((FAILURES + 1))
}

check() {  # check DESCRIPTION COMMAND...
  local what="$1"
  shift
  "$@" || fail "$what"
}

pane_flag() { tm display -p "#{$1}"; }

# The program the pane's shell started (its only child).
program_pid() { ps -o pid= --ppid "$(pane_flag pane_pid)" | tr -d ' ' | head -n1; }

finish() {
  if (( FAILURES > 0 )); then
    echo "$FAILURES check(s) failed"
    exit 1
  fi
  echo "all checks passed"
}

need_keytest() {
  [[ -x "${KELMAR_KEYTEST:-}" ]] || { echo "KELMAR_KEYTEST does not name the key-test program"; exit 1; }
}
