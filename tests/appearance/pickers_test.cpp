/*
 * Drives the colour picker and the character picker key by key in the headless harness, checking
 * the screen between keys and the stored result at the end. PickColours and PickChar are the
 * program bodies the harness runs; they report through references, so the variables behind these
 * must outlive the run. Highlighted and MarksAt turn the screen back into one entry or code
 * number, which the tests compare after each move. Colour entry n stands on line n + 1; the
 * characters stand forty to a row, on every second column and line.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "appearance/appearance.h"
#include "core/world.h"
#include "display/screen.h"
#include "platform/headless/headless.h"
#include "program/run_loop.h"
#include "support/field.h"
#include "support/keys.h"
#include "support/screen.h"

namespace {

using platform::KeyEvent;
using platform::headless::Harness;
using namespace test_keys;
using platform::headless::Options;
using testing_support::AllAttr;
using testing_support::AttrAt;
using testing_support::CharAt;
using testing_support::ScreenText;

// ---- Colour picker ----

// Opens the pickers one after another ('L' or 'D'), on the monochrome set when `mono`, and notes
// the keys they ended with.
int PickColours(const std::string& which, bool mono, std::vector<std::uint8_t>& keys) {
  program::StartUp();
  if (mono) {
    display::Screen.MonoMode = true;
    display::UseMonoAttributes();
  }
  // The tests expect live cells in the one attribute just picked, so automatic colouring is
  // switched off.
  display::Screen.AutoColour = false;
  for (char picker : which) {
    std::uint8_t key = 0;
    appearance::PickCellColour(picker, key);
    // One key per picker, in order of opening: "LL" ended by Enter and then Esc gives {13, 27}.
    keys.push_back(key);
  }
  return 0;
}

class ColourPickerTest : public ::testing::Test {
 protected:
  // The adapter has to be known when the harness is built, so a derived fixture passes its options
  // through here.
  explicit ColourPickerTest(Options options = {}) : run_(options) {}

  void Open(std::string which, bool mono = false) {
    // The program gets its own copy of the letters, because the argument is gone once Open
    // returns; the keys go to the fixture through `this`.
    run_.Start([this, which = std::move(which), mono] { return PickColours(which, mono, keys_); });
  }

  // The one entry shown in InverseAttr, by its line.
  static int Highlighted() {
    // Stays -1 when nothing is highlighted. The scan goes on after a match, so that a highlight
    // left behind by a move is reported.
    int found = -1;
    for (int entry = 1; entry < 16; ++entry) {  // black's own attribute is 70h
      if (AttrAt(1, entry + 1) == 0x70) {
        EXPECT_EQ(found, -1) << "two highlights";
        found = entry;
      }
    }
    return found;
  }

  // Live cells at (5, 5) and (6, 5); everything else dead; drawn as the renderer draws them.
  static void DrawTwoCells() {
    testing_support::LayCells({{5, 5}, {6, 5}});
    display::DrawGrid();
  }

  // Declared before run_ and so destroyed after it, since the program in the harness writes here.
  std::vector<std::uint8_t> keys_;  // the keys each picker ended with
  Harness run_;
};

TEST_F(ColourPickerTest, ListsEveryColourInItsOwnAttributeAndOpensOnTheDeadColour) {
  Open("D");
  for (int entry = 0; entry < 16; ++entry) {
    const appearance::ColourName& colour = appearance::ColourNamesColour[entry];
    int line = entry + 1, length = static_cast<int>(colour.Name.size());
    EXPECT_EQ(ScreenText(line, 1, length), colour.Name);
    // Entry 8 is highlighted because the default dead attribute is 08h.
    EXPECT_TRUE(AllAttr(line, 1, length, entry == 8 ? 0x70 : colour.Attr)) << colour.Name;
    EXPECT_TRUE(AllAttr(line, length + 1, 80, 0x0F)) << colour.Name;  // only the name is lit
  }
  EXPECT_EQ(ScreenText(9, 1, 11), "8 DARK GREY");
  EXPECT_TRUE(AllAttr(17, 1, 80, 0x0F));
  EXPECT_TRUE(AllAttr(25, 1, 80, 0x0F));

  // Esc stores nothing, not even the entry it left highlighted, and gives the screen back.
  run_.Press(kDown);
  run_.Press(kEsc);
  ASSERT_TRUE(run_.Finished());
  EXPECT_EQ(keys_, std::vector<std::uint8_t>{27});
  EXPECT_EQ(display::Settings.DeadAttr, 0x08);
  EXPECT_EQ(ScreenText(1, 1, 8), "  File  ");
}

TEST_F(ColourPickerTest, UpAndDownWrapBetweenOneAndFifteenAndEnterReachesTheField) {
  Open("L");
  EXPECT_EQ(Highlighted(), 15);  // "F WHITE"
  struct Step {
    KeyEvent key;
    int highlighted;
  };
  // The steps build on each other, starting from entry 15. Left, 'x' and 'd' move nothing, and the
  // last three Ups lead from 15 to 12, the entry Enter then stores as 0Ch.
  const Step steps[] = {
      {kDown, 1},  {kUp, 15},   {kUp, 14},   {kDown, 15}, {kDown, 1}, {kUp, 15},
      {kLeft, 15}, {{'x'}, 15}, {{'d'}, 15}, {kUp, 14},   {kUp, 13},  {kUp, 12},
  };
  for (const Step& step : steps) {
    run_.Press(step.key);
    ASSERT_FALSE(run_.Finished());
    EXPECT_EQ(Highlighted(), step.highlighted);
  }
  // The entry left behind is back in its own colour.
  EXPECT_TRUE(AllAttr(14, 1, 15, 0x0D));
  // Entry 15 was highlighted and left several times on the way.
  EXPECT_TRUE(AllAttr(16, 1, 7, 0x0F));

  run_.Press(kEnter);
  ASSERT_TRUE(run_.Finished());
  EXPECT_EQ(keys_, std::vector<std::uint8_t>{13});
  EXPECT_EQ(display::Settings.LiveAttr, 0x0C);
  // Picking for 'L' must leave the dead colour at its default.
  EXPECT_EQ(display::Settings.DeadAttr, 0x08);
  DrawTwoCells();
  EXPECT_EQ(AttrAt(6, 7), 0x0C);
  EXPECT_EQ(AttrAt(7, 7), 0x0C);
  EXPECT_EQ(AttrAt(8, 7), 0x08);
}

TEST_F(ColourPickerTest, MonochromeSetStoresWhiteForANotUsedColourAndReopensOnWhite) {
  Open("LL", /*mono=*/true);
  EXPECT_EQ(ScreenText(2, 1, 10), "1 Not used");
  EXPECT_TRUE(AllAttr(2, 1, 10, 0x07));
  EXPECT_TRUE(AllAttr(10, 1, 10, 0x0F));
  EXPECT_EQ(Highlighted(), 15);
  // From 15 down to 9, an entry this set does not use.
  for (int i = 0; i < 6; ++i) run_.Press(kUp);
  EXPECT_EQ(ScreenText(10, 1, 10), "9 Not used");
  EXPECT_EQ(Highlighted(), 9);
  run_.Press(kEnter);
  // The entry's displayed attribute 0Fh is stored, not its number 9. The second picker opens at
  // once and therefore highlights 15.
  EXPECT_EQ(display::Settings.LiveAttr, 0x0F);
  EXPECT_EQ(ScreenText(16, 1, 7), "F WHITE");
  EXPECT_EQ(Highlighted(), 15);
  run_.Press(kEsc);
  EXPECT_TRUE(run_.Finished());
  EXPECT_EQ(keys_, (std::vector<std::uint8_t>{13, 27}));
}

