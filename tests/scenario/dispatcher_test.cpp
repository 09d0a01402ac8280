#include <gtest/gtest.h>

#include "support/keys.h"
#include "support/program_run.h"
#include "support/screen.h"

namespace {

using namespace test_keys;
using testing_support::AllAttr;
using testing_support::AttrAt;
using testing_support::LayCells;
using testing_support::ProgramRun;
using testing_support::ScreenText;

class DispatcherTest : public ProgramRun {};

TEST_F(DispatcherTest, EntersEditModeDirectlyOrByEnterOnTheWalkedTitle) {
  StartPastTitle();
  run_.Press("e");
  EXPECT_EQ(ScreenText(25, 41, 53), " ALT-E Help  ");
  EXPECT_EQ(ScreenText(25, 74, 79), " 39,11");
  EXPECT_TRUE(AllAttr(1, 11, 14, 0x0F));
  run_.Press(kEsc);
  EXPECT_EQ(ScreenText(25, 41, 60), " SPACEBAR Stop/Start");
  EXPECT_EQ(AttrAt(11, 1), 0x1F);  // the bar without a highlight again

  run_.Press("F");
  run_.Press(kRight);  // Edit by walking: the title only
  EXPECT_EQ(ScreenText(25, 41, 60), " SPACEBAR Stop/Start");
  run_.Press("x");  // other keys are ignored there
  run_.Press(kEnter);
  EXPECT_EQ(ScreenText(25, 41, 53), " ALT-E Help  ");
  run_.Press(kEsc);
  run_.Press("G");
  run_.Press(kLeft);
  run_.Press(kEsc);  // Esc on the walked Edit title ends the command
  EXPECT_EQ(ScreenText(1, 11, 14), "Edit");
  EXPECT_EQ(AttrAt(12, 1), 0x17);
}

TEST_F(DispatcherTest, FillsAndCataloguePagesFromTheFileMenuKeepTheGeneration) {
  StartPastTitle();
  core::Run.Generation = 500;
  struct Case {
    const char* item;
    int population;
  };
  for (const Case& c : {Case{"5", 858}, Case{"6", 819}, Case{"7", 819}, Case{"2", 99},
                        Case{"3", 174}, Case{"4", 122}}) {
    run_.Press("F");
    run_.Press(c.item);
    EXPECT_EQ(core::Run.Population, c.population) << c.item;
    EXPECT_EQ(ScreenText(25, 32, 36), std::string(5 - std::to_string(c.population).size(), ' ') +
                                          std::to_string(c.population));
    EXPECT_EQ(core::Run.Generation, 500);
    EXPECT_EQ(AttrAt(3, 1), 0x1F);  // closed: the bar without a highlight
  }
  EXPECT_EQ(ScreenText(22, 50, 54), "Laser");  // the page's labels are on the screen
}

TEST_F(DispatcherTest, ADigitOnTheMainScreenSetsTheSpeedAndEndsSingleStep) {
  StartPastTitle();
  LayCells({{10, 5}, {11, 5}, {12, 5}});
  run_.Press("D");
  run_.Press("s");  // one step, the Delay menu opens again on Single step
  EXPECT_EQ(core::Run.Generation, 1);
  EXPECT_TRUE(AllAttr(13, 57, 72, 0x0F));
  run_.Press(kEnter);
  EXPECT_EQ(core::Run.Generation, 2);
  run_.Press(kEsc);
  EXPECT_FALSE(core::Run.SingleStep);
  core::Run.SingleStep = true;
  run_.Press("6");
  EXPECT_FALSE(core::Run.SingleStep);
  EXPECT_EQ(core::Run.DelayTicks, 12);
  EXPECT_EQ(ScreenText(1, 62, 62), "6");
}

TEST_F(DispatcherTest, SingleStepAtTheLimitHandsTheStopToTheRunLoop) {
  StartPastTitle();
  LayCells({{10, 5}, {11, 5}, {12, 5}});
  core::Run.MaxGenerations = 3;
  core::Run.Generation = 2;
  run_.Press("D");
  run_.Press("s");
  EXPECT_EQ(core::Run.Generation, 3);
  EXPECT_EQ(ScreenText(25, 1, 35), " Maximum number of generations - 3 ");
}

TEST_F(DispatcherTest, CharacterAndColourChoicesReachTheField) {
  StartPastTitle();
  LayCells({{10, 5}, {11, 5}, {12, 5}});
  run_.Press("L");
  run_.Press("c");  // Char set SELECT: the chosen characters (still the defaults)
  run_.Press("l");  // Live cell char: the table
  // One key at a time: top row, its start, one row down.
  for (auto key : {platform::headless::kPgUp, platform::headless::kHome, kDown}) run_.Press(key);
  run_.Press(kEnter);
  run_.Press(kEsc);
  EXPECT_EQ(ScreenText(7, 11, 13), "(((");
  EXPECT_EQ(display::Settings.LiveCharChosen, '(');

  run_.Press("C");
  run_.Press("a");  // Automatic off
  run_.Press("l");  // Live cell colour, opening on F WHITE
  EXPECT_EQ(ScreenText(16, 1, 7), "F WHITE");
  run_.Press(platform::headless::kUp);  // E YELLOW
  run_.Press(kEnter);
  run_.Press(kEsc);
  EXPECT_TRUE(AllAttr(7, 11, 13, 0x0E));
}

}  // namespace
