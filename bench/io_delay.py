#!/usr/bin/env python3
"""The time from a key reaching the program to a text leaving it, as the terminal's side sees it,
read from script(1)'s logs (-m advanced -T TIMING -I INPUT -O OUTPUT): no tmux delivery and no
look at the pane in it, so that it compares with what a program times of itself.

Usage: io_delay.py TIMING INPUT OUTPUT INPUT_FROM OUTPUT_FROM TEXT...
INPUT_FROM and OUTPUT_FROM are the two logs' sizes in bytes just before the key was sent; prints
the milliseconds from the first input after INPUT_FROM to the write that completes the first
appearance after OUTPUT_FROM of the first TEXT that appears, or nothing when none does."""
import sys


def header_size(data):
    # Each log starts with script's own "Script started ..." line, which no timing entry counts.
    return data.index(b"\n") + 1


def main():
    timing, input_log, output_log = sys.argv[1:4]
    input_from, output_from = int(sys.argv[4]), int(sys.argv[5])
    inputs = open(input_log, "rb").read()
    output = open(output_log, "rb").read()
    key_at, output_at = header_size(inputs), header_size(output)
    ends = []
    for text in (argument.encode() for argument in sys.argv[6:]):
        found = output.find(text, max(output_from, output_at))
        if found >= 0:
            ends.append(found + len(text) - output_at)
    if not ends:
        return
    text_end = min(ends)
    key_end = input_from - key_at + 1
    now, read, written, key_time = 0.0, 0, 0, None
    for line in open(timing):
        kind, delay, size = line.split(" ", 2)
        if kind not in ("I", "O"):
            continue
        now += float(delay)
        if kind == "I":
            read += int(size)
            if key_time is None and read >= key_end:
                key_time = now
        else:
            written += int(size)
            if written >= text_end:
                if key_time is not None:
                    print(f"{(now - key_time) * 1000:.3f}")
                return


main()