class MonoAdapterColourPickerTest : public ColourPickerTest {
 protected:
  MonoAdapterColourPickerTest() : ColourPickerTest(Options{.adapter = platform::Adapter::Mono}) {}
};

// Here entry 1 is a real choice: 01h is stored as it stands and reaches the field, and the dead
// cell beside it has 07h instead of the colour adapter's 08h.
TEST_F(MonoAdapterColourPickerTest, UnderlineForLiveCellsReachesTheField) {
  Open("L");
  EXPECT_EQ(ScreenText(2, 1, 11), "1 UNDERLINE");
  EXPECT_EQ(ScreenText(10, 1, 17), "9 LIGHT UNDERLINE");
  EXPECT_TRUE(AllAttr(10, 1, 17, 0x09));
  run_.Press(kDown);
  EXPECT_EQ(Highlighted(), 1);
  run_.Press(kEnter);
  ASSERT_TRUE(run_.Finished());
  EXPECT_EQ(display::Settings.LiveAttr, 0x01);
  DrawTwoCells();
  EXPECT_EQ(AttrAt(6, 7), 0x01);
  EXPECT_EQ(AttrAt(8, 7), 0x07);
}

// ---- Character picker ----

// The character table, then the picker on `code`; whether a character was chosen goes to
// `chosen`.
int PickChar(std::uint8_t& code, bool& chosen) {
  program::StartUp();
  // The table has to be on the screen before the picker sets its marks in it.
  appearance::ShowCharTable();
  chosen = appearance::PickCellChar(code);
  return 0;
}

