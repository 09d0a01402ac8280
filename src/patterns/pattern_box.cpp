// A pattern's box: its cells, laid into the field centred or at a chosen place, and text about it
// made safe to print.
#include <algorithm>

#include "patterns/pattern_text.h"

namespace patterns {
namespace {

std::string Size(int width, int height) {
  return std::to_string(width) + " x " + std::to_string(height);
}

// The length of the UTF-8 sequence that starts `text`, or 0 when it is not one (or is a C1
// control character, which some terminals obey).
std::size_t Utf8Length(std::string_view text) {
  // Through unsigned char, since a plain char may be signed and bytes from 0x80 up would then
  // compare as negative.
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = byte(0);
  std::size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
  // A sequence cut off by the end of the text counts as invalid, which also keeps the loop below
  // within bounds.
  if (length == 0 || length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
  }
  // C2 80 to C2 9F encode the C1 controls; C2 A0 and above are ordinary characters.
  if (lead == 0xC2 && byte(1) < 0xA0) return 0;
  return length;
}

}  // namespace

// Positions outside the plane read as dead, so callers need no bounds check of their own.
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

// Answers an empty string on success, otherwise the reason for refusing. All checks come before
// the first write, so a refusal leaves `plane` as it was.
std::string PlaceInField(const Pattern& pattern, int rows, const Placement& at,
                         core::Plane& plane) {
  const int columns = core::kFieldColumns;
  if (pattern.width > columns || pattern.height > rows) {
    return "the pattern is " + Size(pattern.width, pattern.height) + " cells, larger than the " +
           Size(columns, rows) + " field";
  }
  // An odd spare cell goes to the right or below: width 3 in 78 columns gives left 38, with 37
  // free columns before and 38 after.
  int left = 1 + (columns - pattern.width) / 2;
  int top = 1 + (rows - pattern.height) / 2;
  if (!at.centred) {
    std::string where = std::to_string(at.column) + "," + std::to_string(at.row);
    if (at.column < 1 || at.column > columns || at.row < 1 || at.row > rows) {
      return "position " + where + " lies outside the " + Size(columns, rows) + " field";
    }
    left = at.column;
    top = at.row;
    // Last column and row covered, hence the minus one: width 3 at column 77 reaches 79 and is
    // refused. If both directions overrun, the message names the column.
    int right = left + pattern.width - 1, bottom = top + pattern.height - 1;
    if (right > columns || bottom > rows) {
      return "placed at " + where + " the pattern (" + Size(pattern.width, pattern.height) +
             ") would reach " +
             (right > columns ? "column " + std::to_string(right)
                              : "row " + std::to_string(bottom)) +
             ", outside the " + Size(columns, rows) + " field";
    }
  }
  // Starts from an empty plane, so nothing of its former contents remains around the pattern.
  plane = core::Plane{};
  for (int c = 0; c < pattern.width; ++c) {
    for (int r = 0; r < pattern.height; ++r) {
      if (Live(pattern, c, r)) plane[core::CellIndex(left + c, top + r)] = 1;
    }
  }
  return {};
}

// Keeps printable ASCII and accepted UTF-8 sequences, and spells other bytes as \x and two hex
// digits: an escape byte becomes \x1B.
std::string Printable(std::string_view text) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  std::string shown;
  while (!text.empty()) {
    auto byte = static_cast<unsigned char>(text[0]);
    // For ASCII the comparison itself is the length, 1 when printable and 0 when not.
    std::size_t length = byte >= 0x80 ? Utf8Length(text) : byte >= 0x20 && byte != 0x7F;
    if (length == 0) {
      shown += {'\\', 'x', kDigits[byte >> 4], kDigits[byte & 15]};
      length = 1;
    } else {
      shown += text.substr(0, length);
    }
    // After a rejected byte only that byte is dropped, so the next one is examined afresh.
    text.remove_prefix(length);
  }
  return shown;
}

}  // namespace patterns
