// KELMAR's side: patterns taken out of the field plane (columns 1..78, rows 1..rows, inside the
// border ring).
#include <algorithm>

#include "lifconv/lifconv.h"

namespace lifconv {
namespace {

// The ring's bottom edge moves with the field height: for 21 rows it is row 22, and plane rows
// below that are not ring.
bool IsRing(int column, int row, int rows) {
  return column == 0 || column == core::kPlaneColumns - 1 || row == 0 || row == rows + 1;
}

}  // namespace

Pattern WholeField(const core::Plane& plane, int rows) {
  Pattern pattern;
  pattern.width = core::kFieldColumns;
  pattern.height = rows;
  for (int c = 1; c <= core::kFieldColumns; ++c) {
    for (int r = 1; r <= rows; ++r) {
      // The plane counts the field from 1 and the pattern from 0, so field cell (1,1) becomes
      // pattern cell (0,0).
      if (plane[core::CellIndex(c, r)] != 0) formats::MakeLive(pattern, c - 1, r - 1);
    }
  }
  return pattern;
}

int RingCells(const core::Plane& plane, int rows) {
  int count = 0;
  for (int c = 0; c < core::kPlaneColumns; ++c) {
    for (int r = 0; r <= rows + 1; ++r) {
      // Visiting each cell once keeps a corner, which lies on two edges, from counting twice.
      if (IsRing(c, r, rows) && plane[core::CellIndex(c, r)] != 0) ++count;
    }
  }
  return count;
}

int LowestLiveRow(const core::Plane& plane) {
  // Searches upwards through the whole plane, ring included, so a caller can compare the result
  // with rows + 1 to find cells below the chosen field.
  for (int r = core::kPlaneRows - 1; r >= 0; --r) {
    for (int c = 0; c < core::kPlaneColumns; ++c) {
      if (plane[core::CellIndex(c, r)] != 0) return r;
    }
  }
  return -1;
}

}  // namespace lifconv
