// The real terminal as the PC's screen, keyboard, clock and speaker (ncursesw).
#pragma once

#include "platform/video.h"

namespace platform::terminal {

// What the terminal offers, asked before it is taken and without writing to it: the adapter
// KELMAR will behave as (KELMAR_ADAPTER, NO_COLOR, the terminal's colours) and the terminal's
// lines (0 when standard output is no terminal). Called by main() for `kelmar FILE`.
struct Offer {
  Adapter adapter = Adapter::Vga;
  int screenLines = 0;
};
Offer LookBeforeTaking();

// Takes the terminal (alternate screen, raw mode, no echo, hidden cursor), installs the backend and
// the signal handlers, runs `program`, gives the terminal back exactly as it was, returns the exit
// code. With `mouse` the terminal reports the mouse as well (unless KELMAR_MOUSE=0). Called by
// main() only.
int RunWithTerminal(int (*program)(), bool mouse = false);

}  // namespace platform::terminal
