/*
 * Checks the bookkeeping around the cell plane: SetCell and ClearCell adjust the neighbour counts
 * and the population one cell at a time, and the results must agree with RecountAll and
 * CountPopulation, which rebuild them from the cells. The tests share the global World and Run, so
 * height, border mode and cells have to be set before a count means anything. The later tests
 * cover changes of border and height, where old cells on the ring or below the field could
 * otherwise leak into the counts.
 */
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <utility>

#include "support/fresh_program.h"

namespace {

using core::CellIndex;
using core::World;
using testing_support::FreshProgram;
using testing_support::LayCells;
using testing_support::Live;
using testing_support::SetRows;

using Cells = std::set<std::pair<int, int>>;

class WorldTest : public FreshProgram {};

// The field positions whose LiveCounts entry a cell at (1, 1) raised.
Cells RaisedBy11(bool wrap) {
  core::World.WrapBorder = wrap;
  // The count plane must be all zero before this call, because every non-zero entry found below is
  // put down to this one cell.
  core::SetCell(1, 1);
  Cells raised;
  for (int c = 1; c <= 78; ++c) {
    for (int r = 1; r <= 21; ++r) {
      if (World.LiveCounts[CellIndex(c, r)] != 0) raised.insert({c, r});
    }
  }
  return raised;
}

TEST_F(WorldTest, CornerCellRaisesItsEightFoldedNeighboursUnderWrap) {
  // Column 0 folds to 78 and row 0 to 21, so the diagonal neighbour (0, 0) becomes (78, 21).
  Cells expected{{78, 21}, {78, 1}, {78, 2}, {1, 21}, {2, 21}, {2, 1}, {1, 2}, {2, 2}};
  EXPECT_EQ(RaisedBy11(true), expected);
  EXPECT_EQ(World.LiveCounts[CellIndex(1, 1)], 0);
  EXPECT_EQ(core::Run.Population, 1);
}

TEST_F(WorldTest, CornerCellUnderDeadBorderRaisesOnlyInFieldNeighbours) {
  Cells expected{{2, 1}, {1, 2}, {2, 2}};
  EXPECT_EQ(RaisedBy11(false), expected);
  // The other five updates land on the ring.
  EXPECT_EQ(World.LiveCounts[CellIndex(0, 0)], 1);
  EXPECT_EQ(World.LiveCounts[CellIndex(0, 2)], 1);
  EXPECT_EQ(World.LiveCounts[CellIndex(2, 0)], 1);
}

TEST_F(WorldTest, SetAndClearAreIdempotentAndUndoEachOther) {
  LayCells({{10, 10}, {11, 10}});
  // A copy of the whole plane, so a stray change to a ring entry is caught as well as one in the
  // field.
  core::Plane before = World.LiveCounts;
  std::uint16_t population = core::Run.Population;
  core::SetCell(10, 10);   // already live
  core::ClearCell(40, 5);  // already dead
  EXPECT_EQ(World.LiveCounts, before);
  EXPECT_EQ(core::Run.Population, population);
  core::SetCell(30, 7);
  core::ClearCell(30, 7);
  EXPECT_EQ(World.LiveCounts, before);
  EXPECT_EQ(core::Run.Population, population);
}

TEST_F(WorldTest, IncrementalCountsMatchAFullRecountInEveryHeightAndBorder) {
  std::mt19937 engine(7);
  for (int rows : {21, 39, 46}) {
    for (bool wrap : {false, true}) {
      core::ResetWorld();
      SetRows(rows);
      core::World.WrapBorder = wrap;
      core::RecountAll();
      // The population is kept by adding and subtracting, so it has to start at the true value for
      // an empty field.
      core::Run.Population = 0;
      for (int i = 0; i < 2000; ++i) {
        int c = 1 + static_cast<int>(engine() % 78), r = 1 + static_cast<int>(engine() % rows);
        // Cells are picked with repetition, so some calls set a live cell or clear a dead one and
        // must change nothing.
        if (engine() & 1)
          core::SetCell(c, r);
        else
          core::ClearCell(c, r);
      }
      // Saved before the recount below overwrites the plane it is compared with.
      core::Plane incremental = World.LiveCounts;
      std::uint16_t population = core::Run.Population;
      core::RecountAll();
      core::CountPopulation();
      EXPECT_EQ(core::Run.Population, population) << rows << " rows, wrap " << wrap;
      for (int c = 1; c <= 78; ++c) {
        for (int r = 1; r <= rows; ++r) {
          // Only field entries are compared: under a dead border the single-cell updates also
          // raise ring entries, which a recount need not reproduce.
          ASSERT_EQ(incremental[CellIndex(c, r)], World.StepCounts[CellIndex(c, r)])
              << c << "," << r << " in " << rows << " rows, wrap " << wrap;
        }
      }
      EXPECT_EQ(World.LiveCounts, World.StepCounts);
    }
  }
}

TEST_F(WorldTest, SwitchToDeadBorderStopsEdgeCellsCountingEachOther) {
  core::World.WrapBorder = true;
  LayCells({{5, 1}, {5, 21}});
  // Rows 1 and 21 touch under wrap, so each of the two cells counts the other once.
  EXPECT_EQ(World.StepCounts[CellIndex(5, 1)], 1);
  core::World.WrapBorder = false;
  core::ClearBorderRing();
  // Both cells lie on the edge, so recounting the edges alone has to bring their counts down to 0.
  core::RecountEdges();
  EXPECT_EQ(World.StepCounts[CellIndex(5, 1)], 0);
  EXPECT_EQ(World.StepCounts[CellIndex(5, 21)], 0);
  EXPECT_EQ(World.LiveCounts, World.StepCounts);
}

TEST_F(WorldTest, RowsBelowTheFieldAreInertButTheRingRowIsCleared) {
  SetRows(46);
  LayCells({{10, 30}, {11, 30}, {12, 30}, {20, 22}});
  // Shrinking the field leaves the cells of the lower rows in the plane; what becomes of them
  // depends on the calls that follow.
  SetRows(21);
  core::ClearBorderRing();
  core::RecountAll();
  core::CountPopulation();
  EXPECT_EQ(core::Run.Population, 0);
  EXPECT_FALSE(Live(20, 22));  // row 22 is the ring of the 21-row field
  EXPECT_TRUE(Live(11, 30));   // out of view, kept
  EXPECT_EQ(World.StepCounts[CellIndex(11, 21)], 0);
}

TEST_F(WorldTest, ClearBorderRingTouchesOnlyTheRing) {
  core::World.CellGrid.fill(1);
  core::ClearBorderRing();
  int cleared = 0;
  for (std::uint8_t v : core::World.CellGrid) cleared += v == 0;
  // Two full rows of 80, corners included, and two columns of 21 between them: 202 bytes for the
  // 21-row field.
  EXPECT_EQ(cleared, 2 * 80 + 2 * 21);
  EXPECT_TRUE(Live(1, 1));
  EXPECT_TRUE(Live(78, 21));
  EXPECT_TRUE(Live(40, 30));
}

}  // namespace
