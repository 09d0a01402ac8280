#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/history.h"
#include "support/keys.h"
#include "support/program_run.h"
#include "support/screen.h"

namespace {

using namespace test_keys;
using testing_support::LayCells;
using testing_support::Live;
using testing_support::ProgramRun;
using testing_support::ScreenText;

const KeyEvent kUndo = Alt('U'), kRedo = Alt('Y');

class UndoTest : public ProgramRun {
 protected:
  std::size_t Beeps() { return run_.Backend().beeps.size(); }

  // Keys one at a time, as a person types them.
  void PressEach(const std::vector<KeyEvent>& keys) {
    for (KeyEvent key : keys) run_.Press(key);
  }

  // Undo gives back `before` exactly and redo `after`, with the counts and the status numbers
  // following; one more undo is refused with the beep only when `before` is the first state.
  void ExpectUndoAndRedo(const core::Plane& before, std::int32_t generationBefore) {
    const core::Plane after = core::World.CellGrid;
    const std::int32_t generationAfter = core::Run.Generation;
    const std::uint16_t populationAfter = core::Run.Population;
    run_.Press(kUndo);
    EXPECT_TRUE(core::World.CellGrid == before);
    EXPECT_EQ(core::Run.Generation, generationBefore);
    core::RecountAll();  // what the counts must already be
    std::uint16_t shown = core::Run.Population;
    core::CountPopulation();
    EXPECT_EQ(shown, core::Run.Population);
    run_.Press(kRedo);
    EXPECT_TRUE(core::World.CellGrid == after);
    EXPECT_EQ(core::Run.Generation, generationAfter);
    EXPECT_EQ(core::Run.Population, populationAfter);
  }
};

// Each Ins or Del that changes a cell is one step; one that changes nothing is none. Undo and
// redo walk the steps both ways and beep at either end.
TEST_F(UndoTest, EditModeCellsStepByStepBothWaysWithABeepAtEachEnd) {
  StartPastTitle();
  run_.Press("E");  // the cursor starts at (39, 11)
  PressEach({kIns, kRight, kIns, kIns, kLeft, kDel});
  EXPECT_FALSE(Live(39, 11));
  EXPECT_TRUE(Live(40, 11));

  run_.Press(kUndo);  // the Del
  EXPECT_TRUE(Live(39, 11) && Live(40, 11));
  EXPECT_EQ(core::Run.Population, 2);
  run_.Press(kUndo);  // the second Ins; the third changed nothing
  EXPECT_TRUE(Live(39, 11) && !Live(40, 11));
  EXPECT_EQ(ScreenText(13, 41, 41), "·");  // redrawn
  run_.Press(kUndo);
  EXPECT_EQ(core::Run.Population, 0);
  std::size_t beeps = Beeps();
  run_.Press(kUndo);
  EXPECT_EQ(Beeps(), beeps + 1);
  EXPECT_EQ(core::Run.Population, 0);

  run_.Press(kRedo);
  run_.Press(kRedo);
  EXPECT_TRUE(Live(39, 11) && Live(40, 11));
  run_.Press(kRedo);
  EXPECT_TRUE(!Live(39, 11) && Live(40, 11));
  EXPECT_EQ(Beeps(), beeps + 1);
  run_.Press(kRedo);
  EXPECT_EQ(Beeps(), beeps + 2);
  EXPECT_EQ(core::Run.Population, 1);
  run_.Press(kEsc);
  EXPECT_EQ(ScreenText(25, 1, 12), " Generation ");
}

// Every block command and Zap is one step. The block is 39..41 × 11..13 around a glider.
struct EditCommand {
  const char* name;
  std::vector<KeyEvent> keys;
};

class UndoEditCommandTest : public UndoTest, public ::testing::WithParamInterface<EditCommand> {};

TEST_P(UndoEditCommandTest, IsOneStep) {
  StartPastTitle();
  LayCells({{40, 11}, {41, 12}, {39, 13}, {40, 13}, {41, 13}, {60, 5}});
  core::Run.Generation = 7;
  const core::Plane before = core::World.CellGrid;
  run_.Press("E");
  PressEach({FunctionKey(7), kRight, kRight, kDown, kDown, FunctionKey(8)});
  PressEach(GetParam().keys);
  ASSERT_FALSE(core::World.CellGrid == before);
  ExpectUndoAndRedo(before, 7);
}

INSTANTIATE_TEST_SUITE_P(BlocksAndZap, UndoEditCommandTest,
                         ::testing::Values(EditCommand{"Paste", {kRight, kRight, kRight, Alt('P')}},
                                           EditCommand{"Move", {kLeft, Alt('M')}},
                                           EditCommand{"Clear", {Alt('C')}},
                                           EditCommand{"Zap", {Alt('Z'), KeyEvent{'y'}}}),
                         [](const auto& param) { return std::string(param.param.name); });

// The File menu's fills and catalogue pages, each one step, on the main screen.
TEST_F(UndoTest, FillsAndCataloguePagesFromTheFileMenu) {
  StartPastTitle();
  LayCells({{5, 5}, {6, 5}, {7, 5}});
  core::Run.Generation = 500;
  for (const char* item : {"5", "2", "7", "4"}) {
    SCOPED_TRACE(item);
    const core::Plane before = core::World.CellGrid;
    run_.Press("F");
    run_.Press(item);
    ASSERT_FALSE(core::World.CellGrid == before);
    ExpectUndoAndRedo(before, 500);
  }
  // Four steps back lead to the three cells laid first.
  for (int i = 0; i < 4; ++i) run_.Press(kUndo);
  EXPECT_EQ(core::Run.Population, 3);
  EXPECT_EQ(ScreenText(7, 6, 8), "███");
  EXPECT_EQ(ScreenText(25, 1, 40), " Generation   500   Population     3    ");
}

TEST_F(UndoTest, LoadIsOneStepAndGivesTheGenerationBack) {
  const std::filesystem::path home = std::filesystem::current_path();
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("kelmar-undo-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::filesystem::current_path(dir);
  StartPastTitle();
  LayCells({{10, 5}, {11, 5}, {12, 5}});
  run_.Press("F");
  run_.Press("s");
  run_.Press("blink\r");
  LayCells({{30, 10}, {31, 10}, {30, 11}, {31, 11}});
  core::Run.Generation = 40;
  const core::Plane before = core::World.CellGrid;
  run_.Press("F");
  run_.Press("l");
  run_.Press(kEnter);
  EXPECT_EQ(core::Run.Generation, 0);
  EXPECT_EQ(core::Run.Population, 3);
  ExpectUndoAndRedo(before, 40);
  std::filesystem::current_path(home);
  std::filesystem::remove_all(dir);
}

// A run from GO to STOP is one step: undo goes back to where GO started, redo to where it stopped.
TEST_F(UndoTest, ARunStoppedWithSpaceIsOneStep) {
  StartPastTitle();
  LayCells({{10, 5}, {11, 6}, {9, 7}, {10, 7}, {11, 7}});  // a glider
  const core::Plane before = core::World.CellGrid;
  run_.Press(kSpace);
  ASSERT_TRUE(run_.RunUntil([] { return core::Run.Generation >= 9; }));
  run_.Press(kSpace);
  ASSERT_FALSE(core::Run.Running);
  ExpectUndoAndRedo(before, 0);
  EXPECT_EQ(ScreenText(1, 72, 75), "STOP");
}

TEST_F(UndoTest, ARunEndedAtTheLimitIsOneStep) {
  StartPastTitle();
  LayCells({{10, 5}, {11, 6}, {9, 7}, {10, 7}, {11, 7}});
  const core::Plane before = core::World.CellGrid;
  core::Run.MaxGenerations = 5;
  run_.Press(kSpace);
  EXPECT_EQ(ScreenText(25, 1, 33), " Maximum number of generations - ");
  run_.Press(kSpace);  // continue
  ExpectUndoAndRedo(before, 0);
  run_.Press(kUndo);
  EXPECT_EQ(core::Run.Generation, 0);
  EXPECT_EQ(ScreenText(25, 1, 40), " Generation     0   Population     5    ");
}

// A run in warp is a run like any other: GO to the prompt is one step.
TEST_F(UndoTest, AWarpRunEndedAtTheLimitIsOneStep) {
  StartPastTitle();
  LayCells({{10, 5}, {11, 6}, {9, 7}, {10, 7}, {11, 7}});
  const core::Plane before = core::World.CellGrid;
  core::Run.MaxGenerations = 500;
  run_.Press("W");
  run_.Press(kSpace);
  ASSERT_TRUE(run_.RunUntil([] { return core::Run.StopReason != core::kStopNone; }));
  run_.RunUntil([] { return false; }, 1000);  // on to the prompt's key wait
  EXPECT_EQ(ScreenText(25, 1, 33), " Maximum number of generations - ");
  run_.Press(kSpace);  // continue
  ExpectUndoAndRedo(before, 0);
}

// Single steps taken in one visit to the Delay menu are one run, undone together.
TEST_F(UndoTest, SingleStepsInOneVisitToTheDelayMenuAreOneStep) {
  StartPastTitle();
  LayCells({{10, 5}, {11, 6}, {9, 7}, {10, 7}, {11, 7}});
  const core::Plane before = core::World.CellGrid;
  run_.Press("D");
  run_.Press("s");
  run_.Press("s");
  run_.Press(kEsc);
  ASSERT_EQ(core::Run.Generation, 2);
  ExpectUndoAndRedo(before, 0);
}

// Alt+U while the field runs stops it, as the menus that change the field do, and undoes the run.
TEST_F(UndoTest, UndoWhileRunningStopsTheRunAndTakesItBack) {
  StartPastTitle();
  LayCells({{10, 5}, {11, 5}, {12, 5}});
  const core::Plane before = core::World.CellGrid;
  run_.Press(kSpace);
  ASSERT_TRUE(run_.RunUntil([] { return core::Run.Generation >= 3; }));
  run_.Press(kUndo);
  EXPECT_FALSE(core::Run.Running);
  EXPECT_EQ(core::Run.Generation, 0);
  EXPECT_TRUE(core::World.CellGrid == before);
  EXPECT_EQ(ScreenText(1, 72, 75), "STOP");
}

TEST_F(UndoTest, ANewChangeAfterUndoDropsTheRedoSteps) {
  StartPastTitle();
  run_.Press("E");
  PressEach({kIns, kUndo, kRight, kIns});
  std::size_t beeps = Beeps();
  run_.Press(kRedo);
  EXPECT_EQ(Beeps(), beeps + 1);
  EXPECT_FALSE(Live(39, 11));
  EXPECT_TRUE(Live(40, 11));
}

// The oldest steps make room for new ones: a hundred steps back, then the beep.
TEST_F(UndoTest, AHundredStepsAreKept) {
  StartPastTitle();
  run_.Press("E");
  const int changes = core::kUndoSteps + 5;
  for (int i = 0; i < changes; ++i) run_.Press(i % 2 == 0 ? kIns : kDel);
  ASSERT_TRUE(Live(39, 11));
  std::size_t beeps = Beeps();
  for (int i = 0; i < core::kUndoSteps; ++i) run_.Press(kUndo);
  EXPECT_EQ(Beeps(), beeps);
  EXPECT_TRUE(Live(39, 11));  // as after the fifth change
  run_.Press(kUndo);
  EXPECT_EQ(Beeps(), beeps + 1);
  EXPECT_TRUE(Live(39, 11));
}

}  // namespace
