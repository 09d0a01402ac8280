// xterm's title controls, for a terminal whose terminfo says it takes them (XT): the window's own
// title saved on the terminal's title stack, ours shown, the saved one brought back.
#pragma once

#include <string>
#include <string_view>

#include "platform/terminal/charset.h"

namespace platform::terminal {

// Does the terminal in hand take xterm's title controls? Read while curses has the terminal.
bool TakesTitles();

// Saves the window's title (CSI 22;0t) and shows `title`, already escaped, in `set`: a
// character the set lacks becomes '?', so nothing in the title can end the sequence or act as a
// control.
std::string TitleOn(std::string_view title, Charset set);

// Brings back the title TitleOn saved.
inline constexpr char kTitleBack[] = "\x1b[23;0t";

}  // namespace platform::terminal