int MarksAt(std::uint8_t markAttr) {
  int found = -1;
  for (int n = 0; n < 256; ++n) {
    int column = 2 + 2 * (n % 40), line = 2 + 2 * (n / 40);
    if (CharAt(column, line - 1) == 0x1F) {
      EXPECT_EQ(found, -1) << "two marks";
      EXPECT_EQ(AttrAt(column, line - 1), markAttr);
      EXPECT_EQ(CharAt(column, line + 1), 0x1E);
      EXPECT_EQ(AttrAt(column, line + 1), markAttr);
      found = n;
    }
  }
  // The loop above checks the lower mark only beneath the upper one it found; this count over all
  // the mark lines catches a stray one elsewhere.
  int upMarks = 0;
  for (int line = 1; line <= 15; line += 2) {
    for (int column = 1; column <= 80; ++column) upMarks += CharAt(column, line) == 0x1E ? 1 : 0;
  }
  EXPECT_EQ(upMarks, 1);
  return found;
}

TEST(CharPickerTest, ShowsEveryCodeAtItsPlace) {
  for (bool mono : {false, true}) {
    SCOPED_TRACE(mono ? "monochrome" : "colour");
    std::uint8_t code = 0;
    bool chosen = false;
    Harness run(Options{.adapter = mono ? platform::Adapter::Mono : platform::Adapter::Vga});
    run.Start([&] { return PickChar(code, chosen); });
    const std::uint8_t screen = mono ? 0x70 : 0x17;
    for (int n = 0; n < 256; ++n) {
      int column = 2 + 2 * (n % 40), line = 2 + 2 * (n / 40);
      // ASSERT stops at the first wrong cell, so a shifted table does not report 256 failures.
      ASSERT_EQ(CharAt(column, line), n);
      ASSERT_EQ(AttrAt(column, line), 0x0F);
    }
    EXPECT_TRUE(AllAttr(25, 1, 80, screen));
    EXPECT_TRUE(AllAttr(14, 33, 80, screen));
    // Code 0 has its upper mark on the top line.
    EXPECT_EQ(CharAt(2, 1), 0x1F);
    // Marks have the screen's attribute with the blink bit added: 17h gives 97h, 70h gives F0h.
    EXPECT_EQ(MarksAt(static_cast<std::uint8_t>(screen | 0x80)), 0);
  }
}

TEST(CharPickerTest, MovesOfTheEightKeys) {
  struct Case {
    int from;
    KeyEvent key;
    int to;
  };
  // The last row holds only 240..255, so PgDn reaches 240 from 0 but stops at 230 from 30. Home
  // and End stay within the row, while Left and Right cross rows and stop at 0 and 255. Down from
  // 216 would be 256, so nothing moves.
  const Case cases[] = {
      {30, kPgDn, 230},
      {16, kPgDn, 216},
      {0, kPgDn, 240},
      {255, kPgUp, 15},
      {100, kPgUp, 20},
      {245, kEnd, 255},
      {240, kEnd, 255},
      {41, kEnd, 79},
      {79, kHome, 40},
      {40, kLeft, 39},
      {0, kLeft, 0},
      {255, kRight, 255},
      {39, kRight, 40},
      {45, kUp, 5},
      {5, kUp, 5},
      {215, kDown, 255},
      {216, kDown, 216},
      {100, {'x'}, 100},
      {100, platform::headless::FunctionKey(1), 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << c.from << " to " << c.to);
    std::uint8_t code = static_cast<std::uint8_t>(c.from);
    bool chosen = false;
    Harness run;
    run.Start([&] { return PickChar(code, chosen); });
    run.Press(c.key);
    EXPECT_EQ(MarksAt(0x97), c.to);
    if (c.to % 40 != c.from % 40) {
      // The old marks are gone: blanks in the mark attribute (a move up or down reuses one).
      int column = 2 + 2 * (c.from % 40), line = 2 + 2 * (c.from / 40);
      EXPECT_EQ(CharAt(column, line - 1), 0x00);
      EXPECT_EQ(CharAt(column, line + 1), 0x00);
      EXPECT_EQ(AttrAt(column, line + 1), 0x97);
    }
    run.Press(kEnter);
    ASSERT_TRUE(run.Finished());
    EXPECT_TRUE(chosen);
    EXPECT_EQ(code, c.to);
  }
}

TEST(CharPickerTest, TypeAheadIsDroppedAndEscLeavesTheCodeAsItWas) {
  std::uint8_t code = 65;
  bool chosen = false;
  Harness run;
  run.Start([&] { return PickChar(code, chosen); });
  run.Press(kRight);
  run.Press(kDown);
  // 65 goes right to 66, then down one row of forty to 106.
  EXPECT_EQ(MarksAt(0x97), 106);
  // Keys that piled up while one was being handled are dropped: one move, no choice.
  run.Arrive(kRight);
  run.Press({kRight, kEnter});
  EXPECT_FALSE(run.Finished());
  // A second Right would have given 108, and the Enter would have ended the picker.
  EXPECT_EQ(MarksAt(0x97), 107);
  run.Press(kEsc);
  ASSERT_TRUE(run.Finished());
  EXPECT_FALSE(chosen);
  // The marks had reached 107, but the caller's code is changed only by a choice.
  EXPECT_EQ(code, 65);
}

}  // namespace
