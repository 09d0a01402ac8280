// Owning the terminal: raw mode and the alternate screen on the way in, and the way back out
// from every exit path (return, exit(), a kill, a hang-up, a crash).
#pragma once

#include <string_view>

namespace platform::terminal {

// Puts the terminal under curses in raw mode (Ctrl+C, Ctrl+Z, Ctrl+S, Ctrl+Q arrive as bytes)
// and installs the handlers. Returns false, with a message on stderr and the terminal untouched,
// when there is no usable terminal: none at all, an unknown type, or one that cannot move its
// cursor (TERM=dumb). With `mouse`, and KELMAR_MOUSE not 0, the terminal reports the mouse too
// while it is ours.
bool TakeTerminal(bool mouse = false);

// Mouse reports on while the terminal is ours, or off (`off` set) for a while, as while the
// too-small notice shows: nothing can be pointed at there, and the terminal's own selection may.
// Does nothing without the mouse. Called by the backend at each present.
void HoldMouseReports(bool off);

// Does the terminal report the mouse while it is ours (TakeTerminal's choice)?
bool MouseReportsWanted();

// The terminal as it was before TakeTerminal. Safe to call twice.
void GiveBackTerminal();

// Shows `title` (escaped) as the window's title while the terminal is ours, where the terminal
// takes xterm's title controls; the window's own title comes back whenever we let go.
void SetWindowTitle(std::string_view title);

// Around a child program: the terminal in its normal state, and back under curses.
void LendTerminal();
void RetakeTerminal();

// Called at every present: carries out a SIGTSTP sent from outside (the terminal given back,
// the process stopped, the terminal taken again once continued) and, after a SIGCONT, puts
// back the modes the shell changed while we were stopped. True when the terminal was taken
// again: everything must be sent anew. Nothing happens while a child program has the terminal.
bool SettleStopAndContinue();

// Has a SIGTSTP from outside come, to be carried out at the next SettleStopAndContinue? The
// backend first clears the way (the rest of a paste read and dropped).
bool StopWaiting();

// The read end of the self-pipe the signal handlers write to, for poll().
int WakeDescriptor();
// Drains the self-pipe; true if the terminal was resized since the last call.
bool TakeResize();

// Terminal colours as terminfo counts them (0 without colour), before the terminal is taken too.
int TerminalColours();

}  // namespace platform::terminal
