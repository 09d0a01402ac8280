#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "editor/edit_run.h"
#include "formats/formats.h"
#include "platform/keyboard.h"
#include "support/field.h"
#include "support/keys.h"

namespace editor_tests {
namespace {

using namespace test_keys;
using testing_support::ScreenText;

using testing_support::Cells;
using testing_support::LiveCells;

Cells LiveIn(const formats::Pattern& pattern) {
  Cells live;
  for (int column = 0; column < pattern.width; ++column) {
    for (int row = 0; row < pattern.height; ++row) {
      if (formats::Live(pattern, column, row)) live.insert({column, row});
    }
  }
  return live;
}

class ClipboardTest : public EditRun {
 protected:
  const std::vector<std::string>& Copied() { return run_.Backend().clipboard; }
  bool ErrorBoxShown() { return ScreenText(11).find(" ERROR ") != std::string::npos; }

  // The block from (left, top) to (right, bottom) marked with F7 and F8.
  void Mark(int left, int top, int right, int bottom) {
    MoveTo(left, top);
    Press(FunctionKey(7));
    MoveTo(right, bottom);
    Press(FunctionKey(8));
  }
};

// The block goes out as RLE that the converter's reader takes back as the same cells in the same
// box, dead margins included; the block stays marked, so Alt+P still pastes it.
TEST_F(ClipboardTest, CopyGivesTheBlockAsRleAndKeepsItMarked) {
  Start([] { LayCells({{11, 5}, {12, 6}, {10, 7}, {11, 7}, {12, 7}, {30, 15}}); });
  Press(Alt('K'));
  EXPECT_TRUE(Copied().empty());  // no block marked: nothing
  Mark(9, 4, 13, 8);
  Press(Alt('K'));
  ASSERT_EQ(Copied().size(), 1u);
  formats::Pattern pattern;
  formats::ParseError error;
  ASSERT_TRUE(formats::ReadRle(Copied()[0], pattern, error)) << error.message;
  EXPECT_EQ(pattern.width, 5);
  EXPECT_EQ(pattern.height, 5);
  EXPECT_TRUE(formats::IsLifeRule(pattern.rule));
  EXPECT_EQ(LiveIn(pattern), (Cells{{2, 1}, {3, 2}, {1, 3}, {2, 3}, {3, 3}}));
  MoveTo(50, 10);
  Press(Alt('P'));
  EXPECT_TRUE(Live(52, 11) && Live(51, 13));
}

// What Alt+K copied, pasted elsewhere, is the block again, laid as Alt+P lays it (its dead cells
// kill what lies under them); one Alt+U takes the whole paste back.
TEST_F(ClipboardTest, ACopiedBlockPastedBackIsTheBlockAndUndoTakesItBack) {
  Start([] { LayCells({{11, 5}, {12, 6}, {10, 7}, {11, 7}, {12, 7}, {41, 11}}); });
  Mark(9, 4, 13, 8);
  Press(Alt('K'));
  ASSERT_EQ(Copied().size(), 1u);
  Cells before = LiveCells();
  MoveTo(40, 10);
  std::string text = Copied()[0];
  for (char& c : text) c = c == '\n' ? '\r' : c;  // as a terminal sends line ends
  run_.Paste(text);
  EXPECT_FALSE(ErrorBoxShown());
  EXPECT_EQ(LiveCells(), (Cells{{11, 5},
                                {12, 6},
                                {10, 7},
                                {11, 7},
                                {12, 7},
                                {42, 11},
                                {43, 12},
                                {41, 13},
                                {42, 13},
                                {43, 13}}));
  EXPECT_EQ(core::Run.Population, 10);
  EXPECT_EQ(CursorSeen(), Expected(40, 10));
  Press(Alt('U'));
  EXPECT_EQ(LiveCells(), before);
}

// A pasted pattern's top-left cell goes on the cursor; at the edge it folds round under WRAP and
// is cut off under DEAD, as a pasted block is. RLE and plaintext alike.
TEST_F(ClipboardTest, APastedPatternIsLaidAtTheCursorFoldedOrCut) {
  struct Case {
    const char* text;
    bool wrap;
    Cells expected;
  };
  const Case cases[] = {
      {"#N blinker\rx = 3, y = 1, rule = B3/S23\r3o!\r", false, {{76, 20}, {77, 20}, {78, 20}}},
      {"!Name: glider\r.O.\r..O\rOOO\r", false, {{77, 20}, {78, 21}}},
      {"!Name: glider\r.O.\r..O\rOOO\r", true, {{77, 20}, {78, 21}, {76, 1}, {77, 1}, {78, 1}}},
      {"2o$2o!", true, {{76, 20}, {77, 20}, {76, 21}, {77, 21}}},
      {"x = 4, y = 3\r3bo$$o!", true, {{1, 20}, {76, 1}}},
      // The DOS-era texts and Golly's annotated Life, told by their contents as files are.
      {"#Life 1.05\r#D pair\r#P 5 5\r*\r#P 6 4\r*\r", false, {{76, 21}, {77, 20}}},
      {"#Life 1.06\r-1 -1\r0 0\r", false, {{76, 20}, {77, 21}}},
      {"x = 3, y = 1, rule = LifeHistory\rACB!", false, {{76, 20}, {77, 20}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    platform::headless::Harness run;
    bool wrap = c.wrap;
    run.Start(EditProgram([wrap] { core::World.WrapBorder = wrap; }));
    run.Press(kEnd);
    for (int i = 0; i < 2; ++i) run.Press(kLeft);
    run.Press(kPgDn);
    run.Press(kUp);  // the cursor at (76, 20)
    run.Paste(c.text);
    EXPECT_EQ(LiveCells(), c.expected);
    run.Press(kEsc);
    EXPECT_TRUE(run.Finished());
  }
}

// Text that is no pattern, another rule, or a pattern larger than the field is refused in a box
// that only Esc closes; the field and the undo steps stay as they were.
TEST_F(ClipboardTest, WhatIsNoPatternForThisFieldIsRefusedAndChangesNothing) {
  const char* cases[] = {
      "hello world\r",
      "x = 3, y = 1, rule = B36/S23\r3o!\r",
      "x = 79, y = 1\r79o!\r",
      "x = 2, y = 22\r2o21$2o!\r",
      "!Name: nothing\r",
      "2o$2q!\r",
      "#Life 1.05\r#R 23/36\r**\r",
      "x = 2, y = 1, rule = WireWorld\rAB!\r",
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    platform::headless::Harness run;
    run.Start(EditProgram([] { LayCells({{39, 11}}); }));
    run.Paste(text);
    EXPECT_TRUE(ScreenText(11).find(" ERROR ") != std::string::npos);
    EXPECT_NE(ScreenText(12).find("Cannot paste - "), std::string::npos);
    run.Press(" \r");  // only Esc closes it
    EXPECT_TRUE(ScreenText(11).find(" ERROR ") != std::string::npos);
    run.Press(kEsc);
    EXPECT_FALSE(ScreenText(11).find(" ERROR ") != std::string::npos);
    EXPECT_EQ(LiveCells(), (Cells{{39, 11}}));
    std::size_t beeps = run.Backend().beeps.size();
    run.Press(Alt('U'));  // nothing to undo
    EXPECT_EQ(run.Backend().beeps.size(), beeps + 1);
    run.Press(kEsc);
    EXPECT_TRUE(run.Finished());
  }
}

// A paste beyond what is kept is refused whole, saying why; the keys after it work as ever.
TEST_F(ClipboardTest, APasteBeyondTheLimitIsRefusedWhole) {
  Start([] { LayCells({{39, 11}}); });
  run_.Paste("x = 2, y = 1\r" + std::string(platform::kLargestPaste, 'o') + "!\r");
  EXPECT_TRUE(ErrorBoxShown());
  EXPECT_NE(ScreenText(12).find("over 1 MiB"), std::string::npos);
  Press(kEsc);
  EXPECT_FALSE(ErrorBoxShown());
  EXPECT_EQ(LiveCells(), (Cells{{39, 11}}));
  MoveTo(10, 5);
  Press(kIns);
  EXPECT_EQ(LiveCells(), (Cells{{10, 5}, {39, 11}}));
}

// A refusal longer than a line is read whole, broken at a space.
TEST_F(ClipboardTest, ALongRefusalIsBrokenAtASpaceNotInAWord) {
  Start();
  run_.Paste("x = 1000000, y = 1000000\r!\r");
  EXPECT_EQ(ScreenText(12, 3, 78),
            "Cannot paste - the pattern is 1000000 x 1000000 cells, larger than the 78 x ");
  EXPECT_EQ(ScreenText(13, 3, 12), "21 field  ");
  EXPECT_EQ(ScreenText(14, 3, 11), "Press ESC");
  Press(kEsc);
  Press(kEsc);
  EXPECT_TRUE(run_.Finished());
}

}  // namespace
}  // namespace editor_tests
