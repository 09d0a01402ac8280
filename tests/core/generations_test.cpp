// Many generations in one call against as many single generations: the same cells, counts,
// population and generation, whether the field dies out, reaches the limit or has settled into a
// cycle that the call skips round.
#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

#include "core/bit_engine.h"
#include "support/fresh_program.h"

namespace {

using Cells = std::vector<std::pair<int, int>>;

struct Snapshot {
  core::Plane cells, stepCounts, liveCounts;
  std::int32_t generation;
  std::uint16_t population;
  bool operator==(const Snapshot&) const = default;
};

Snapshot Take() {
  return {core::World.CellGrid, core::World.StepCounts, core::World.LiveCounts,
          core::Run.Generation, core::Run.Population};
}

void Restore(const Snapshot& s) {
  core::World.CellGrid = s.cells;
  core::World.StepCounts = s.stepCounts;
  core::World.LiveCounts = s.liveCounts;
  core::Run.Generation = s.generation;
  core::Run.Population = s.population;
  core::Engine = {};
}

// What the run loop does without the fast path: one generation, then the stop test.
Snapshot SingleSteps(std::int32_t count) {
  for (std::int32_t i = 0; i < count; ++i) {
    core::AdvanceGeneration();
    if (core::Run.Population == 0 || core::Run.Generation >= core::Run.MaxGenerations) break;
  }
  return Take();
}

// `count` generations in calls of `chunk`, each stopping where the run loop would.
Snapshot InChunks(std::int32_t count, std::int32_t chunk) {
  std::int32_t done = 0;
  while (done < count) {
    std::int32_t advanced = core::AdvanceGenerations(std::min(chunk, count - done));
    done += advanced;
    if (core::Run.Population == 0 || core::Run.Generation >= core::Run.MaxGenerations) break;
  }
  return Take();
}

class GenerationsTest : public testing_support::FreshProgram {
 protected:
  void Lay(int rows, bool wrap, const Cells& cells) {
    core::ResetWorld();
    core::ResetRunControl();
    testing_support::SetRows(rows);
    core::World.WrapBorder = wrap;
    for (auto [c, r] : cells) core::World.CellGrid[core::CellIndex(c, r)] = 1;
    core::RecountAll();
    core::CountPopulation();
  }

  void LayRandom(int rows, bool wrap, std::uint32_t seed) {
    std::mt19937 engine(seed);
    Cells cells;
    for (int c = 1; c <= 78; ++c) {
      for (int r = 1; r <= rows; ++r) {
        if (engine() % 2 == 0) cells.push_back({c, r});
      }
    }
    Lay(rows, wrap, cells);
  }

