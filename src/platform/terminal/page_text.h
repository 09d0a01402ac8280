// The page's text on the terminal's normal screen, outside curses: what a child program starts
// below (the shell's greeting), as a PC leaves its screen to the programs it runs.
#pragma once

#include "platform/terminal/cell_look.h"

namespace platform::terminal {

// Clears the normal screen and writes the page from its top-left corner up to the console
// cursor, in the looks of `mode` (the start-up attribute in the terminal's own colours), then
// leaves the terminal's attributes reset and its cursor where the console's is. For use once
// curses has let go of the terminal.
void WritePageText(ColourMode mode);

}  // namespace platform::terminal
