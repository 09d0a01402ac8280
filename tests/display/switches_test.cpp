/*
 * Runs the whole program and works its menus by key, checking that each switch changes the screen,
 * the field and the counts together. A switch starts from StartPastTitle, goes through LifeItem or
 * ColourItem, and is then judged by the page text, the attributes and the global state. The
 * adapter is fixed when the fixture is built, so each further adapter has its own derived fixture.
 */
#include <gtest/gtest.h>

#include "support/keys.h"
#include "support/program_run.h"
#include "support/screen.h"

namespace {

using namespace test_keys;
using testing_support::AllAttr;
using testing_support::LayCells;
using testing_support::ProgramRun;
using testing_support::ScreenText;

class SwitchesTest : public ProgramRun {
 protected:
  // The default lets the test framework build the fixture without arguments, while the derived
  // fixtures pass their own adapter.
  explicit SwitchesTest(platform::Adapter adapter = platform::Adapter::Vga)
      : ProgramRun({.adapter = adapter}) {}
  // The closing Esc leaves the menu, so the next item can again be reached from the menu bar and
  // the page can be read without the menu over it.
  void LifeItem(const char* hotKey) {
    run_.Press("L");
    run_.Press(hotKey);
    run_.Press(kEsc);
  }
  void ColourItem(const char* hotKey) {
    run_.Press("C");
    run_.Press(hotKey);
    run_.Press(kEsc);
  }
};

TEST_F(SwitchesTest, VgaSwitchesToFiftyLinesAndBack) {
  StartPastTitle();
  LifeItem("s");
  EXPECT_EQ(platform::PageLines(), 50);
  // Four lines go to the menu bar, the two frame rows and the status line: 50 - 4 = 46, and
  // likewise 43 - 4 = 39.
  EXPECT_EQ(core::World.CellRows, 46);
  EXPECT_EQ(ScreenText(49, 1, 3), "░░░");
  EXPECT_EQ(ScreenText(50, 1, 12), " Generation ");
  EXPECT_EQ(ScreenText(48, 1, 1), "v");
  EXPECT_EQ(ScreenText(1, 3, 6), "File");
  EXPECT_FALSE(platform::CursorVisible());
  LifeItem("s");
  EXPECT_EQ(platform::PageLines(), 25);
  EXPECT_EQ(ScreenText(25, 1, 12), " Generation ");
}

class EgaSwitchesTest : public SwitchesTest {
 protected:
  EgaSwitchesTest() : SwitchesTest(platform::Adapter::Ega) {}
};

TEST_F(EgaSwitchesTest, EgaSwitchesToFortyThreeLines) {
  StartPastTitle();
  LifeItem("s");
  EXPECT_EQ(platform::PageLines(), 43);
  EXPECT_EQ(core::World.CellRows, 39);
  EXPECT_EQ(ScreenText(43, 1, 12), " Generation ");
}

class CgaSwitchesTest : public SwitchesTest {
 protected:
  CgaSwitchesTest() : SwitchesTest(platform::Adapter::Cga) {}
};

TEST_F(CgaSwitchesTest, CgaHasNoTallerMode) {
  StartPastTitle();
  // The same key is pressed as on the other adapters, but here it has to leave the mode and the
  // page as they were.
  LifeItem("s");
  EXPECT_EQ(platform::PageLines(), 25);
  EXPECT_EQ(display::Screen.ScreenMode, 0);
}

TEST_F(SwitchesTest, CellsBelowTheShortFieldComeBackUnchangedInWrap) {
  StartPastTitle();
  LifeItem("b");  // WRAP, so row 22 is not the cleared ring
  LifeItem("s");
  LayCells({{10, 30}, {11, 30}, {12, 30}, {40, 22}});
  ASSERT_EQ(core::Run.Population, 4);
  LifeItem("s");
  // All four cells lie in rows 22 and 30, below the 21-row field, so none is counted although they
  // stay in the plane.
  EXPECT_EQ(core::Run.Population, 0);
  LifeItem("s");
  EXPECT_EQ(core::Run.Population, 4);
  EXPECT_EQ(ScreenText(32, 11, 13), "███");
}

TEST_F(SwitchesTest, MonochromeTwiceRestoresTheColourSetAndItsCellColours) {
  StartPastTitle();
  // A colour chosen by hand does not survive the round trip: the second switch loads the colour
  // set's own 0Fh, not this 0Ch.
  display::Settings.LiveAttr = 0x0C;
  ColourItem("m");
  EXPECT_TRUE(display::Screen.MonoMode);
  EXPECT_TRUE(AllAttr(1, 4, 6, 0x07));  // the bar in the mono set
  EXPECT_TRUE(AllAttr(25, 1, 12, 0x70));
  ColourItem("m");
  EXPECT_FALSE(display::Screen.MonoMode);
  EXPECT_EQ(display::Settings.LiveAttr, 0x0F);
  EXPECT_EQ(display::Settings.DeadAttr, 0x08);
  EXPECT_TRUE(AllAttr(25, 1, 12, 0x4F));
}

TEST_F(SwitchesTest, WrapBorderBlanksTheFrameAndJoinsTheEdges) {
  StartPastTitle();
  // Column 0 folds to column 78, so (1, 10) gains both right-edge cells as diagonal neighbours
  // under wrap and has none under a dead border.
  LayCells({{1, 10}, {78, 9}, {78, 11}});
  EXPECT_EQ(core::World.StepCounts[core::CellIndex(1, 10)], 0);
  LifeItem("b");
  EXPECT_EQ(ScreenText(2, 2, 4), "   ");
  EXPECT_EQ(ScreenText(3, 1, 1), "1");
  EXPECT_EQ(core::World.StepCounts[core::CellIndex(1, 10)], 2);
}

}  // namespace
