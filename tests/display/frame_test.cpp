/*
 * Checks the frame around the field by reading characters and attributes back from the screen
 * page. The field height sets where the bottom frame row lies, at CellRows + 3, and with it which
 * marks and ruler ticks have room. DrawFrame draws the whole frame, DrawRuler adds or erases ticks
 * according to RulerOn, and RedrawBorder picks the frame character from the border mode and also
 * clears the ring of the cell plane when the border is dead.
 */
#include <gtest/gtest.h>

#include "support/fresh_program.h"
#include "support/screen.h"

namespace {

using testing_support::AttrAt;
using testing_support::CharAt;
using testing_support::FreshProgram;
using testing_support::ScreenText;

class FrameTest : public FreshProgram {
 protected:
  // Changes the field height and the screen's line count together, since the frame and the page
  // have to agree on where the bottom is.
  void UseRows(int mode) {
    core::SetCellRows(core::kFieldHeights[mode].rows);
    display::Settings.ScreenLines = static_cast<std::uint8_t>(core::kFieldHeights[mode].lines);
  }
};

TEST_F(FrameTest, StartUpFrameIsShadedWithTheTwoMarksOnBothSides) {
  std::string shaded;
  // The shade is several bytes in the source text but one character on the screen, so the row is
  // built by repeating the string.
  for (int i = 0; i < 80; ++i) shaded += "░";
  EXPECT_EQ(ScreenText(2), shaded);
  EXPECT_EQ(ScreenText(24), shaded);
  for (int column : {1, 80}) {
    EXPECT_EQ(CharAt(column, 3), '1');
    EXPECT_EQ(AttrAt(column, 3), 0x70);
    EXPECT_EQ(CharAt(column, 23), 'c');
    EXPECT_EQ(AttrAt(column, 23), 0x70);
    EXPECT_EQ(CharAt(column, 10), 0xB0);
    EXPECT_EQ(AttrAt(column, 10), 0x0F);
  }
  EXPECT_EQ(AttrAt(40, 24), 0x0F);
}

TEST_F(FrameTest, MarksAppearByHeight) {
  struct Case {
    int mode, bottom;
    std::string marks;  // characters at lines 3, 23, 41, 48 of column 1 (. = frame)
  };
  const Case cases[] = {{0, 24, "1c"}, {1, 42, "1ce"}, {2, 49, "1cev"}};
  for (const Case& c : cases) {
    UseRows(c.mode);
    display::DrawFrame(display::Screen.BorderChar);
    std::string marks;
    for (int line : {3, 23, 41, 48}) {
      if (line < c.bottom) marks += static_cast<char>(CharAt(1, line));
    }
    EXPECT_EQ(marks, c.marks) << "mode " << c.mode;
    EXPECT_EQ(CharAt(40, c.bottom), 0xB0) << "mode " << c.mode;
  }
}

TEST_F(FrameTest, RulerTicksInEveryHeightAndTheirErasure) {
  display::Screen.RulerOn = true;
  for (int mode : {0, 1, 2}) {
    UseRows(mode);
    display::DrawFrame(display::Screen.BorderChar);
    int bottom = core::World.CellRows + 3;
    // Field column c is shown at screen column c + 1, so screen columns 6, 11, ... 76 mark field
    // columns 5, 10, ... 75.
    for (int column = 6; column <= 76; column += 5) {
      EXPECT_EQ(CharAt(column, 2), 0xC2);
      EXPECT_EQ(CharAt(column, bottom), 0xC1);
      EXPECT_EQ(AttrAt(column, 2), 0x70);
    }
    for (int line = 7; line <= bottom; line += 5) {
      EXPECT_EQ(CharAt(1, line), 0xC3) << "line " << line;
      EXPECT_EQ(CharAt(80, line), 0xB4) << "line " << line;
    }
  }
  // In 43 lines the bottom frame is on a ruler line: its corners show the side ticks.
  UseRows(1);
  display::DrawFrame(display::Screen.BorderChar);
  EXPECT_EQ(CharAt(1, 42), 0xC3);
  EXPECT_EQ(CharAt(80, 42), 0xB4);

  // With the ruler off, DrawRuler puts the frame character back over the ticks.
  display::Screen.RulerOn = false;
  display::DrawRuler();
  EXPECT_EQ(CharAt(6, 2), 0xB0);
  EXPECT_EQ(CharAt(1, 7), 0xB0);
  // The erasing character follows the border mode, so the ticks are drawn again and erased under
  // wrap, which must leave 00h instead of B0h.
  core::World.WrapBorder = true;
  display::Screen.RulerOn = true;
  display::DrawRuler();
  display::Screen.RulerOn = false;
  display::DrawRuler();
  EXPECT_EQ(CharAt(6, 2), 0x00);
  EXPECT_EQ(CharAt(80, 12), 0x00);
}

TEST_F(FrameTest, RedrawBorderFollowsTheModeAndClearsTheRingOnlyWhenDead) {
  // Both cells lie on the ring of the 21-row field, one in its left column and one in its bottom
  // row.
  core::World.CellGrid[core::CellIndex(0, 5)] = 1;
  core::World.CellGrid[core::CellIndex(30, 22)] = 1;
  core::World.WrapBorder = true;
  display::RedrawBorder();
  EXPECT_EQ(CharAt(30, 2), 0x00);
  // Blanking the frame under wrap must leave the marks in place.
  EXPECT_EQ(CharAt(1, 3), '1');
  EXPECT_EQ(display::Screen.BorderChar, 0xB0);  // left at B0h for the next caller
  EXPECT_EQ(core::World.CellGrid[core::CellIndex(0, 5)], 1);
  core::World.WrapBorder = false;
  display::RedrawBorder();
  EXPECT_EQ(CharAt(30, 2), 0xB0);
  EXPECT_EQ(core::World.CellGrid[core::CellIndex(0, 5)], 0);
  EXPECT_EQ(core::World.CellGrid[core::CellIndex(30, 22)], 0);
}

}  // namespace