  // The field as it is now, advanced `count` generations in single steps and in calls of each
  // size; every way must end alike.
  void ExpectAlike(std::int32_t count, const char* what) {
    Snapshot start = Take();
    Snapshot single = SingleSteps(count);
    for (std::int32_t chunk : {count, 1000, 997}) {
      Restore(start);
      EXPECT_TRUE(InChunks(count, chunk) == single)
          << what << ", calls of " << chunk << ": generation " << core::Run.Generation
          << " against " << single.generation << ", population " << core::Run.Population
          << " against " << single.population;
    }
  }
};

// A glider heading right and down, one cell diagonally every four generations.
Cells Glider(int dc, int dr) {
  Cells cells{{2, 1}, {3, 2}, {1, 3}, {2, 3}, {3, 3}};
  for (auto& [c, r] : cells) c += dc, r += dr;
  return cells;
}

// The live cells of a picture ('O' live) with its top-left corner at (column, row).
Cells Picture(std::initializer_list<const char*> lines, int column, int row) {
  Cells cells;
  for (const char* line : lines) {
    for (int c = 0; line[c] != '\0'; ++c) {
      if (line[c] == 'O') cells.push_back({column + c, row});
    }
    ++row;
  }
  return cells;
}

const Cells kPulsar =
    Picture({"..OOO...OOO..", ".............", "O....O.O....O", "O....O.O....O", "O....O.O....O",
             "..OOO...OOO..", ".............", "..OOO...OOO..", "O....O.O....O", "O....O.O....O",
             "O....O.O....O", ".............", "..OOO...OOO.."},
            30, 15);

TEST_F(GenerationsTest, CyclesAreSkippedToExactlyWhereSingleStepsEnd) {
  struct Case {
    const char* name;
    int rows;
    bool wrap;
    Cells cells;
    std::int64_t period;
    // Ended by the count, then by the limit: each past the second turn of the cycle, so that it
    // has been found and skipped round, and some way into a turn.
    std::int32_t count, limit;
  };
  const Case cases[] = {
      {"block", 21, false, {{5, 5}, {6, 5}, {5, 6}, {6, 6}}, 1, 2003, 1235},
      {"blinker", 46, true, {{10, 5}, {11, 5}, {12, 5}}, 2, 2003, 1235},
      {"blinker across the wrapped corner", 21, true, {{78, 21}, {1, 21}, {2, 21}}, 2, 2003, 1235},
      {"pulsar", 46, false, kPulsar, 3, 2003, 1235},
      // Back where it started after 78 and 21 whole laps: 4 × lcm(78, 21) generations.
      {"glider round the 78 × 21 torus", 21, true, Glider(30, 8), 4 * 546, 20001, 12345},
      {"glider round the 78 × 39 torus", 39, true, Glider(30, 8), 4 * 78, 2003, 1235},
      {"glider round the 78 × 46 torus", 46, true, Glider(30, 8), 4 * 1794, 20001, 12345},
  };
  for (const Case& c : cases) {
    for (std::int32_t limit : {core::kGenerationLimitMax, c.limit}) {
      Lay(c.rows, c.wrap, c.cells);
      core::Run.MaxGenerations = limit;
      ExpectAlike(c.count, c.name);
      EXPECT_EQ(core::Run.Generation, std::min(limit, c.count)) << c.name;
    }
    Lay(c.rows, c.wrap, c.cells);
    core::AdvanceGenerations(core::kGenerationLimitMax);
    EXPECT_EQ(core::Engine.search.period, c.period) << c.name << ": the cycle was not found";
  }
}

TEST_F(GenerationsTest, RandomFieldsEndAlikeInEveryHeightAndBorder) {
  std::uint32_t seed = 7;
  for (int rows : {21, 39, 46}) {
    for (bool wrap : {false, true}) {
      LayRandom(rows, wrap, ++seed);
      ExpectAlike(30000, wrap ? "random, WRAP" : "random, DEAD");
    }
  }
}

TEST_F(GenerationsTest, StopsAtTheGenerationThePopulationDiesOut) {
  // The diehard vanishes after 130 generations, given room.
  const Cells diehard{{30, 22}, {31, 22}, {31, 23}, {35, 23}, {36, 23}, {37, 23}, {36, 21}};
  Lay(46, false, diehard);
  EXPECT_EQ(core::AdvanceGenerations(1000), 130);
  EXPECT_EQ(core::Run.Generation, 130);
  EXPECT_EQ(core::Run.Population, 0);
  Lay(46, false, diehard);
  ExpectAlike(1000, "diehard");
}

TEST_F(GenerationsTest, AtOrBeyondTheLimitOneGenerationIsTaken) {
  for (std::int32_t generation : {500, 501}) {
    Lay(21, true, {{10, 5}, {11, 5}, {12, 5}});
    core::Run.MaxGenerations = 500;
    core::Run.Generation = generation;
    EXPECT_EQ(core::AdvanceGenerations(100), 1);
    EXPECT_EQ(core::Run.Generation, generation + 1);
  }
}

// The cycle found in one call carries into the next only from the state that call left; a field
// changed in between (here a glider added, cell by cell as the editor does) starts afresh and
// must not be skipped round the old cycle.
TEST_F(GenerationsTest, AFieldChangedBetweenCallsIsSteppedAfresh) {
  // On 39 rows the glider's diagonal never meets the blinker.
  Lay(39, true, {{10, 5}, {11, 5}, {12, 5}});
  core::AdvanceGenerations(100);
  ASSERT_EQ(core::Engine.search.period, 2);
  for (auto [c, r] : Glider(40, 10)) core::SetCell(c, r);
  core::World.StepCounts = core::World.LiveCounts;
  const Snapshot changed = Take();
  const core::EngineState stale = core::Engine;
  const Snapshot single = SingleSteps(1001);
  Restore(changed);
  core::Engine = stale;
  core::AdvanceGenerations(1001);
  EXPECT_TRUE(Take() == single);
  EXPECT_EQ(core::Run.Population, 8);
}

}  // namespace
