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
# last one's shutdown) whose one pane runs COMMAND under sh; PANE_LINES tall (25 by default).
start_pane() {
  local term="${2:-tmux-256color}"
  infocmp "$term" >/dev/null 2>&1 || term=screen-256color  # older terminfo: tmux's old name
  tm kill-server 2>/dev/null
  PANES=$((PANES + 1))
  SOCKET="$SOCKET_BASE-$PANES"
  printf 'set -g default-terminal %s\nset -g escape-time 0\nset -g remain-on-exit on\n' "$term" > "$WORK/tmux.conf"
  tm -f "$WORK/tmux.conf" new-session -d -x 80 -y "${PANE_LINES:-25}" -e LANG=C.UTF-8 -e LC_ALL= "$1"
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

# wait_joined TEXT: until the pane shows TEXT, lines the terminal wrapped joined again.
wait_joined() {
  local tries=100
  while (( tries-- > 0 )); do
    screen_text -J | grep -qF -- "$1" && return 0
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

# check_given_back WHAT STATUS: the program ended with STATUS and left the terminal as the shell
# had it: normal screen, cursor shown, the tty modes of $WORK/before, default attributes.
check_given_back() {
  local what="$1" status="$2"
  check "$what: exit status $status" wait_for "status=$status" 1
  check "$what: normal screen" test "$(pane_flag alternate_on)" = 0
  check "$what: cursor visible ($(pane_flag cursor_flag))" test "$(pane_flag cursor_flag)" = 1
  check "$what: tty modes restored" cmp -s "$WORK/before" "$WORK/after"
  # What the shell writes afterwards is in the default colours.
  check "$what: attributes reset" test -z "$(screen_text -e | grep -F 'status=' | grep -F $'\e[')"
}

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

# ---- Helpers for the kelmar_*_e2e.sh scripts: the whole program in a pane ----------------------

# The VGA palette as xterm-256 indexes, PC colours 0 to 15.
VGA=(16 19 34 37 124 127 130 248 240 63 83 87 203 207 227 231)

# vga_look ATTR: the style_at answer for a PC attribute on the colour set, e.g. 4F -> 231/124.
vga_look() { echo "${VGA[$((16#$1 & 15))]}/${VGA[$(((16#$1 >> 4) & 7))]}"; }

# start_kelmar [NAME=VALUE...]: KELMAR ($KELMAR) in $WORK/play, its own fresh directory, with
# the given environment and the arguments in KELMAR_ARGS. The pane's shell records the tty
# modes before and after and the exit
# status, as the signal checks do.
start_kelmar() {
  KELMAR="$(realpath "$KELMAR")"
  mkdir -p "$WORK/play"
  start_pane "cd $WORK/play && stty -a > $WORK/before; env $* $KELMAR ${KELMAR_ARGS:-}; echo status=\$?; stty -a > $WORK/after; echo done; exec sleep 60"
}

# to_main_screen: past the title box (any key) and the File menu it opens on (Esc).
to_main_screen() {
  wait_for "THE GAME OF LIFE" 200 || { fail "title box not shown"; return 1; }
  tm send-keys x
  wait_for "Load file" || { fail "File menu not opened after the title box"; return 1; }
  tm send-keys Escape
  wait_gone "Load file" || { fail "Esc did not close the File menu"; return 1; }
}

# past_title_box: after `kelmar FILE`, the title box, then after any key the main screen with the
# pattern: no File menu in between.
past_title_box() {
  wait_for "THE GAME OF LIFE" 200 || { fail "title box not shown"; return 1; }
  tm send-keys x
  wait_gone "THE GAME OF LIFE" || { fail "a key did not close the title box"; return 1; }
  sleep 0.2  # the File menu, were it to open, would be drawn by now
  if screen_text | grep -qF "Load file"; then
    fail "the File menu opened after the title box"
    return 1
  fi
}

# need DESCRIPTION COMMAND...: a check that the rest of the script builds on; when it fails
# the script stops there instead of piling up failures that only repeat it.
need() {
  local what="$1"
  shift
  "$@" && return 0
  fail "$what"
  finish
}

# line_text N: line N of the pane as text.
line_text() { screen_text | sed -n "${1}p"; }

# wait_line N TEXT [STEPS]: until line N shows TEXT (fixed string).
wait_line() {
  local tries="${3:-100}"
  while (( tries-- > 0 )); do
    line_text "$1" | grep -qF -- "$2" && return 0
    sleep 0.05
  done
  return 1
}

# char_count TEXT: characters in TEXT, whatever the locale the script runs in.
char_count() { perl -CA -e 'print length $ARGV[0]' "$1"; }

# text_at LINE COLUMN [LENGTH]: what the pane shows from that cell on (one cell by default).
text_at() {
  line_text "$1" | perl -CS -e 'my $line = <STDIN> // ""; chomp $line; print substr($line, $ARGV[0] - 1, $ARGV[1]) // ""' "$2" "${3:-1}"
}

# wait_text_at LINE COLUMN TEXT [STEPS]: until TEXT stands at that position.
wait_text_at() {
  local tries="${4:-100}"
  local length
  length="$(char_count "$3")"
  while (( tries-- > 0 )); do
    [[ "$(text_at "$1" "$2" "$length")" == "$3" ]] && return 0
    sleep 0.05
  done
  return 1
}

# wait_for_file PATH [STEPS]: until PATH exists and is not empty.
wait_for_file() {
  local tries="${2:-200}"
  while (( tries-- > 0 )); do
    [[ -s "$1" ]] && return 0
    sleep 0.05
  done
  return 1
}

# steady LINE COLUMN TEXT: TEXT stands there through a whole blink period (one second).
steady() {
  local samples=20 length
  length="$(char_count "$3")"
  while (( samples-- > 0 )); do
    [[ "$(text_at "$1" "$2" "$length")" == "$3" ]] || return 1
    sleep 0.05
  done
}

# style_at LINE COLUMN: the look of one cell as capture-pane -e shows it: "FG/BG" (xterm-256
# indexes, "d" for the terminal's default, "aNN" for an ANSI colour code) followed by the
# attributes in force (blink, bold, reverse, underline).
style_at() {
  screen_text -e -N | perl -e '
    binmode STDIN, ":encoding(UTF-8)";
    my ($want_line, $want_col) = @ARGV;
    my ($fg, $bg, %flag) = ("d", "d");
    my $line = 0;
    while (my $text = <STDIN>) {
      $line++;
      chomp $text;
      my $col = 0;
      while ($text =~ /\G(?:\e\[([0-9;:]*)m|(.))/gs) {
        if (defined $1) {
          my @p = split /[;:]/, ($1 eq "" ? "0" : $1);
          while (@p) {
            my $c = shift @p;
            if ($c == 0) { ($fg, $bg, %flag) = ("d", "d") }
            elsif ($c == 38 || $c == 48) { shift @p; my $n = shift @p; if ($c == 38) { $fg = $n } else { $bg = $n } }
            elsif ($c == 39) { $fg = "d" } elsif ($c == 49) { $bg = "d" }
            elsif (($c >= 30 && $c <= 37) || ($c >= 90 && $c <= 97)) { $fg = "a$c" }
            elsif (($c >= 40 && $c <= 47) || ($c >= 100 && $c <= 107)) { $bg = "a$c" }
            elsif ($c == 1) { $flag{bold} = 1 } elsif ($c == 2) { $flag{dim} = 1 }
            elsif ($c == 4) { $flag{underline} = 1 } elsif ($c == 5) { $flag{blink} = 1 }
            elsif ($c == 7) { $flag{reverse} = 1 }
            elsif ($c == 22) { delete @flag{qw(bold dim)} } elsif ($c == 24) { delete $flag{underline} }
            elsif ($c == 25) { delete $flag{blink} } elsif ($c == 27) { delete $flag{reverse} }
          }
          next;
        }
        $col++;
        if ($line == $want_line && $col == $want_col) {
          print join(" ", "$fg/$bg", sort keys %flag), "\n";
          exit 0;
        }
      }
      last if $line == $want_line;
    }
    print "d/d\n";  # past the end of the text: the default look
  ' "$1" "$2"
}

# wait_style LINE COLUMN LOOK [STEPS]: until the cell's look is LOOK (as style_at prints it).
wait_style() {
  local tries="${4:-100}"
  while (( tries-- > 0 )); do
    [[ "$(style_at "$1" "$2")" == "$3" ]] && return 0
    sleep 0.05
  done
  return 1
}

# check_style DESCRIPTION LINE COLUMN LOOK: a check that names what it saw when it fails.
check_style() {
  wait_style "$2" "$3" "$4" 40 || fail "$1: line $2 column $3 looks '$(style_at "$2" "$3")', expected '$4'"
}

# type_text LINE ANCHOR TEXT: type TEXT into a field one key at a time, waiting after each key
# until line LINE shows ANCHOR followed by what has been typed so far (see press). TEXT holds
# letters, digits and punctuation that tmux takes as key names of their own (no spaces, no ';').
type_text() {
  local line="$1" anchor="$2" text="$3" i
  for (( i = 0; i < ${#text}; i++ )); do
    press "${text:i:1}" wait_line "$line" "$anchor${text:0:i+1}" 30 ||
      { fail "typing '$text': '${text:0:i+1}' not shown"; return 1; }
  done
}

# press KEY COMMAND...: send KEY until COMMAND (a wait_* with a short count of steps) holds.
# Edit mode and the dialogs throw away keys that arrive while the last key is still being carried
# out (unless they came in one write with it); sending it again is what a user would do.
# Only for keys whose effect COMMAND sees, so that a key is never sent once it has worked.
press() {
  local key="$1" tries=3
  shift
  while (( tries-- > 0 )); do
    tm send-keys "$key"
    "$@" && return 0
  done
  return 1
}

# quit_kelmar: Quit, Yes from the main screen; the pane's shell then reports the exit status.
quit_kelmar() {
  tm send-keys q
  wait_for "Yes" || { fail "Quit menu not opened"; return 1; }
  tm send-keys y
  wait_for "done" 200 || fail "the shell did not get the terminal back"
}
