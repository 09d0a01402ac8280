/*
 * Opens the colour set usage box in the headless harness and compares the screen cells, characters
 * and attributes alike, with what the user should see. ShowColourSet bundles start-up, a setup
 * step and the box into one callable for the harness; the box then waits for a key while the test
 * reads the screen. Row builds the expected attributes of a line from spans, and Pairs reads back
 * the coloured samples two cells at a time. The first test covers the whole box and its closing,
 * the second only what changes with the adapter, the attribute set and the user's choices.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "appearance/appearance.h"
#include "display/screen.h"
#include "platform/headless/headless.h"
#include "platform/keyboard.h"
#include "platform/machine/machine.h"
#include "program/run_loop.h"
#include "support/screen.h"

namespace {

using platform::headless::Harness;
using platform::headless::Options;
using testing_support::AttrAt;
using testing_support::AttrRow;
using testing_support::CharAt;
using testing_support::ScreenText;

// The box opened after start-up and `setUp`, what the program does before opening it.
std::function<int()> ShowColourSet(void (*setUp)()) {
  // The pointer is captured by value because the callable runs after this function has returned.
  return [setUp] {
    program::StartUp();
    // Runs after StartUp and before the box opens, so its settings are in force when the box is
    // drawn.
    setUp();
    appearance::ShowColourSetUsage();
    return 0;
  };
}

void MonoSet() {
  display::Screen.MonoMode = true;
  display::UseMonoAttributes();
}

// The glyph is a string, not a char, because the frame and block characters take several bytes in
// UTF-8.
std::string Repeat(const char* glyph, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += glyph;
  return s;
}

// Attributes of columns 13..69 of a line: 00h (the black inside of the box) except the spans.
struct Span {
  // Screen columns, both ends included. They must lie within 13..69, since Row subtracts 13 and
  // indexes without a check.
  int first, last;
  std::uint8_t attr;
};
std::vector<std::uint8_t> Row(std::initializer_list<Span> spans) {
  std::vector<std::uint8_t> attrs(57, 0x00);
  // Later spans overwrite earlier ones: {26, 69, 0x07} followed by {39, 68, 0x08} leaves 07h in
  // columns 26..38 and 69 only.
  for (const Span& span : spans) {
    for (int column = span.first; column <= span.last; ++column) attrs[column - 13] = span.attr;
  }
  return attrs;
}

// Both cells of the pairs from column 38, one attribute per pair.
std::vector<std::uint8_t> Pairs(int line, int count) {
  std::vector<std::uint8_t> attrs;
  for (int pair = 0; pair < count; ++pair) {
    // Pair 0 covers columns 38 and 39, pair 14 columns 66 and 67.
    int column = 38 + 2 * pair;
    EXPECT_EQ(AttrAt(column, line), AttrAt(column + 1, line)) << "pair at " << column;
    attrs.push_back(AttrAt(column + 1, line));
  }
  return attrs;
}

class ColourSetTest : public ::testing::Test {};

TEST_F(ColourSetTest, ColourSetScreenAsTheUserSeesIt) {
  // A key typed before the box opened does not close it.
  Harness run;
  // The 'x' is queued before the box opens. If the box took it as its key, the program would
  // already have ended at the check below.
  run.Start(ShowColourSet([] { platform::PushKey({'x'}); }));
  ASSERT_FALSE(run.Finished());

  // The frame is 60 columns wide: corner, 20 bars, 18 characters of title, 20 bars, corner. The
  // title therefore fills columns 32..49, the range checked for 74h further down.
  EXPECT_EQ(ScreenText(6, 11, 70),
            "╔" + Repeat("═", 20) + " COLOUR SET USAGE " + Repeat("═", 20) + "╗");
  EXPECT_EQ(ScreenText(19, 11, 70),
            "╚" + Repeat("═", 13) + " Press any key to continue... " + Repeat("═", 15) + "╝");
  for (int line = 7; line <= 18; ++line) {
    EXPECT_EQ(ScreenText(line, 11, 12), "║ ") << line;
    EXPECT_EQ(ScreenText(line, 70, 70), "║") << line;
    EXPECT_EQ(AttrAt(12, line), 0x00) << line;
  }
  const std::vector<std::string> picture = {
      "USER SELECT  Colour No    1 2 3 4 5 6 7 8 9 A B C D E F  ",
      "Selected     Dead Cell    · · · · · · · · · · · · · · ·  ",
      "char/colour  Colour No    1 2 3 4 5 6 7 8 9 A B C D E F  ",
      "flashing     Live Cell    █ █ █ █ █ █ █ █ █ █ █ █ █ █ █  ",
      std::string(57, ' '),
      "AUTOMATIC    Colour  8    " + Repeat("∙", 30) + " ",
      "Original     Dead Cell    " + Repeat("∙", 30) + " ",
      "characters   Colour No    7 1 2 3 4 5 6 E F              ",
      "and auto     Live Cell    █ █ █ █ █ █ █ █ █              ",
      "cols shown   Neighbours   0 1 2 3 4 5 6 7 8              ",
  };
  for (int line = 8; line <= 17; ++line) {
    EXPECT_EQ(ScreenText(line, 13, 69), picture[line - 8]) << "line " << line;
  }

  // Frame and titles.
  EXPECT_TRUE(testing_support::AllAttr(6, 11, 31, 0x70));
  EXPECT_TRUE(testing_support::AllAttr(6, 32, 49, 0x74));
  EXPECT_TRUE(testing_support::AllAttr(19, 25, 54, 0x74));
  EXPECT_TRUE(testing_support::AllAttr(19, 55, 70, 0x70));

  // Labels: plain bar 17h, bright bar 1Fh, then each middle label's attribute to column 69.
  const Span plainBar{13, 23, 0x17}, brightBar{13, 23, 0x1F};
  // Columns 24 and 25 belong to no span, so the black gap between bar and label is checked too.
  EXPECT_EQ(AttrRow(8, 13, 69), Row({plainBar, {26, 69, 0x07}}));
  EXPECT_EQ(AttrRow(10, 13, 69), Row({brightBar, {26, 69, 0x07}}));
  EXPECT_EQ(AttrRow(12, 13, 69), Row({}));
  EXPECT_EQ(AttrRow(13, 13, 69), Row({plainBar, {26, 69, 0x07}, {39, 68, 0x08}}));
  EXPECT_EQ(AttrRow(14, 13, 69), Row({brightBar, {26, 69, 0x0F}, {39, 68, 0x08}}));
  EXPECT_EQ(AttrRow(15, 13, 69), Row({brightBar, {26, 69, 0x07}}));
  EXPECT_EQ(AttrRow(17, 13, 69), Row({brightBar, {26, 69, 0x0F}}));
  // On these lines the coloured samples start at column 38, so the label is compared only up to 37
  // and the samples are left to Pairs.
  for (int line : {9, 11, 16}) {
    EXPECT_EQ(AttrRow(line, 13, 37), AttrRow(14, 13, 37)) << line;
    EXPECT_EQ(AttrAt(69, line), 0x0F) << line;
  }

  // Every colour once; the default dead colour 8 and live colour F flash.
  EXPECT_EQ(Pairs(9, 15),
            (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 7, 0x88, 9, 10, 11, 12, 13, 14, 15}));
  // Bit 7 of an attribute is the blink bit: 8Fh is colour F flashing, as 88h above is colour 8.
  EXPECT_EQ(Pairs(11, 15),
            (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0x8F}));
  // Ordered by neighbour count 0 to 8, not by colour number, and none of them flashes.
  EXPECT_EQ(Pairs(16, 9), (std::vector<std::uint8_t>{7, 1, 2, 3, 4, 5, 6, 0x0E, 0x0F}));

  // Any key closes it and gives the screen back.
  run.Press(platform::headless::kDown);
  EXPECT_TRUE(run.Finished());
  // The box covered columns 11..70; the dead cells of the field show there again, in the default
  // dead colour.
  EXPECT_EQ(ScreenText(9, 11, 70), Repeat("·", 60));
  EXPECT_EQ(AttrAt(40, 9), 0x08);
}

TEST_F(ColourSetTest, TheUserLinesFollowTheDisplayAndTheChoicesTheAutomaticOnesStayFixed) {
  struct Case {
    const char* name;
    platform::Adapter adapter;
    void (*setUp)();
    std::string deadCell, liveCell;  // the pairs of lines 9 and 11
    std::vector<std::uint8_t> dead, live;
    std::uint8_t plainBar, brightBar;
    std::string autoDead, autoNumbers;
    std::uint8_t bulletAttr;
    std::vector<std::uint8_t> autoLive;
  };
  // Indexed by colour number less one: colours 1 to 8 become normal white, 9 to F bright white.
  const std::vector<std::uint8_t> monoColours{7, 7, 7, 7, 7, 7, 7, 7, 15, 15, 15, 15, 15, 15, 15};
  // The monochrome adapter keeps 01h and 09h, its underlined attributes, where the monochrome set
  // on a colour adapter has 07h and 0Fh.
  const std::vector<std::uint8_t> monoAdapter{1, 7, 7, 7, 7, 7, 7, 7, 9, 15, 15, 15, 15, 15, 15};
  // Only the counts 2 and 3 are bright, matching the two F's in the number line.
  const std::vector<std::uint8_t> monoAuto{7, 7, 15, 15, 7, 7, 7, 7, 7};
  // Takes its list by value, so the shared lists stay unchanged. Colour 7 is element 6, which goes
  // from 07h to 87h.
  auto blinking = [](std::vector<std::uint8_t> attrs, int colour) {
    attrs[colour - 1] |= 0x80;
    return attrs;
  };
  const std::string dots = " · · · · · · · · · · · · · · ·";
  const std::string blocks = " █ █ █ █ █ █ █ █ █ █ █ █ █ █ █";
  const Case cases[] = {
      {"monochrome set on a colour adapter", platform::Adapter::Vga, MonoSet, dots, blocks,
       blinking(monoColours, 7), blinking(monoColours, 15), 0x07, 0x0F, "Colour  7",
       " 7 7 F F 7 7 7 7 7", 0x07, monoAuto},
      {"monochrome adapter", platform::Adapter::Mono, [] {}, dots, blocks, blinking(monoAdapter, 7),
       blinking(monoAdapter, 15), 0x07, 0x0F, "Colour  7", " 7 7 F F 7 7 7 7 7", 0x07, monoAuto},
      {"chosen characters and colours",
       platform::Adapter::Vga,
       [] {
         auto& s = display::Settings;
         s.DeadChar = s.DeadCharChosen = 'o';
         s.LiveChar = s.LiveCharChosen = '*';
         // The flash follows the choice: the first dead sample becomes 81h and the twelfth live
         // one 8Ch, while colours 8 and F stop flashing.
         s.DeadAttr = 0x01;
         s.LiveAttr = 0x0C;
       },
       " o o o o o o o o o o o o o o o",
       " * * * * * * * * * * * * * * *",
       {0x81, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0x8C, 13, 14, 15},
       0x17,
       0x1F,
       "Colour  8",
       " 7 1 2 3 4 5 6 E F",
       0x08,
       {7, 1, 2, 3, 4, 5, 6, 0x0E, 0x0F}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new harness for each case, so no setting or open box carries over; no key is pressed here,
    // and the screen is read with the box still open.
    Harness run(Options{.adapter = c.adapter});
    run.Start(ShowColourSet(c.setUp));
    EXPECT_EQ(ScreenText(9, 38, 67), c.deadCell);
    EXPECT_EQ(ScreenText(11, 38, 67), c.liveCell);
    EXPECT_EQ(Pairs(9, 15), c.dead);
    EXPECT_EQ(Pairs(11, 15), c.live);
    EXPECT_EQ(AttrAt(13, 8), c.plainBar);
    EXPECT_EQ(AttrAt(13, 13), c.plainBar);
    EXPECT_EQ(AttrAt(13, 9), c.brightBar);
    EXPECT_EQ(ScreenText(13, 26, 34), c.autoDead);
    EXPECT_EQ(ScreenText(13, 39, 68), Repeat("∙", 30));
    EXPECT_EQ(ScreenText(14, 39, 68), Repeat("∙", 30));
    EXPECT_EQ(AttrAt(39, 13), c.bulletAttr);
    EXPECT_EQ(AttrAt(68, 14), c.bulletAttr);
    EXPECT_EQ(ScreenText(15, 38, 55), c.autoNumbers);
    EXPECT_EQ(ScreenText(16, 38, 55), " █ █ █ █ █ █ █ █ █");
    EXPECT_EQ(Pairs(16, 9), c.autoLive);
  }
}

}  // namespace
