// The field's evolution checked against a second, deliberately simple engine that recounts every
// neighbourhood from scratch each generation.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "support/fresh_program.h"

namespace {

using Field = std::vector<std::vector<int>>;  // [column 1..78][row 1..rows], 0 or 1

// Every read goes to now and every write to next, so a cell never sees a neighbour that has
// already been advanced. Under wrap, rows is a modulus and must not be zero.
Field NextGeneration(const Field& now, int rows, bool wrap) {
  auto at = [&](int c, int r) {
    if (wrap) {
      // Adding 78 before the modulus keeps the result from going negative: column 0 gives 77 % 78
      // + 1 = 78, and column 79 gives 156 % 78 + 1 = 1.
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
      // n leaves out the cell itself. Three neighbours make the cell live whatever it was, two
      // keep it as it is, and other counts leave it dead.
      next[c][r] = (n == 3 || (n == 2 && now[c][r] == 1)) ? 1 : 0;
    }
  }
  return next;
}

// Called on the field after a step, this gives the counts the engine's planes must already hold
// for the next one. Positions past a dead border are skipped, as is the cell itself.
int NeighbourCount(const Field& now, int c, int r, int rows, bool wrap) {
  int n = 0;
  for (int dc = -1; dc <= 1; ++dc) {
    for (int dr = -1; dr <= 1; ++dr) {
      int nc = c + dc, nr = r + dr;
      if (wrap) {
        nc = (nc - 1 + 78) % 78 + 1;
        nr = (nr - 1 + rows) % rows + 1;
      } else if (nc < 1 || nc > 78 || nr < 1 || nr > rows) {
        continue;
      }
      if (dc != 0 || dr != 0) n += now[nc][nr];
    }
  }
  return n;
}

class IndependentEngineTest : public testing_support::FreshProgram {};

// Cells, both count planes and the population after every generation. The bytes outside the field
// hold noise (under WRAP the BorderRing too, as a file saved under WRAP leaves it): the step must
// neither read nor change them.
TEST_F(IndependentEngineTest, RandomFieldsEvolveAlikeInEveryHeightAndBorder) {
  std::mt19937 engine(2026);
  for (int rows : {21, 39, 46}) {
    for (bool wrap : {false, true}) {
      core::ResetWorld();
      core::ResetRunControl();
      testing_support::SetRows(rows);
      core::World.WrapBorder = wrap;
      // The noise fills the whole plane, field included; the loops below then overwrite the field
      // with its own cells.
      for (std::uint8_t& cell : core::World.CellGrid)
        cell = static_cast<std::uint8_t>(engine() & 1);
      if (!wrap) core::ClearBorderRing();
      // Index 0 is left unused in both directions, so the 1-based coordinates serve directly as
      // indices.
      Field field(79, std::vector<int>(rows + 1, 0));
      for (int c = 1; c <= 78; ++c) {
        for (int r = 1; r <= rows; ++r) {
          field[c][r] = static_cast<int>(engine() % 3 == 0);
          core::World.CellGrid[core::CellIndex(c, r)] = static_cast<std::uint8_t>(field[c][r]);
        }
      }
      // Taken after the noise, the ring and the field are in place; only its bytes outside the
      // field are compared later.
      const core::Plane outside = core::World.CellGrid;
      // The cells were written straight into the plane, so counts and population must be rebuilt
      // before the first step.
      core::RecountAll();
      core::CountPopulation();
      for (int generation = 1; generation <= 300; ++generation) {
        // Each engine steps from its own previous result, so a single wrong cell is not corrected
        // by the other side.
        core::AdvanceGeneration();
        field = NextGeneration(field, rows, wrap);
        int population = 0;
        for (int c = 0; c < core::kPlaneColumns; ++c) {
          for (int r = 0; r < core::kPlaneRows; ++r) {
            int at = core::CellIndex(c, r);
            bool inField = c >= 1 && c <= 78 && r >= 1 && r <= rows;
            int cell = inField ? field[c][r] : outside[at];
            ASSERT_EQ(core::World.CellGrid[at], cell)
                << "cell " << c << "," << r << " at generation " << generation << ", " << rows
                << " rows, " << (wrap ? "WRAP" : "DEAD");
            // Outside the field only the cell bytes are compared; the count planes may hold
            // anything there.
            if (!inField) continue;
            population += cell;
            int n = NeighbourCount(field, c, r, rows, wrap);
            ASSERT_EQ(core::World.StepCounts[at], n) << "count " << c << "," << r;
            ASSERT_EQ(core::World.LiveCounts[at], n) << "count " << c << "," << r;
          }
        }
        ASSERT_EQ(core::Run.Population, population) << "generation " << generation;
        ASSERT_EQ(core::Run.Generation, generation);
      }
    }
  }
}

}  // namespace
