#include <gtest/gtest.h>

#include "support/fresh_program.h"

namespace {

using testing_support::Cells;
using testing_support::FreshProgram;
using testing_support::LayCells;
using testing_support::Live;

class StepTest : public FreshProgram {
 protected:
  // The live cells of the field alone, where support's LiveCells reads the whole plane.
  static Cells FieldCells() {
    Cells cells;
    for (int c = 1; c <= 78; ++c) {
      for (int r = 1; r <= core::World.CellRows; ++r) {
        if (Live(c, r)) cells.insert({c, r});
      }
    }
    return cells;
  }
  static Cells Shift(const Cells& cells, int dc, int dr) {
    Cells moved;
    for (auto [c, r] : cells) moved.insert({c + dc, r + dr});
    return moved;
  }
};

TEST_F(StepTest, SmallPatternsFollowTheRule) {
  struct Case {
    const char* name;
    Cells before, afterOne;
  };
  const Case cases[] = {
      {"blinker", {{10, 5}, {11, 5}, {12, 5}}, {{11, 4}, {11, 5}, {11, 6}}},
      {"block", {{3, 3}, {4, 3}, {3, 4}, {4, 4}}, {{3, 3}, {4, 3}, {3, 4}, {4, 4}}},
      {"single cell", {{30, 10}}, {}},
      {"pair", {{30, 10}, {31, 10}}, {}},
      // (21, 11) has three neighbours, one of which dies in the same step: it is still born.
      {"birth beside a death", {{20, 10}, {21, 10}, {22, 12}}, {{21, 11}}},
  };
  for (const Case& c : cases) {
    core::ResetWorld();
    for (auto [col, row] : c.before) core::World.CellGrid[core::CellIndex(col, row)] = 1;
    core::RecountAll();
    core::CountPopulation();
    core::AdvanceGeneration();
    EXPECT_EQ(FieldCells(), c.afterOne) << c.name;
    EXPECT_EQ(core::Run.Population, c.afterOne.size()) << c.name;
    EXPECT_EQ(core::World.LiveCounts, core::World.StepCounts) << c.name;
  }
}

TEST_F(StepTest, BlinkerReturnsAfterTwoStepsAndGenerationCounts) {
  LayCells({{10, 5}, {11, 5}, {12, 5}});
  Cells start = FieldCells();
  core::AdvanceGeneration();
  core::AdvanceGeneration();
  EXPECT_EQ(FieldCells(), start);
  EXPECT_EQ(core::Run.Generation, 2);
  EXPECT_EQ(core::Run.Population, 3);
}

// A glider heading right and down; every four generations it moves one cell diagonally.
const Cells kGlider{{2, 1}, {3, 2}, {1, 3}, {2, 3}, {3, 3}};

TEST_F(StepTest, GliderComesBackAcrossTheEdgeOnlyUnderWrap) {
  for (bool wrap : {true, false}) {
    core::ResetWorld();
    core::ResetRunControl();
    core::World.WrapBorder = wrap;
    Cells glider = Shift(kGlider, 70, 5);
    for (auto [c, r] : glider) core::World.CellGrid[core::CellIndex(c, r)] = 1;
    core::RecountAll();
    core::CountPopulation();
    for (int i = 0; i < 4 * 78; ++i) core::AdvanceGeneration();
    if (wrap) {
      // 78 diagonal moves: the same columns again, 78 rows further down (78 mod 21 = 15).
      Cells expected;
      for (auto [c, r] : glider) expected.insert({c, (r - 1 + 78) % 21 + 1});
      EXPECT_EQ(FieldCells(), expected);
    } else {
      // Against the dead corner it ends as a still block; nothing appears at the left edge.
      for (int r = 1; r <= 21; ++r) EXPECT_FALSE(Live(1, r));
      EXPECT_LE(core::Run.Population, 4);
    }
  }
}

TEST_F(StepTest, TickWaitSleepsTheVirtualClockAndReturnsAtOnceForZero) {
  std::uint32_t start = backend_.Ticks();
  core::TickWait(0);
  EXPECT_EQ(backend_.Ticks(), start);
  core::TickWait(18);
  EXPECT_EQ(backend_.Ticks(), start + 18);
  core::Beep(100);
  EXPECT_EQ(backend_.beeps.back(), 100);
  EXPECT_EQ(backend_.Ticks(), start + 20);
}

}  // namespace
