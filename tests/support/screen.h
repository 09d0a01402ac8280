// Reads the page the way the user sees it: text lines as UTF-8 and attribute maps.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

// Line `line` (from 1), columns first..last, as UTF-8 glyphs of code page 437.
std::string ScreenText(int line, int first = 1, int last = 80);
std::vector<std::string> ScreenLines(int firstLine, int lastLine);

std::uint8_t CharAt(int column, int line);
std::uint8_t AttrAt(int column, int line);
// Attributes of line `line`, columns first..last.
std::vector<std::uint8_t> AttrRow(int line, int first, int last);
// True when every cell of line `line`, columns first..last, has attribute `attr`.
bool AllAttr(int line, int first, int last, std::uint8_t attr);

}  // namespace testing_support
