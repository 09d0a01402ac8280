// Appearance: the colour-name tables, the colour-set screen and the colour and character pickers.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace appearance {

struct ColourName {
  std::string_view Name;
  std::uint8_t Attr;
};
using ColourNameTable = std::array<ColourName, 16>;

// The table that fits the display in use; refreshed at every use.
inline ColourNameTable ColourNamesInUse{};
void RefreshColourNamesInUse();

// The " COLOUR SET USAGE " box; any key closes it.
void ShowColourSetUsage();

// The colour picker for live ('L') or dead ('D') cells. `key` is left at 13 (Enter: the colour
// was stored in LiveAttr or DeadAttr) or 27 (Esc: nothing stored).
void PickCellColour(char which, std::uint8_t& key);

// The character table over the whole screen (the caller has saved the screen), and the picker on
// it: true with the chosen code in `ch` on Enter, false with `ch` unchanged on Esc.
void ShowCharTable();
bool PickCellChar(std::uint8_t& ch);

}  // namespace appearance
