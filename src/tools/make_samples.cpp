// Writes the sample patterns of the play directory with KELMAR's own saver, so that they are
// .LIF files exactly as the program writes them. Run by the build: make_samples DIRECTORY.
#include <unistd.h>

#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>

#include "core/world.h"
#include "display/screen.h"
#include "files/files.h"
#include "patterns/patterns.h"

namespace {

using Cells = std::initializer_list<std::pair<int, int>>;

// Offsets from a pattern's top-left corner.
constexpr Cells kGlider{{1, 0}, {2, 1}, {0, 2}, {1, 2}, {2, 2}};
constexpr Cells kRPentomino{{1, 0}, {2, 0}, {0, 1}, {1, 1}, {1, 2}};
constexpr Cells kAcorn{{1, 0}, {3, 1}, {0, 2}, {1, 2}, {4, 2}, {5, 2}, {6, 2}};
constexpr Cells kLightweightShip{{1, 0}, {4, 0}, {0, 1}, {0, 2}, {4, 2},
                                 {0, 3}, {1, 3}, {2, 3}, {3, 3}};
constexpr Cells kGliderGun{{24, 0}, {22, 1}, {24, 1}, {12, 2}, {13, 2}, {20, 2}, {21, 2}, {34, 2},
                           {35, 2}, {11, 3}, {15, 3}, {20, 3}, {21, 3}, {34, 3}, {35, 3}, {0, 4},
                           {1, 4},  {10, 4}, {16, 4}, {20, 4}, {21, 4}, {0, 5},  {1, 5},  {10, 5},
                           {14, 5}, {16, 5}, {17, 5}, {22, 5}, {24, 5}, {10, 6}, {16, 6}, {24, 6},
                           {11, 7}, {15, 7}, {12, 8}, {13, 8}};

// Only turns cells on and clears nothing, so the field has to be empty beforehand. kGlider laid at
// 5, 3 puts its first offset {1, 0} at column 6, row 3.
void Lay(Cells cells, int left, int top) {
  for (auto [column, row] : cells)
    core::World.CellGrid[core::CellIndex(left + column, top + row)] = 1;
}

// Success is a 0 from SavePatternFile; the name goes to standard error on failure, so a broken
// build tells which sample it was.
bool Save(const char* name) {
  if (files::SavePatternFile(name) == 0) return true;
  std::fprintf(stderr, "make_samples: cannot write %s\n", name);
  return false;
}

// The field is cleared first because Lay adds to what is there, and otherwise each sample would
// also hold the cells of the one before.
bool SaveCells(const char* name, Cells cells, int left, int top) {
  core::ClearField();
  Lay(cells, left, top);
  return Save(name);
}

// The code is the same character that the File menu gives for its built-in patterns, such as '2'
// for Still life.
bool SavePage(const char* name, char code) {
  patterns::LayPattern(code);
  return Save(name);
}

}  // namespace

int main(int argc, char** argv) {
  // The samples are saved under bare names, so the program moves into the target directory first.
  if (argc != 2 || chdir(argv[1]) != 0) {
    std::fprintf(stderr, "usage: make_samples DIRECTORY (an existing one)\n");
    return 2;
  }
  display::Settings = display::ScreenSettings{};  // the 25-line field, as at start-up
  // The && chain stops at the first failure: the samples after it are not written and the exit
  // code is 1.
  bool ok =
      SaveCells("GLIDER.LIF", kGlider, 5, 3) && SaveCells("RPENTO.LIF", kRPentomino, 38, 10) &&
      SaveCells("ACORN.LIF", kAcorn, 36, 10) && SaveCells("SPACESHP.LIF", kLightweightShip, 4, 9) &&
      SaveCells("GLIDEGUN.LIF", kGliderGun, 3, 2) && SavePage("STILLIFE.LIF", '2') &&
      SavePage("CYCLES1.LIF", '3') && SavePage("CYCLES2.LIF", '4');
  return ok ? 0 : 1;
}
