#!/usr/bin/env bash
# An installed KELMAR from any directory: the build installed into a temporary prefix, then
# started in an empty directory of a fresh home. About runs the installed viewer (no "not
# found") unless the directory holds another program of the viewer's name, which never runs
# (the not-found box instead), and `kelmar --library` starts in the user's copy of the library, which File → Load
# lists; a file of the user's there is never replaced, and the installed tree stays as it was.
source "$(dirname "$0")/terminal_lib.sh"
KELMAR="${1:?usage: kelmar_installed_e2e.sh path-to-kelmar}"
BUILD="$(dirname "$(realpath "$KELMAR")")"
PREFIX="$WORK/prefix"
cmake --install "$BUILD" --prefix "$PREFIX" >/dev/null || { echo "FAIL: install"; exit 1; }
KELMAR="$PREFIX/bin/kelmar"
HOME_DIR="$WORK/home"
mkdir -p "$HOME_DIR/.local/share/kelmar" "$WORK/play"
printf 'mine' > "$HOME_DIR/.local/share/kelmar/gosper.lif"  # the user's own, under a library name
chmod -R a-w "$PREFIX"
trap 'chmod -R u+w "$PREFIX"; cleanup' EXIT  # so that the temporary tree can go, whatever fails
installed_before="$(cd "$PREFIX" && find . -type f | sort | xargs md5sum)"

menu() {  # menu LETTER TEXT: open a menu from the main screen and wait for one of its items
  press "$1" wait_for "$2" 30 || fail "menu $1 did not open"
}

# About from an empty directory: the installed viewer, not the not-found box.
start_kelmar "HOME=$HOME_DIR" XDG_DATA_HOME=
need "main screen" to_main_screen
menu l "About LIFE..."
press a wait_for "KELMAR - THE GAME OF LIFE" 100 || fail "About did not run the installed viewer"
check "no not-found box" wait_gone "not found" 1
tm send-keys Escape
check "Life menu back after the viewer" wait_for "About LIFE..." 100
# An Esc sent while the terminal is being taken back may go with the keys typed meanwhile:
# sent again if need be, and then a pause, so that it cannot meet the q of Quit as Alt+Q.
press Escape wait_gone "About LIFE..." 30 || fail "Life menu not closed"
sleep 0.2

# Another program named KELMARVW.COM here: never run, not even in place of the installed viewer.
printf '#!/bin/sh\necho ran > "%s"\n' "$WORK/foreign-ran" > "$WORK/play/KELMARVW.COM"
chmod +x "$WORK/play/KELMARVW.COM"
menu l "About LIFE..."
press a wait_for "Document file KELMARVW.COM not found" 30 || fail "About ran another viewer"
check "the other program did not run" test ! -e "$WORK/foreign-ran"
press x wait_gone "not found" 30
press Escape wait_gone "About LIFE..." 30 || fail "Life menu not closed"
rm "$WORK/play/KELMARVW.COM"
sleep 0.2
quit_kelmar
check_given_back "About from an empty directory" 0

# --library: Load lists the library in the user's copy, made on first use.
KELMAR_ARGS=--library start_kelmar "HOME=$HOME_DIR" XDG_DATA_HOME=
need "main screen with --library" to_main_screen
menu f "Load file"
press l wait_for "PULSAR" 30 || fail "Load does not list the library"
for name in GOSPER LIBGLIDR GLIDER STILLIFE QUEENBEE; do
  check "$name listed" wait_for "$name" 1
done
tm send-keys Escape
wait_gone "PULSAR" 30
quit_kelmar
check_given_back "--library" 0
LIBRARY="$HOME_DIR/.local/share/kelmar"
check "the user's file kept" test "$(cat "$LIBRARY/gosper.lif")" = "mine"
check "no second GOSPER beside it" test ! -e "$LIBRARY/GOSPER.LIF"
check "the library copied" test -s "$LIBRARY/PULSAR.LIF" -a -s "$LIBRARY/GLIDER.LIF"
check "no viewer copied" test ! -e "$LIBRARY/KELMARVW.COM"

# A pattern deleted from the copy stays deleted; XDG_DATA_HOME is followed.
rm "$LIBRARY/PULSAR.LIF"
HOME="$HOME_DIR" XDG_DATA_HOME= "$KELMAR" --library </dev/null >/dev/null 2>&1
check "a deleted pattern is not brought back" test ! -e "$LIBRARY/PULSAR.LIF"
# Nor after a run that could not write a byte (ulimit -f 0).
(ulimit -f 0; HOME="$HOME_DIR" XDG_DATA_HOME= "$KELMAR" --library </dev/null >/dev/null 2>&1)
HOME="$HOME_DIR" XDG_DATA_HOME= "$KELMAR" --library </dev/null >/dev/null 2>&1
check "nor after a run under a file-size limit" test ! -e "$LIBRARY/PULSAR.LIF"
HOME="$HOME_DIR" XDG_DATA_HOME="$WORK/data" "$KELMAR" --library </dev/null >/dev/null 2>&1
check "XDG_DATA_HOME/kelmar made" test -s "$WORK/data/kelmar/GOSPER.LIF"
check "the installed tree unchanged" \
  test "$(cd "$PREFIX" && find . -type f | sort | xargs md5sum)" = "$installed_before"
finish
