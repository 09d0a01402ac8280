// The way out to the terminal. Curses writes into a pipe of ours instead of the terminal; what
// it wrote, and our own sequences after it, wait in one queue in their order, and the queue goes
// to the terminal through a descriptor of our own that never blocks, as fast as the terminal
// takes it. So a slow link never stalls the program, and nothing waits in the kernel's buffer
// that we could still leave out. O_NONBLOCK stays on our own opening of the terminal: the shell
// and a child program share standard output's and never see it.
#pragma once

#include <cstdio>
#include <string_view>

namespace platform::terminal {

// Opens the pipe for curses and the terminal for our writes. Returns the stream to give newterm
// (standard output itself when the pipe cannot be had: the writes then block, as they always
// did). Called by TakeTerminal once.
std::FILE* OpenOutput();

// Moves what curses has written into the queue. Answers how many bytes came. Called after each
// present, and before our own bytes are queued, so that the order holds.
std::size_t CollectCursesOutput();

// Queues `bytes` behind everything curses wrote so far and writes what the terminal takes.
void SendBytes(std::string_view bytes);

// Writes as much of the queue as the terminal takes now, without waiting.
void WriteQueued();

// Bytes wait for the terminal to take them.
bool OutputWaiting();

// The descriptor to watch for POLLOUT while OutputWaiting.
int OutputDescriptor();

// Everything queued (and all curses wrote) goes out, waiting as long as the terminal needs:
// before the terminal is lent, stopped on or given back. A terminal gone drops the rest.
void DrainOutput();

}  // namespace platform::terminal
