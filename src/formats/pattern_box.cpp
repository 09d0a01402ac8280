// A pattern's box: its cells, laid into the field centred or at a chosen place.
#include <algorithm>

#include "formats/formats.h"

namespace formats {

std::string Size(int width, int height) {
  return std::to_string(width) + " x " + std::to_string(height);
}

// Coordinates off the plane read as dead. A pattern's width and height may exceed the plane, since
// the readers keep a file's real size, so loops over them can call this unchecked.
bool Live(const Pattern& pattern, int column, int row) {
  if (column < 0 || column >= core::kPlaneColumns || row < 0 || row >= core::kPlaneRows) {
    return false;
  }
  return pattern.cells[core::CellIndex(column, row)] == 1;
}

void MakeLive(Pattern& pattern, int column, int row) {
  if (column < 0 || column >= core::kPlaneColumns || row < 0 || row >= core::kPlaneRows) return;
  pattern.cells[core::CellIndex(column, row)] = 1;
}

// Answers an empty string on success, else the reason for refusal; `plane` is written only once
// every check has passed.
std::string PlaceInField(const Pattern& pattern, int rows, const Placement& at,
                         core::Plane& plane) {
  const int columns = core::kFieldColumns;
  if (pattern.width > columns || pattern.height > rows) {
    return "the pattern is " + Size(pattern.width, pattern.height) + " cells, larger than the " +
           Size(columns, rows) + " field";
  }
  // Field cells count from 1, as 0 is the ring. An odd spare cell goes to the right or bottom:
  // width 3 in 78 columns gives left = 1 + 75 / 2 = 38, with 37 free columns before it and 38
  // after.
  int left = 1 + (columns - pattern.width) / 2;
  int top = 1 + (rows - pattern.height) / 2;
  if (!at.centred) {
    std::string where = std::to_string(at.column) + "," + std::to_string(at.row);
    if (at.column < 1 || at.column > columns || at.row < 1 || at.row > rows) {
      return "position " + where + " lies outside the " + Size(columns, rows) + " field";
    }
    left = at.column;
    top = at.row;
    // Both are inclusive: width 3 at column 76 ends at 78 and fits, at 77 it would reach 79. If
    // both overrun, the message names the column.
    int right = left + pattern.width - 1, bottom = top + pattern.height - 1;
    if (right > columns || bottom > rows) {
      return "placed at " + where + " the pattern (" + Size(pattern.width, pattern.height) +
             ") would reach " +
             (right > columns ? "column " + std::to_string(right)
                              : "row " + std::to_string(bottom)) +
             ", outside the " + Size(columns, rows) + " field";
    }
  }
  // Clears the ring too, and whatever the plane held before.
  plane = core::Plane{};
  for (int c = 0; c < pattern.width; ++c) {
    for (int r = 0; r < pattern.height; ++r) {
      if (Live(pattern, c, r)) plane[core::CellIndex(left + c, top + r)] = 1;
    }
  }
  return {};
}

// Cuts out the smallest box around the live cells, so their place in the field is lost.
Pattern TakeFromField(const core::Plane& plane, int rows, bool withRing) {
  const int first = withRing ? 0 : 1;
  const int lastColumn = withRing ? core::kPlaneColumns - 1 : core::kFieldColumns;
  const int lastRow = withRing ? rows + 1 : rows;
  // Starts inside out, so the first live cell sets all four edges; `right` still at -1 means none
  // was found.
  int left = lastColumn + 1, top = lastRow + 1, right = -1, bottom = -1;
  for (int c = first; c <= lastColumn; ++c) {
    for (int r = first; r <= lastRow; ++r) {
      if (plane[core::CellIndex(c, r)] == 0) continue;
      left = std::min(left, c), right = std::max(right, c);
      top = std::min(top, r), bottom = std::max(bottom, r);
    }
  }
  Pattern pattern;
  if (right < 0) return pattern;
  pattern.width = right - left + 1;
  pattern.height = bottom - top + 1;
  for (int c = left; c <= right; ++c) {
    for (int r = top; r <= bottom; ++r) {
      // Any nonzero cell becomes 1, the one value Live accepts.
      if (plane[core::CellIndex(c, r)] != 0) MakeLive(pattern, c - left, r - top);
    }
  }
  return pattern;
}

}  // namespace formats
