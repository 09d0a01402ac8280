// KELMAR's side: the .LIF file read strictly, and patterns laid into and taken out of the field
// plane (columns 1..78, rows 1..rows, inside the border ring).
#include <algorithm>

#include "lifconv/lifconv.h"

namespace lifconv {
namespace {

constexpr std::uint8_t kRunBase = 0xC0;

bool FailAt(ParseError& error, std::size_t offset, std::string message) {
  error = ParseError{0, 0, static_cast<long>(offset) + 1, std::move(message)};
  return false;
}

std::string Hex(std::uint8_t byte) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  return std::string{kDigits[byte >> 4], kDigits[byte & 15], 'h'};
}

bool IsRing(int column, int row, int rows) {
  return column == 0 || column == core::kPlaneColumns - 1 || row == 0 || row == rows + 1;
}

}  // namespace

bool ReadLif(std::span<const std::uint8_t> bytes, LifFile& file, ParseError& error) {
  file = LifFile{};
  std::size_t at = 0;
  for (int row = 0; at < bytes.size(); ++row) {
    if (row == core::kPlaneRows) return FailAt(error, at, "more than 48 rows");
    int column = 0;
    while (column < core::kPlaneColumns) {
      std::size_t item = at;
      if (at == bytes.size()) {
        return FailAt(error, at, "the file ends inside row " + std::to_string(row));
      }
      std::uint8_t value = bytes[at++];
      int count = 1;
      if (value >= kRunBase) {
        count = value - kRunBase;
        if (at == bytes.size()) {
          return FailAt(error, item, "the file ends between a count byte and its value");
        }
        value = bytes[at++];
      }
      if (value > 1) {
        return FailAt(error, item, "cell value " + Hex(value) + " (cells are 00h or 01h)");
      }
      if (column + count > core::kPlaneColumns) {
        return FailAt(error, item, "a run carries past column 79 of row " + std::to_string(row));
      }
      for (int i = 0; i < count; ++i) file.plane[core::CellIndex(column + i, row)] = value;
      column += count;
    }
    file.rowRecords = row + 1;
  }
  return true;
}

int FieldHeightFor(int rowRecords) {
  for (int rows : formats::kFieldHeights) {
    if (rowRecords <= rows + 2) return rows;
  }
  return formats::kFieldHeights[std::size(formats::kFieldHeights) - 1];
}

Pattern TakeFromField(const core::Plane& plane, int rows, bool withRing) {
  const int first = withRing ? 0 : 1;
  const int lastColumn = withRing ? core::kPlaneColumns - 1 : core::kFieldColumns;
  const int lastRow = withRing ? rows + 1 : rows;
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
      if (plane[core::CellIndex(c, r)] != 0) formats::MakeLive(pattern, c - left, r - top);
    }
  }
  return pattern;
}

Pattern WholeField(const core::Plane& plane, int rows) {
  Pattern pattern;
  pattern.width = core::kFieldColumns;
  pattern.height = rows;
  for (int c = 1; c <= core::kFieldColumns; ++c) {
    for (int r = 1; r <= rows; ++r) {
      if (plane[core::CellIndex(c, r)] != 0) formats::MakeLive(pattern, c - 1, r - 1);
    }
  }
  return pattern;
}

int RingCells(const core::Plane& plane, int rows) {
  int count = 0;
  for (int c = 0; c < core::kPlaneColumns; ++c) {
    for (int r = 0; r <= rows + 1; ++r) {
      if (IsRing(c, r, rows) && plane[core::CellIndex(c, r)] != 0) ++count;
    }
  }
  return count;
}

int LowestLiveRow(const core::Plane& plane) {
  for (int r = core::kPlaneRows - 1; r >= 0; --r) {
    for (int c = 0; c < core::kPlaneColumns; ++c) {
      if (plane[core::CellIndex(c, r)] != 0) return r;
    }
  }
  return -1;
}

}  // namespace lifconv
