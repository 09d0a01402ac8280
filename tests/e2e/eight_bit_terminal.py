#!/usr/bin/env python3
"""An 8-bit terminal on a UTF-8 one: runs a command on a pty of its own, the window's size, and
shows its output read as ISO-8859-1, as luit does; the keys go through unchanged. Every byte the
command writes is also kept in RAW_LOG, for the checks that read them.

usage: eight_bit_terminal.py RAW_LOG COMMAND [ARG...]; exits with the command's status.
"""
import fcntl
import os
import pty
import select
import sys
import termios
import tty


def main():
    log_path, command = sys.argv[1], sys.argv[2:]
    size = fcntl.ioctl(sys.stdin.fileno(), termios.TIOCGWINSZ, b"\0" * 8)
    pid, master = pty.fork()
    if pid == 0:
        fcntl.ioctl(sys.stdin.fileno(), termios.TIOCSWINSZ, size)
        os.execvp(command[0], command)
    saved = termios.tcgetattr(sys.stdin.fileno())
    tty.setraw(sys.stdin.fileno())
    try:
        with open(log_path, "wb", buffering=0) as log:
            relay(master, log)
    finally:
        termios.tcsetattr(sys.stdin.fileno(), termios.TCSANOW, saved)
    _, status = os.waitpid(pid, 0)
    sys.exit(os.waitstatus_to_exitcode(status))


def relay(master, log):
    keyboard = sys.stdin.fileno()
    while True:
        ready, _, _ = select.select([master, keyboard], [], [])
        if keyboard in ready:
            keys = os.read(keyboard, 4096)
            if keys:
                os.write(master, keys)
        if master in ready:
            try:
                output = os.read(master, 65536)
            except OSError:  # the command has ended and closed its side
                return
            if not output:
                return
            log.write(output)
            sys.stdout.buffer.write(output.decode("latin-1").encode("utf-8"))
            sys.stdout.buffer.flush()


if __name__ == "__main__":
    main()
