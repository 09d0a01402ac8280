#include "platform/terminal/cell_look.h"

#include <array>

#include "platform/video.h"

namespace platform::terminal {
namespace {

// The sixteen VGA colours, nearest xterm-256 entries. Indexes 16 and up are fixed by xterm, so
// a user's theme cannot turn our blue into their purple.
constexpr std::array<short, 16> kVgaIn256 = {16,  19, 34, 37, 124, 127, 130, 248,
                                             240, 63, 83, 87, 203, 207, 227, 231};

// PC colour order is blue-green-red in bits 0-2; ANSI order is red-green-blue.
constexpr std::array<short, 8> kPcToAnsi = {0, 4, 2, 6, 1, 5, 3, 7};

CellLook ColourLook(std::uint8_t attr, ColourMode mode) {
  int fore = attr & 0x0F;
  int back = (attr >> 4) & 0x07;
  CellLook look;
  switch (mode) {
    case ColourMode::Colour256:
      look.foreground = kVgaIn256[fore];
      look.background = kVgaIn256[back];
      break;
    case ColourMode::Colour16:
      look.foreground = static_cast<short>(kPcToAnsi[fore & 7] + (fore & kBrightBit));
      look.background = kPcToAnsi[back];
      break;
    default:
      look.foreground = kPcToAnsi[fore & 7];
      look.background = kPcToAnsi[back];
      look.bold = (fore & kBrightBit) != 0;
      break;
  }
  // Same colour on same colour hides the text; say so, so the presenter can send a plain space.
  look.blank = fore == back;
  return look;
}

// The MDA decodes only a few patterns: 00h (and 08h, 80h, 88h) is blank, 70h is reverse,
// foreground 1 is underlined, everything else is normal; bit 3 is bold throughout.
CellLook MonoLook(std::uint8_t attr) {
  CellLook look;
  std::uint8_t pattern = attr & 0x77;
  if (pattern == 0x00) {
    look.blank = true;
  } else if (pattern == 0x70) {
    look.reverse = true;
  } else {
    look.underline = (attr & 0x07) == 0x01;
    look.bold = (attr & kBrightBit) != 0;
  }
  return look;
}

}  // namespace

ColourMode ChooseColourMode(int colours, bool monoAdapter) {
  if (monoAdapter || colours < 8) return ColourMode::Mono;
  if (colours >= 256) return ColourMode::Colour256;
  if (colours >= 16) return ColourMode::Colour16;
  return ColourMode::Colour8;
}

CellLook LookOf(std::uint8_t attr, ColourMode mode, bool blinkOff) {
  CellLook look = mode == ColourMode::Mono ? MonoLook(attr) : ColourLook(attr, mode);
  if (blinkOff && (attr & kBlinkBit) != 0) {
    // The dark half of a blink: the background alone. On the MDA that keeps reverse video.
    look.blank = true;
    look.bold = false;
    look.underline = false;
  }
  return look;
}

}  // namespace platform::terminal
