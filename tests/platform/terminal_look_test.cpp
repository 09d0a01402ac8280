// What the page looks like on a terminal: CP437 glyphs, and attributes in the three colour modes.
#include <gtest/gtest.h>

#include <set>

#include "platform/cp437.h"
#include "platform/terminal/cell_look.h"

namespace platform::terminal {
namespace {

TEST(TerminalCp437, KnownGlyphs) {
  struct Glyph {
    std::uint8_t code;
    char32_t unicode;
  };
  for (Glyph g : {Glyph{0x00, U' '}, {0x01, U'☺'}, {0x02, U'☻'}, {0x03, U'♥'}, {0x0D, U'♪'},
                  {0x1E, U'▲'},      {0x1F, U'▼'}, {0x20, U' '}, {0x41, U'A'}, {0x7F, U'⌂'},
                  {0x80, U'Ç'},      {0xB0, U'░'}, {0xB3, U'│'}, {0xC9, U'╔'}, {0xCD, U'═'},
                  {0xDB, U'█'},      {0xE1, U'ß'}, {0xF9, U'∙'}, {0xFA, U'·'}, {0xFE, U'■'}}) {
    EXPECT_EQ(Cp437ToUnicode(g.code), g.unicode) << std::hex << int{g.code};
  }
}

// A slip in a 256-entry table shows up as a duplicate or as a control character on the wire.
TEST(TerminalCp437, EveryCodeHasItsOwnPrintableGlyph) {
  std::set<char32_t> seen;
  for (int code = 1; code < 256; ++code) {
    char32_t glyph = Cp437ToUnicode(static_cast<std::uint8_t>(code));
    EXPECT_TRUE(glyph >= 0xA0 || (glyph >= 0x20 && glyph < 0x7F)) << std::hex << code;
    EXPECT_TRUE(seen.insert(glyph).second) << "duplicate at " << std::hex << code;
  }
}

struct LookCase {
  std::uint8_t attr;
  ColourMode mode;
  bool blinkOff;
  CellLook look;  // foreground, background, bold, underline, reverse, blank
};

}  // namespace

void PrintTo(const CellLook& l, std::ostream* out) {
  *out << "fg " << l.foreground << " bg " << l.background << (l.bold ? " bold" : "")
       << (l.underline ? " underline" : "") << (l.reverse ? " reverse" : "")
       << (l.blank ? " blank" : "");
}

namespace {

constexpr auto k256 = ColourMode::Colour256;
constexpr auto k16 = ColourMode::Colour16;
constexpr auto k8 = ColourMode::Colour8;
constexpr auto kMono = ColourMode::Mono;

const LookCase kLooks[] = {
    // The VGA palette by xterm-256 index, bright colours without bold.
    {0x07, k256, false, {248, 16}},
    {0x1E, k256, false, {227, 19}},
    {0x4F, k256, false, {231, 124}},
    {0x70, k256, false, {16, 248}},
    {0x2A, k256, false, {83, 34}},
    {0x36, k256, false, {130, 37}},
    {0x59, k256, false, {63, 127}},
    {0x08, k256, false, {240, 16}},
    {0xF3, k256, false, {37, 248}},  // bit 7 is blink, not a bright background
    // ANSI order: PC blue 1 is ANSI 4, red 4 is ANSI 1, brown 6 is ANSI 3.
    {0x14, k16, false, {1, 4}},
    {0x61, k16, false, {4, 3}},
    {0x1E, k16, false, {11, 4}},
    {0x0C, k16, false, {9, 0}},
    {0x14, k8, false, {1, 4}},
    {0x1E, k8, false, {3, 4, true}},
    {0x0C, k8, false, {1, 0, true}},
    {0x77, k8, false, {7, 7, false, false, false, true}},  // grey on grey: nothing to see
    // The MDA.
    {0x07, kMono, false, {}},
    {0x0F, kMono, false, {-1, -1, true}},
    {0x01, kMono, false, {-1, -1, false, true}},
    {0x09, kMono, false, {-1, -1, true, true}},
    {0x70, kMono, false, {-1, -1, false, false, true}},
    {0x00, kMono, false, {-1, -1, false, false, false, true}},
    {0x88, kMono, false, {-1, -1, false, false, false, true}},
    {0x1E, kMono, false, {-1, -1, true}},  // colour attributes fall back to normal or bold
    // Blink: the dark half shows the background only; the light half and steady cells as usual.
    {0x8C, k256, false, {203, 16}},
    {0x8C, k256, true, {203, 16, false, false, false, true}},
    {0x0C, k256, true, {203, 16}},
    {0x9E, k8, true, {3, 4, false, false, false, true}},
    {0x89, kMono, false, {-1, -1, true, true}},
    {0x89, kMono, true, {-1, -1, false, false, false, true}},
    {0xF0, kMono, true, {-1, -1, false, false, true, true}},  // reverse blink keeps the block
};

TEST(TerminalCellLook, AttributesInEachMode) {
  for (const LookCase& c : kLooks) {
    EXPECT_EQ(LookOf(c.attr, c.mode, c.blinkOff), c.look)
        << "attr " << std::hex << int{c.attr} << " mode " << int(c.mode) << " dark " << c.blinkOff;
  }
}

TEST(TerminalCellLook, ColourModeFollowsTheTerminalUnlessMono) {
  EXPECT_EQ(ChooseColourMode(256, false), k256);
  EXPECT_EQ(ChooseColourMode(16777216, false), k256);
  EXPECT_EQ(ChooseColourMode(88, false), k16);
  EXPECT_EQ(ChooseColourMode(16, false), k16);
  EXPECT_EQ(ChooseColourMode(8, false), k8);
  EXPECT_EQ(ChooseColourMode(2, false), kMono);
  EXPECT_EQ(ChooseColourMode(0, false), kMono);
  EXPECT_EQ(ChooseColourMode(256, true), kMono);
}

}  // namespace
}  // namespace platform::terminal
