#!/usr/bin/env bash
# Keys through a real tmux reach the program as PC keys: each key the key-test program reads is
# logged as "NNN K code" or "NNN X scan", with "shift" and "scroll" for the shift flags.
source "$(dirname "$0")/terminal_lib.sh"
need_keytest

start_pane "stty -a > $WORK/before; $KELMAR_KEYTEST; echo exit=\$?; stty -a > $WORK/after; echo done; exec sleep 60"
wait_for "KELMAR key test" || fail "key test did not start"

count=0
# expect LOG-LINE SEND-KEYS-ARGS...: the keys make the next numbered log line.
expect() {
  local want="$1"
  shift
  count=$((count + 1))
  tm send-keys "$@"
  local line
  line="$(printf '%03d %s' "$count" "$want")"
  wait_for "$line" 40 || fail "keys '$*' should log '$line'"
  # Nothing extra may follow (a leaked byte of a sequence would).
  sleep 0.1
  screen_text | grep -qF "$(printf '%03d ' $((count + 1)))" && fail "keys '$*' logged more than one key"
}

expect "K 61" a
expect "K 0D" Enter
expect "K 1B" Escape
expect "K 08" BSpace
expect "K 09" Tab
expect "K 20" Space
expect "K 03" C-c  # raw mode: Ctrl+C is a key, not a signal
expect "K 1A" C-z
expect "X 48" Up
expect "X 50" Down
expect "X 4B" Left
expect "X 4D" Right
expect "X 4B shift" S-Left
expect "X 48 shift" S-Up
expect "X 47" Home
expect "X 4F" End
expect "X 49" PgUp
expect "X 51" PgDn
expect "X 52" IC
expect "X 53" DC
expect "X 3B" F1
expect "X 41" F7
expect "X 42" F8
expect "X 44" F10
expect "X 12" M-e
expect "X 13" M-r
expect "X 2C" M-z
expect "X 32" M-m
# Esc then a letter typed by a person is two keys; the escape timeout tells them apart.
expect "K 1B" Escape
sleep 0.1
expect "K 71" q
# Byte sequences of other terminals: Linux console F1, rxvt Shift+Up, application cursor keys,
# xterm Shift+F3, a meta-bit Alt+c.
expect "X 3B" -H 1b 5b 5b 41
expect "X 48 shift" -H 1b 5b 61
expect "X 4D" -H 1b 4f 43
expect "X 3D shift" -H 1b 5b 31 3b 32 52
expect "X 47 shift" -H 1b 5b 31 3b 32 48
expect "X 53 shift" -H 1b 5b 33 3b 32 7e
# An unknown sequence vanishes whole; the key after it still arrives.
expect "K 77" -H 1b 5b 39 39 3b 39 39 7a 77
# Ctrl+S toggles Scroll Lock without being a key itself.
tm send-keys C-s
expect "K 78 scroll" x
tm send-keys C-s
expect "K 79" y

tm send-keys C-q
wait_for "exit=0" || fail "Ctrl+Q should end the key test with status 0"
sleep 0.2
wait_for done || fail "shell did not finish"
check "normal screen is back" test "$(pane_flag alternate_on)" = 0
check "cursor is visible" test "$(pane_flag cursor_flag)" = 1
check "tty modes are as before" cmp -s "$WORK/before" "$WORK/after"
finish
