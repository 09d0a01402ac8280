// How a PC attribute byte looks on the terminal at hand: colours and terminal attributes.
#pragma once

#include <cstdint>

namespace platform::terminal {

enum class ColourMode : std::uint8_t {
  Colour256,  // the VGA palette as xterm-256 indexes, whatever the user's theme
  Colour16,   // ANSI colours, the bright half as colours 8..15
  Colour8,    // ANSI colours, the bright half as bold
  Mono,       // an MDA: normal, bold, underline, reverse, blank; no colour at all
};

// The mode for a terminal with `colours` colours on which the program may or may not use colour.
ColourMode ChooseColourMode(int colours, bool monoAdapter);

struct CellLook {
  short foreground = -1;  // terminal colour index; -1 in Mono (the terminal's own colours)
  short background = -1;
  bool bold = false;
  bool underline = false;
  bool reverse = false;
  bool blank = false;  // the character is not seen: draw a space

  friend bool operator==(const CellLook&, const CellLook&) = default;
};

// The look of `attr` (low nibble foreground, bits 4-6 background, bit 7 blink). `blinkOff` is the
// dark half of the blink cycle, in which a blinking cell shows its background only.
CellLook LookOf(std::uint8_t attr, ColourMode mode, bool blinkOff);

}  // namespace platform::terminal
