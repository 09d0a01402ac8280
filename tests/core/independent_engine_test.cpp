// The field's evolution checked against a second, deliberately simple engine that recounts every
// neighbourhood from scratch each generation.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "support/fresh_program.h"

namespace {

using Field = std::vector<std::vector<int>>;  // [column 1..78][row 1..rows], 0 or 1

Field NextGeneration(const Field& now, int rows, bool wrap) {
  auto at = [&](int c, int r) {
    if (wrap) {
      c = (c - 1 + 78) % 78 + 1;
      r = (r - 1 + rows) % rows + 1;
    } else if (c < 1 || c > 78 || r < 1 || r > rows) {
      return 0;
    }
    return now[c][r];
  };
  Field next = now;
  for (int c = 1; c <= 78; ++c) {
    for (int r = 1; r <= rows; ++r) {
      int n = 0;
      for (int dc = -1; dc <= 1; ++dc) {
        for (int dr = -1; dr <= 1; ++dr) {
          if (dc != 0 || dr != 0) n += at(c + dc, r + dr);
        }
      }
      next[c][r] = (n == 3 || (n == 2 && now[c][r] == 1)) ? 1 : 0;
    }
  }
  return next;
}

class IndependentEngineTest : public testing_support::FreshProgram {};

TEST_F(IndependentEngineTest, RandomFieldsEvolveAlikeInEveryHeightAndBorder) {
  std::mt19937 engine(2026);
  for (int rows : {21, 39, 46}) {
    for (bool wrap : {false, true}) {
      core::ResetWorld();
      core::ResetRunControl();
      testing_support::SetRows(rows);
      core::World.WrapBorder = wrap;
      Field field(79, std::vector<int>(rows + 1, 0));
      for (int c = 1; c <= 78; ++c) {
        for (int r = 1; r <= rows; ++r) {
          field[c][r] = static_cast<int>(engine() % 3 == 0);
          core::World.CellGrid[core::CellIndex(c, r)] = static_cast<std::uint8_t>(field[c][r]);
        }
      }
      core::RecountAll();
      core::CountPopulation();
      for (int generation = 1; generation <= 300; ++generation) {
        core::AdvanceGeneration();
        field = NextGeneration(field, rows, wrap);
        int population = 0;
        for (int c = 1; c <= 78; ++c) {
          for (int r = 1; r <= rows; ++r) {
            population += field[c][r];
            ASSERT_EQ(core::World.CellGrid[core::CellIndex(c, r)], field[c][r])
                << "cell " << c << "," << r << " at generation " << generation << ", " << rows
                << " rows, " << (wrap ? "WRAP" : "DEAD");
          }
        }
        ASSERT_EQ(core::Run.Population, population) << "generation " << generation;
      }
    }
  }
}

}  // namespace
