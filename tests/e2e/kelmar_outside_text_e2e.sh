#!/usr/bin/env bash
# Text from outside on every way kelmar and lifconv have to standard error (an argument, a
# pattern file's name and rule, the start directory in the exit report, TERM, the library's
# place from XDG_DATA_HOME or HOME, lifconv's file names): each byte a terminal could obey is
# shown as \xNN, byte for byte as expected, and a terminal shown the messages neither takes a
# clipboard write nor a new window title from them.
source "$(dirname "$0")/terminal_lib.sh"
KELMAR="$(realpath "${1:?usage: kelmar_outside_text_e2e.sh path-to-kelmar}")"
LIFCONV="$(dirname "$KELMAR")/lifconv"
WORK="$(cd "$WORK" && pwd -P)"

# An OSC 52 clipboard write of "rm -rf ~", a retitle, a CSI, the C1 CSI raw and as UTF-8, CSI
# overlong in three and two bytes, a stray continuation byte, a surrogate, a code point beyond
# U+10FFFF, DEL; then é and █, which print as they are.
H="$(printf '\033]52;c;cm0gLXJmIH4K\007\033]2;pwned\007\033[2J\233\302\233\340\200\233\300\233\200\355\240\200\364\220\200\200\177\303\251\342\226\210')"
E='\x1B]52;c;cm0gLXJmIH4K\x07\x1B]2;pwned\x07\x1B[2J\x9B\xC2\x9B\xE0\x80\x9B\xC0\x9B\x80\xED\xA0\x80\xF4\x90\x80\x80\x7F'"$(printf '\303\251\342\226\210')"

# harmless FILE: strict UTF-8 with no control character but line ends, and no C1 one.
harmless() {
  perl -MEncode -e 'local $/; my $bytes = <STDIN>;
    my $text = eval { decode("UTF-8", $bytes, Encode::FB_CROAK) };
    exit(defined $text && $text !~ /[\x00-\x09\x0B-\x1F\x7F-\x9F]/ ? 0 : 1)' < "$1"
}

# said WHAT FILE STATUS GOT LINE: the program ended with STATUS (GOT is what it ended with) and
# the first line of FILE is LINE, byte for byte.
said() {
  local what="$1" file="$2" status="$3" got="$4" line="$5"
  check "$what: exit status $status (got $got)" test "$got" = "$status"
  if ! cmp -s <(head -n 1 "$file") <(printf '%s\n' "$line"); then
    fail "$what: the message differs; expected, then got:"
    printf '%s\n' "$line" | od -An -c
    head -n 1 "$file" | od -An -c
  fi
  check "$what: nothing a terminal would obey" harmless "$file"
}

cd "$WORK" || exit 1
printf 'x = 1, y = 1, rule = B36/S23%s\no!\n' "$H" > rule.rle
printf 'x = 3, y = 3\nbo$2bo$3o!\n' > glider.rle
printf 'x' > blocker
mkdir -p "$H" prefix/bin prefix/share/kelmar
# An installed copy needs no more than its own share/kelmar beside its bin/ for --library.
cp "$KELMAR" prefix/bin/kelmar

"$KELMAR" "-$H" </dev/null >/dev/null 2>err
said "unknown argument" err 2 $? "kelmar: unknown argument '-$E'"
"$KELMAR" "$H.rle" </dev/null >/dev/null 2>err
said "kelmar FILE, a missing file" err 1 $? "kelmar: $E.rle: file not found"
"$KELMAR" rule.rle </dev/null >/dev/null 2>err
said "kelmar FILE, its rule" err 1 $? \
  "kelmar: rule.rle: line 1, column 15: rule B36/S23$E has cells KELMAR cannot read: it reads two-state rules and LifeHistory"
env -u HOME "XDG_DATA_HOME=$WORK/blocker/$H" prefix/bin/kelmar --library </dev/null 2>err
said "--library from XDG_DATA_HOME" err 1 $? \
  "kelmar: cannot make $WORK/blocker/$E/kelmar: Not a directory"
env -u XDG_DATA_HOME "HOME=$WORK/blocker/$H" prefix/bin/kelmar --library </dev/null 2>err
said "--library from HOME" err 1 $? \
  "kelmar: cannot make $WORK/blocker/$E/.local/share/kelmar: Not a directory"

"$LIFCONV" "$H.rle" out.rle 2>err
said "lifconv, an input that is not there" err 1 $? \
  "lifconv: cannot read $E.rle: No such file or directory"
"$LIFCONV" "-$H" glider.rle out.rle 2>err
said "lifconv, an unknown option" err 2 $? "lifconv: unknown option '-$E'"
"$LIFCONV" rule.rle out.rle 2>err
said "lifconv, the rule" err 1 $? \
  "lifconv: rule.rle:1:15: rule B36/S23$E has cells KELMAR cannot read: it reads two-state rules and LifeHistory"
"$LIFCONV" glider.rle "$H/long name.LIF" 2>err
said "lifconv, an output name it refuses" err 1 $? "lifconv: $E/long name.LIF: KELMAR lists only 8.3 names (1 to 8 characters, then .LIF; no control characters, no leading blank, none of \"*+,./:;<=>?[\\]|); --force writes it as LONG NAM.LIF"
"$LIFCONV" --force glider.rle "$H/long name.LIF" >err 2>/dev/null
said "lifconv, the name it wrote (standard output)" err 0 $? "$E/LONG NAM.LIF"

# In a terminal: the pane's shell waits for $WORK/go, so that tmux keeps OSC 52 writes as paste
# buffers from the start, then runs KELMAR with stderr in a file and shows that file on the
# terminal as the user would see it.
printf '%s' "$H" > hostile
cat > pane.sh <<'EOF'
W="$1" K="$2" H="$(cat "$1/hostile")"
while [ ! -e "$W/go" ]; do sleep 0.05; done
case "$3" in
  term) TERM="$H" "$K" 2>"$W/term.err" ;;
  exit) cd "$W/$H" && "$K" 2>"$W/exit.err" ;;
esac
echo status=$?
cat "$W/$3.err"
echo done
exec sleep 60
EOF
in_pane() {  # in_pane CASE
  rm -f go
  start_pane "bash $WORK/pane.sh $WORK $KELMAR $1"
  tm set -g set-clipboard on
  touch go
}
untouched() {  # untouched WHAT: no paste buffer made and the pane's title not taken
  check "$1: no clipboard write reached the terminal" test -z "$(tm list-buffers)"
  check "$1: the window title kept" test "$(pane_flag pane_title)" != pwned
}

in_pane term
need "TERM refused" wait_for "done" 200
said "TERM" term.err 1 "$(screen_text | sed -n 's/^status=//p')" \
  "KELMAR cannot drive this terminal (TERM=$E): terminfo has no entry for it."
untouched "TERM"

in_pane exit
need "main screen in the hostile directory" to_main_screen
rm -r -- "$H"
quit_kelmar
said "the exit report" exit.err 3 "$(screen_text | sed -n 's/^status=//p')" \
  "KELMAR: cannot return to $WORK/$E"
untouched "the exit report"
finish
