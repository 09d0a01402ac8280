// Reads the page the way the user sees it: text lines as UTF-8 and attribute maps.
#pragma once

#include <cstdint>
#include <initializer_list>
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

// The letters an attribute picture draws with: {'b', 0x17} reads "b is the bar's 17h".
struct AttrLetter {
  char letter;
  std::uint8_t attr;
};
using AttrLegend = std::initializer_list<AttrLetter>;

// Attributes of line `line`, columns first..last, one letter a cell by `legend` ('?' for an
// attribute it lacks), so a check reads like the screen: "bbHHHHbb".
std::string AttrText(int line, int first, int last, AttrLegend legend);

}  // namespace testing_support
