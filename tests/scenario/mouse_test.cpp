// The whole program under the mouse: menu titles and items, the boxes any key closes, the
// end-of-run prompt, edit mode's cells and blocks, and the dialogs that must not see reports.
#include <gtest/gtest.h>

#include "core/run_control.h"
#include "core/world.h"
#include "platform/headless/headless.h"
#include "support/keys.h"
#include "support/program_run.h"
#include "support/screen.h"

namespace {

using platform::MouseAction;
using platform::MouseButton;
using platform::headless::Mouse;
using namespace test_keys;
using testing_support::ProgramRun;
using testing_support::ScreenLines;
using testing_support::ScreenText;

class MouseTest : public ProgramRun {
 protected:
  static bool Live(int column, int row) {
    return core::World.CellGrid[core::CellIndex(column, row)] != 0;
  }
};

TEST_F(MouseTest, AClickOnATitleOpensItsMenuAndAClickOnAnItemChoosesIt) {
  StartPastTitle();
  run_.Click(60, 1);  // "Delay", columns 56 to 60
  EXPECT_EQ(ScreenText(3, 57, 71), "0 Maximum speed");
  run_.Click(64, 8);  // item 6: speed 5
  EXPECT_EQ(core::Run.DelayTicks, 10);
  EXPECT_EQ(ScreenText(3, 57, 71), "···············");  // the box is gone
  EXPECT_EQ(ScreenText(1, 62, 62), "5");
}

TEST_F(MouseTest, AClickOutsideTheBoxClosesItAndTheFrameDoesNothing) {
  StartPastTitle();
  const auto before = ScreenLines(1, 25);
  run_.Click(3, 1);
  EXPECT_EQ(ScreenText(3, 4, 12), "Load file");
  run_.Click(2, 2);    // the box's corner
  run_.Click(10, 15);  // its left edge, beside "X-hatch lines"
  run_.Press(Mouse(MouseAction::Press, 5, 7, MouseButton::Right));
  EXPECT_EQ(ScreenText(3, 4, 12), "Load file");
  run_.Click(50, 20);
  EXPECT_EQ(ScreenLines(1, 25), before);
}

TEST_F(MouseTest, QuitIsTwoClicksAway) {
  StartPastTitle();
  run_.Click(49, 1);
  run_.Click(50, 4);  // "Yes"
  EXPECT_TRUE(run_.Finished());
  EXPECT_EQ(run_.ExitCode(), 0);
}

TEST_F(MouseTest, OnTheMainScreenOnlyTheTitlesAnswer) {
  StartPastTitle();
  const auto before = ScreenLines(1, 25);
  for (int column : {1, 7, 23, 62, 72, 80}) run_.Click(column, 1);  // gaps, limit, speed, STOP
  run_.Click(40, 12);
  run_.Wheel(false, 40, 12);
  run_.Drag(10, 5, 30, 10);
  run_.Click(300, 999);
  EXPECT_EQ(ScreenLines(1, 25), before);
  EXPECT_FALSE(core::Run.Running);
}

TEST_F(MouseTest, AClickClosesTheTitleBoxAsAKeyWouldAndItsReleaseClosesNothing) {
  run_.Start(program::RunKelmar);
  run_.Press(Mouse(MouseAction::Drag, 40, 12));  // no key: the box stays
  bool titleShown = false;
  for (const std::string& line : ScreenLines(1, 25))
    titleShown = titleShown || line.find("THE GAME OF LIFE") != std::string::npos;
  EXPECT_TRUE(titleShown);
  run_.Click(40, 12);
  EXPECT_EQ(ScreenText(3, 4, 12), "Load file");  // what the first key always opens
}

TEST_F(MouseTest, AClickAtTheEndOfRunPromptContinues) {
  StartPastTitle();
  run_.Press("E");
  run_.Press(kIns);  // one cell: it dies at once
  run_.Press(kEsc);
  run_.Press(" ");
  EXPECT_EQ(ScreenText(25, 41, 59), " SPACEBAR Continue ");
  run_.Press(Mouse(MouseAction::Release, 40, 12));
  run_.Wheel(true, 40, 12);
  EXPECT_EQ(ScreenText(25, 41, 59), " SPACEBAR Continue ");
  run_.Click(40, 12);
  EXPECT_EQ(ScreenText(25, 41, 60), " SPACEBAR Stop/Start");
  EXPECT_FALSE(core::Run.Running);
}

TEST_F(MouseTest, InEditModeAClickMovesTheCursorAndFlipsTheCell) {
  StartPastTitle();
  run_.Press("E");
  run_.Click(11, 5);  // field cell (10, 3)
  EXPECT_TRUE(Live(10, 3));
  EXPECT_EQ(core::Run.Population, 1);
  EXPECT_EQ(ScreenText(25, 74, 79), " 10, 3");
  run_.Click(11, 5);
  EXPECT_FALSE(Live(10, 3));
  EXPECT_EQ(core::Run.Population, 0);
  // Off the field: the frame, the bar, the status line, a press let go off the field.
  for (auto [column, line] : {std::pair{1, 5}, {80, 5}, {11, 2}, {11, 24}, {40, 1}, {40, 25}})
    run_.Click(column, line);
  run_.Drag(11, 5, 11, 24);
  run_.Press(Mouse(MouseAction::Press, 20, 10, MouseButton::Right));
  run_.Press(Mouse(MouseAction::Release, 20, 10, MouseButton::Right));
  EXPECT_EQ(core::Run.Population, 0);
  EXPECT_EQ(ScreenText(25, 74, 79), " 10, 3");
  run_.Wheel(false, 40, 12);
  run_.Wheel(false, 40, 12);
  run_.Wheel(true, 40, 12);
  EXPECT_EQ(ScreenText(25, 74, 79), " 10, 4");
  run_.Press(kIns);  // the keys go on from where the mouse left the cursor
  EXPECT_TRUE(Live(10, 4));
}

TEST_F(MouseTest, ADragInEditModeMarksABlock) {
  StartPastTitle();
  run_.Press("E");
  run_.Click(12, 6);        // cell (11, 4) inside the block to be
  run_.Click(30, 6);        // cell (29, 4) outside it
  run_.Drag(14, 7, 11, 5);  // cells (13, 5) to (10, 3)
  EXPECT_EQ(ScreenText(25, 74, 79), " 10, 3");
  run_.Press(Alt('C'));  // clears the block
  EXPECT_FALSE(Live(11, 4));
  EXPECT_TRUE(Live(29, 4));
}

TEST_F(MouseTest, AReportTypesNothingInTheLimitDialog) {
  StartPastTitle();
  run_.Press("G");
  run_.Press("M");
  run_.Click(40, 3);
  run_.Wheel(true, 40, 3);
  run_.Press("7");
  run_.Click(40, 3);
  run_.Press(kEnter);
  EXPECT_EQ(core::Run.MaxGenerations, 7);
}

}  // namespace
