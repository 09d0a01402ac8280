// The .LIF format: the rows of a plane from the top border row to the bottom one, each coded as
// literals (one cell, a byte below C0h) and RunPairs (C0h + n, then the value of n cells).
#include "formats/lif.h"

#include <algorithm>

namespace formats {
namespace {

constexpr std::uint8_t kRunBase = 0xC0;
constexpr int kLongestRun = 63;

// One run of `length` equal cells. A lone cell is a literal, unless its value would read as a
// count byte (never so for the 0 and 1 of CellGrid, but the file must read back as it was).
void EmitRun(int length, std::uint8_t value, LifBytes& out, std::size_t& size) {
  if (length == 1 && value < kRunBase) {
    out[size++] = value;
    return;
  }
  while (length > 0) {
    int n = std::min(length, kLongestRun);
    out[size++] = static_cast<std::uint8_t>(kRunBase + n);
    out[size++] = value;
    length -= n;
  }
}

void EncodeRow(const core::Plane& plane, int row, LifBytes& out, std::size_t& size) {
  auto cellAt = [&](int column) { return plane[core::CellIndex(column, row)]; };
  int column = 0;
  while (column < core::kPlaneColumns) {
    std::uint8_t value = cellAt(column);
    int end = column + 1;
    while (end < core::kPlaneColumns && cellAt(end) == value) ++end;
    EmitRun(end - column, value, out, size);
    column = end;
  }
}

bool FailAt(ParseError& error, std::size_t offset, std::string message) {
  error = ParseError{0, 0, static_cast<long>(offset) + 1, std::move(message)};
  return false;
}

std::string Hex(std::uint8_t byte) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  return std::string{kDigits[byte >> 4], kDigits[byte & 15], 'h'};
}

}  // namespace

std::size_t EncodeLif(const core::Plane& plane, int cellRows, LifBytes& out) {
  std::size_t size = 0;
  for (int row = 0; row <= cellRows + 1; ++row) EncodeRow(plane, row, out, size);
  return size;
}

bool DecodeLif(std::span<const std::uint8_t> bytes, LifReading& at, core::Plane& plane) {
  for (std::uint8_t byte : bytes) {
    if (at.row >= core::kPlaneRows) return false;
    int count = 1;
    if (at.count >= 0) {
      count = at.count;
      at.count = -1;
    } else if (byte >= kRunBase) {
      at.count = byte - kRunBase;  // its value byte may well come in the next block
      continue;
    }
    // Only 0 and 1 mean anything to the field: a foreign byte is taken as a live cell. A run
    // that would carry past column 79 is cut at the row's end.
    std::uint8_t cell = byte != 0 ? 1 : 0;
    int end = std::min(at.column + count, core::kPlaneColumns);
    for (; at.column < end; ++at.column) plane[core::CellIndex(at.column, at.row)] = cell;
    if (at.column == core::kPlaneColumns) {
      at.column = 0;
      ++at.row;
    }
  }
  return at.row < core::kPlaneRows;
}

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
  for (const core::FieldHeight& height : core::kFieldHeights) {
    if (rowRecords <= height.rows + 2) return height.rows;
  }
  return core::kFieldHeights.back().rows;
}

}  // namespace formats
