#include <gtest/gtest.h>

#include "support/fresh_program.h"
#include "support/screen.h"

namespace {

using testing_support::AllAttr;
using testing_support::AttrText;
using testing_support::FreshProgram;
using testing_support::ScreenText;

class StatusLineTest : public FreshProgram {};

// The bar's attributes: 17h the bar, H its hot letters (1Fh), R the limit, the speed digit and
// STOP (4Fh), h an open title (0Fh), G a lit GO (2Fh).
constexpr testing_support::AttrLegend kBarLegend{
    {'.', 0x17}, {'H', 0x1F}, {'R', 0x4F}, {'h', 0x0F}, {'G', 0x2F}};

constexpr const char* kMenuBar =
    "  File    Edit    Gen 99999    Life    Colour   Quit   Delay 0   SPACE STOP/GO  ";
constexpr const char* kMenuBarAttrs =
    "..H.......H.......H...RRRRR....H.......H........H......H.....R...H.....RRRR.....";

TEST_F(StatusLineTest, MenuBarAtStartUp) {
  EXPECT_EQ(ScreenText(1), kMenuBar);
  // Hot letters bright, the rest of each title normal, the gaps in the bar colour.
  EXPECT_EQ(AttrText(1, 1, 80, kBarLegend), kMenuBarAttrs);
}

TEST_F(StatusLineTest, OpenMenuTitleIsHighlightedInEachAttributeSet) {
  display::DrawMenuBar('L');
  EXPECT_EQ(ScreenText(1, 32, 35), "Life");
  EXPECT_EQ(AttrText(1, 30, 37, kBarLegend), "..hhhh..");
  display::Screen.MonoMode = true;
  display::UseMonoAttributes();
  display::DrawMenuBar('S');
  // Bar 07h, hot letters bright (0Fh), the open title and the red fields in inverse (70h).
  EXPECT_EQ(ScreenText(1, 66, 70), "SPACE");
  EXPECT_EQ(AttrText(1, 1, 80, {{'.', 0x07}, {'H', 0x0F}, {'I', 0x70}}),
            "..H.......H.......H...IIIII....H.......H........H......H.....I...IIIII.IIII.....");
}

TEST_F(StatusLineTest, RunStateShowsGoAndTheSpeedDigit) {
  core::Run.Running = true;
  core::Run.DelayTicks = 14;
  core::Run.MaxGenerations = 250;
  display::DrawRunState();
  EXPECT_EQ(ScreenText(1, 23, 27), "  250");
  EXPECT_EQ(ScreenText(1, 62, 62), "7");
  EXPECT_EQ(ScreenText(1, 72, 78), "STOP/GO");
  EXPECT_EQ(AttrText(1, 72, 78, kBarLegend), ".....GG");
}

TEST_F(StatusLineTest, RunAndEditStatusLines) {
  display::DrawStatusLine();
  EXPECT_EQ(ScreenText(25),
            " Generation     0   Population     0     SPACEBAR Stop/Start"
            "                    ");
  EXPECT_EQ(AttrText(25, 1, 80, kBarLegend),
            "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRHHHHHHHHH...............................");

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
