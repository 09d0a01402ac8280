#!/bin/sh
# The build step that fills the play directory, run as the build runs it: it places the samples
# where the user has no file of that name, keeps what the user saved over or deleted when it runs
# again, and writes everything back only when asked to restore.
# Usage: play_files_check.sh PLAY_FILES_SCRIPT
set -eu
script=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/kelmar-play-XXXXXX")
trap 'rm -rf "$work"' EXIT
built=$work/built
play=$work/play
mkdir -p "$built" "$play"

fail() { echo "play files check: $*" >&2; exit 1; }
build() { for name in GLIDER CYCLES1 ACORN PULSAR; do echo "$name $1" > "$built/$name.LIF"; done; }
place() { cmake "$@" -P "$script" -- "$play" "$built/GLIDER.LIF" "$built/CYCLES1.LIF" \
            "$built/ACORN.LIF" "$built/PULSAR.LIF" >/dev/null; }
holds() { [ -f "$play/$1" ] && [ "$(cat "$play/$1")" = "$2" ] || fail "$1 should hold '$2'"; }
absent() { [ ! -e "$play/$1" ] || fail "$1 should not be there"; }

# A pattern of the user's own under a sample's name, in lower case as another program saves it,
# and a sample an older build left without a record.
echo "user's pulsar" > "$play/pulsar.lif"
echo "old glider" > "$play/GLIDER.LIF"
build 1
place
holds CYCLES1.LIF "CYCLES1 1"
holds ACORN.LIF "ACORN 1"
holds GLIDER.LIF "old glider"
holds pulsar.lif "user's pulsar"
absent PULSAR.LIF

# The user saves over one sample and deletes two; a later build runs the step again.
echo "user's cycles" > "$play/CYCLES1.LIF"
rm "$play/ACORN.LIF" "$play/GLIDER.LIF"
build 2
place
holds CYCLES1.LIF "user's cycles"
absent ACORN.LIF
absent GLIDER.LIF
holds pulsar.lif "user's pulsar"

# `make samples`: every file back as built, over the user's.
place -DRESTORE=ON
for name in GLIDER CYCLES1 ACORN; do holds $name.LIF "$name 2"; done
holds pulsar.lif "PULSAR 2"
absent PULSAR.LIF

# A play directory removed altogether is filled afresh.
rm -rf "$play"
place
for name in GLIDER CYCLES1 ACORN PULSAR; do holds $name.LIF "$name 2"; done
echo "play files check: ok"
