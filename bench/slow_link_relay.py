#!/usr/bin/env python3
"""A slow line between a program and the terminal: runs COMMAND on a pseudo-terminal of its own
and passes what it writes on to our standard output at RATE bytes a second, reading the
pseudo-terminal's master side no faster than that, so that the kernel's buffer fills and the
program's writes wait as they would on a real serial or network line. What the terminal sends
(keys, answers to queries) goes through at once, and a resize is passed on.

Usage: slow_link_relay.py RATE COMMAND [ARGUMENT...]
Ends with the program's exit status once everything it wrote has gone through."""
import fcntl
import os
import select
import signal
import sys
import termios
import time
import tty

# The line is read in small steps, so that it passes its bytes evenly, as a line does.
STEP = 0.01


def copy_size(master):
    try:
        size = fcntl.ioctl(sys.stdin.fileno(), termios.TIOCGWINSZ, b"\0" * 8)
        fcntl.ioctl(master, termios.TIOCSWINSZ, size)
    except OSError:
        pass


def write_all(fd, data):
    while data:
        data = data[os.write(fd, data):]


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    rate = float(sys.argv[1])
    master, slave = os.openpty()
    copy_size(master)
    pid = os.fork()
    if pid == 0:
        os.close(master)
        os.login_tty(slave)
        os.execvp(sys.argv[2], sys.argv[2:])
    os.close(slave)
    saved = termios.tcgetattr(0) if os.isatty(0) else None
    if saved:
        tty.setraw(0)
    signal.signal(signal.SIGWINCH, lambda *_: copy_size(master))
    credit = 0.0
    last = time.monotonic()
    burst = max(1.0, rate * STEP)
    try:
        while True:
            now = time.monotonic()
            credit = min(burst, credit + (now - last) * rate)
            last = now
            watched = [0]
            if credit >= 1:
                watched.append(master)
            try:
                ready, _, _ = select.select(watched, [], [], STEP)
            except InterruptedError:
                continue
            if 0 in ready:
                data = os.read(0, 4096)
                if not data:
                    break
                write_all(master, data)
            if master in ready:
                try:
                    data = os.read(master, int(credit))
                except OSError:  # EIO: the program and all its children are gone
                    break
                if not data:
                    break
                credit -= len(data)
                write_all(1, data)
    finally:
        if saved:
            termios.tcsetattr(0, termios.TCSAFLUSH, saved)
    _, wait_status = os.waitpid(pid, 0)
    status = os.waitstatus_to_exitcode(wait_status)
    sys.exit(status if status >= 0 else 128 - status)


if __name__ == "__main__":
    main()
