// The terminal window's title, where the terminal has one that the program can set and give back.
#pragma once

#include <string_view>

namespace platform {

// Shows `title` as the window's title while KELMAR has the terminal; the title the window had
// comes back whenever KELMAR lets go of it. `title` is outside text (a pattern's name): it is
// escaped and cut to a length a title bar shows. Called by the top for the pattern named on the
// command line.
void SetWindowTitle(std::string_view title);

}  // namespace platform
