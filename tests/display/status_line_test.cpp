#include <gtest/gtest.h>

#include "support/fresh_program.h"
#include "support/screen.h"

namespace {

using testing_support::AllAttr;
using testing_support::AttrAt;
using testing_support::FreshProgram;
using testing_support::ScreenText;

class StatusLineTest : public FreshProgram {};

constexpr const char* kMenuBar =
    "  File    Edit    Gen 99999    Life    Colour   Quit   Delay 0   SPACE STOP/GO  ";

TEST_F(StatusLineTest, MenuBarAtStartUp) {
  EXPECT_EQ(ScreenText(1), kMenuBar);
  // Hot letters bright, the rest of each title normal, the gaps in the bar colour.
  for (int column : {3, 11, 19, 32, 40, 49, 56, 66}) EXPECT_EQ(AttrAt(column, 1), 0x1F) << column;
  EXPECT_EQ(AttrAt(4, 1), 0x17);
  EXPECT_TRUE(AllAttr(1, 23, 27, 0x4F));  // the limit
  EXPECT_EQ(AttrAt(62, 1), 0x4F);         // the speed digit
  EXPECT_TRUE(AllAttr(1, 72, 75, 0x4F));  // STOP
  EXPECT_TRUE(AllAttr(1, 76, 78, 0x17));  // "/GO"
}

TEST_F(StatusLineTest, OpenMenuTitleIsHighlightedInEachAttributeSet) {
  display::DrawMenuBar('L');
  EXPECT_EQ(ScreenText(1, 32, 35), "Life");
  EXPECT_TRUE(AllAttr(1, 32, 35, 0x0F));
  display::Screen.MonoMode = true;
  display::UseMonoAttributes();
  display::DrawMenuBar('S');
  EXPECT_EQ(ScreenText(1, 66, 70), "SPACE");
  EXPECT_TRUE(AllAttr(1, 66, 70, 0x70));
  EXPECT_EQ(AttrAt(32, 1), 0x0F);  // bar 07h, hot letter bright
}

TEST_F(StatusLineTest, RunStateShowsGoAndTheSpeedDigit) {
  core::Run.Running = true;
  core::Run.DelayTicks = 14;
  core::Run.MaxGenerations = 250;
  display::DrawRunState();
  EXPECT_EQ(ScreenText(1, 23, 27), "  250");
  EXPECT_EQ(ScreenText(1, 62, 62), "7");
  EXPECT_EQ(ScreenText(1, 72, 78), "STOP/GO");
  EXPECT_TRUE(AllAttr(1, 72, 76, 0x17));
  EXPECT_TRUE(AllAttr(1, 77, 78, 0x2F));
}

TEST_F(StatusLineTest, RunAndEditStatusLines) {
  display::DrawStatusLine();
  EXPECT_EQ(ScreenText(25),
            " Generation     0   Population     0     SPACEBAR Stop/Start"
            "                    ");
  EXPECT_TRUE(AllAttr(25, 1, 40, 0x4F));
  EXPECT_TRUE(AllAttr(25, 41, 49, 0x1F));
  EXPECT_TRUE(AllAttr(25, 50, 80, 0x17));

  display::DrawEditStatusLine();
  display::ShowCursorPosition(39, 11);
  EXPECT_EQ(ScreenText(25, 41, 80), " ALT-E Help  " + std::string(20, ' ') + " 39,11 ");
  EXPECT_TRUE(AllAttr(25, 41, 46, 0x1F));
  EXPECT_TRUE(AllAttr(25, 74, 80, 0x70));
}

TEST_F(StatusLineTest, PopulationIsBrightOnlyOnTheFirstShowingAfterAChange) {
  display::DrawStatusLine();
  core::Run.Population = 0;  // PrevPopulation starts at 1: the first showing is bright
  display::UpdateStatusNumbers();
  EXPECT_TRUE(AllAttr(25, 32, 36, 0x4F));
  display::UpdateStatusNumbers();
  EXPECT_TRUE(AllAttr(25, 32, 36, 0x47));
  core::Run.Population = 12;
  core::Run.Generation = 345;
  display::UpdateStatusNumbers();
  EXPECT_EQ(ScreenText(25, 13, 17), "  345");
  EXPECT_EQ(ScreenText(25, 32, 36), "   12");
  EXPECT_TRUE(AllAttr(25, 32, 36, 0x4F));
}

}  // namespace
