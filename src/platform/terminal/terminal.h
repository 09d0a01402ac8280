// The real terminal as the PC's screen, keyboard, clock and speaker (ncursesw).
#pragma once

namespace platform::terminal {

// Takes the terminal (alternate screen, raw mode, no echo, hidden cursor), installs the backend and
// the signal handlers, runs `program`, gives the terminal back exactly as it was, returns the exit
// code. With `mouse` the terminal reports the mouse as well (unless KELMAR_MOUSE=0). Called by
// main() only.
int RunWithTerminal(int (*program)(), bool mouse = false);

}  // namespace platform::terminal
