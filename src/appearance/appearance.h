// Appearance: the colour-name tables, the colour-set screen and the colour and character pickers.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace appearance {

// One text colour as the user reads it, and the attribute that shows it on this display.
struct ColourName {
  std::string_view Name;  // begins with the colour's hexadecimal digit and a blank
  std::uint8_t Attr;      // what LiveAttr or DeadAttr becomes when this colour is chosen
};
using ColourNameTable = std::array<ColourName, 16>;

// A colour adapter with the colour attribute set.
inline constexpr ColourNameTable ColourNamesColour{{
    {"0 BLACK (Background only)", 0x70},
    {"1 BLUE", 0x01},
    {"2 GREEN", 0x02},
    {"3 CYAN", 0x03},
    {"4 RED", 0x04},
    {"5 MAGENTA", 0x05},
    {"6 BROWN", 0x06},
    {"7 LIGHT GREY", 0x07},
    {"8 DARK GREY", 0x08},
    {"9 LIGHT BLUE", 0x09},
    {"A LIGHT GREEN", 0x0A},
    {"B LIGHT CYAN", 0x0B},
    {"C LIGHT RED", 0x0C},
    {"D LIGHT MAGENTA", 0x0D},
    {"E YELLOW", 0x0E},
    {"F WHITE", 0x0F},
}};

// A colour adapter with the monochrome set: only light grey and white exist.
inline constexpr ColourNameTable ColourNamesMono{{
    {"0 BLACK (Background only)", 0x70},
    {"1 Not used", 0x07},
    {"2 Not used", 0x07},
    {"3 Not used", 0x07},
    {"4 Not used", 0x07},
    {"5 Not used", 0x07},
    {"6 Not used", 0x07},
    {"7 LIGHT GREY", 0x07},
    {"8 Not used", 0x07},
    {"9 Not used", 0x0F},
    {"A Not used", 0x0F},
    {"B Not used", 0x0F},
    {"C Not used", 0x0F},
    {"D Not used", 0x0F},
    {"E Not used", 0x0F},
    {"F WHITE", 0x0F},
}};

// A monochrome adapter, where 01h underlines and 09h underlines brightly.
inline constexpr ColourNameTable ColourNamesMonoAdapter{{
    {"0 BLACK (Background only)", 0x70},
    {"1 UNDERLINE", 0x01},
    {"2 Undefined", 0x07},
    {"3 Undefined", 0x07},
    {"4 Undefined", 0x07},
    {"5 Undefined", 0x07},
    {"6 Undefined", 0x07},
    {"7 LIGHT GREY", 0x07},
    {"8 Undefined", 0x07},
    {"9 LIGHT UNDERLINE", 0x09},
    {"A Undefined", 0x0F},
    {"B Undefined", 0x0F},
    {"C Undefined", 0x0F},
    {"D Undefined", 0x0F},
    {"E Undefined", 0x0F},
    {"F WHITE", 0x0F},
}};

struct AppearanceState {
  // The table that fits the display in use; refreshed at every use, so it follows MonoMode.
  ColourNameTable ColourNamesInUse{};
};
inline constinit AppearanceState Appearance{};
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
