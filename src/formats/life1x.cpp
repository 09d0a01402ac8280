// Life 1.05 and 1.06, the DOS-era formats most old collections are in (often under a .lif name,
// like KELMAR's own binary files): blocks of rows placed by `#P`, and lists of live cells.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>

#include "formats/formats.h"
#include "formats/text_lines.h"

namespace formats {
namespace {

// Places go as far as RLE's; beyond that a file is refused for its size like any other.
constexpr long long kFarthest = 1'000'000'000;

// The box around every live cell, on the plane of the file's own coordinates.
struct Box {
  long long left = std::numeric_limits<long long>::max();
  long long top = std::numeric_limits<long long>::max();
  long long right = std::numeric_limits<long long>::min();
  long long bottom = std::numeric_limits<long long>::min();

  void Add(long long x, long long y) {
    left = std::min(left, x), right = std::max(right, x);
    top = std::min(top, y), bottom = std::max(bottom, y);
  }
  bool Empty() const { return right < left; }
};

// The second pass lays each cell into the pattern by its place in the box. The bounds test comes
// before the cast: a 1.05 row may run on past kFarthest, so a place need not fit in an int.
struct Layer {
  Pattern& pattern;
  const Box& box;
  void operator()(long long x, long long y) const {
    long long column = x - box.left, row = y - box.top;
    if (column < core::kPlaneColumns && row < core::kPlaneRows) {
      MakeLive(pattern, static_cast<int>(column), static_cast<int>(row));
    }
  }
};

int Clamped(long long extent) {
  return static_cast<int>(std::min(extent, kFarthest));
}

void SizeToBox(Pattern& pattern, const Box& box) {
  if (box.Empty()) return;
  pattern.width = Clamped(box.right - box.left + 1);
  pattern.height = Clamped(box.bottom - box.top + 1);
}

bool ParseCoordinate(std::string_view text, long long& value) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && status == std::errc{} && end == text.data() + text.size() &&
         value >= -kFarthest && value <= kFarthest;
}

// "X Y": two whole numbers between blanks.
bool ParsePair(std::string_view text, long long& x, long long& y) {
  text = Trim(text);
  std::size_t gap = text.find_first_of(" \t");
  if (gap == std::string_view::npos) return false;
  return ParseCoordinate(text.substr(0, gap), x) && ParseCoordinate(Trim(text.substr(gap)), y);
}

// The first line that is not blank must be the format's own; answers its line number.
bool TakeFirstLine(std::string_view& text, std::string_view tag, int& lineNo, ParseError& error) {
  std::string_view line;
  while (NextLine(text, line)) {
    ++lineNo;
    if (Trim(line).empty()) continue;
    if (Lower(Trim(line)) == tag) return true;
    break;
  }
  return Fail(error, std::max(lineNo, 1), 1,
              "expected '#Life " + std::string(tag.substr(6)) + "' on the first line");
}

// Life 1.05's lines, each live cell handed to `cell` at its place on the file's plane. With
// `describe` the description, the name and the rule go into the pattern.
template <class Cell>
bool Walk105(std::string_view text, Pattern& pattern, ParseError& error, bool describe,
             const Cell& cell) {
  int lineNo = 0;
  if (!TakeFirstLine(text, "#life 1.05", lineNo, error)) return false;
  long long left = 0, y = 0;  // the block's top-left cell and the row being read
  std::string_view line;
  while (NextLine(text, line)) {
    ++lineNo;
    if (line.starts_with("#")) {
      char tag = line.size() > 1 ? static_cast<char>(std::toupper(line[1])) : ' ';
      std::string_view rest = Trim(line.substr(std::min<std::size_t>(2, line.size())));
      if (tag == 'P') {
        if (!ParsePair(rest, left, y)) {
          return Fail(error, lineNo, 1, "expected '#P X Y', the block's place in two numbers");
        }
      } else if (tag == 'R') {
        if (StatesOf(rest).cells != RuleCells::TwoStates) {
          return Fail(error, lineNo, 1, UnreadableRule(rest));
        }
        if (describe) pattern.rule = std::string(rest);
      } else if (tag == 'N') {
        if (describe) pattern.rule = std::string(kLifeRule);
      } else if (tag == 'D' && describe) {
        (pattern.name.empty() ? pattern.name : pattern.comments.emplace_back()) = rest;
      }
      continue;
    }
    while (!line.empty() && IsBlank(line.back())) line.remove_suffix(1);
    for (std::size_t column = 0; column < line.size(); ++column) {
      char c = line[column];
      if (c == '*' || c == 'O') {
        cell(left + static_cast<long long>(column), y);
      } else if (c != '.') {
        return Fail(error, lineNo, static_cast<int>(column) + 1,
                    "unexpected " + Quoted(c) + " (a row holds '.' and '*')");
      }
    }
    if (y < kFarthest) ++y;
  }
  return true;
}

template <class Cell>
bool Walk106(std::string_view text, Pattern& pattern, ParseError& error, bool describe,
             const Cell& cell) {
  int lineNo = 0;
  if (!TakeFirstLine(text, "#life 1.06", lineNo, error)) return false;
  std::string_view line;
  while (NextLine(text, line)) {
    ++lineNo;
    if (line.starts_with("#")) {
      if (describe && line.starts_with("#D")) pattern.comments.emplace_back(Trim(line.substr(2)));
      continue;
    }
    if (Trim(line).empty()) continue;
    long long x = 0, y = 0;
    if (!ParsePair(line, x, y)) {
      return Fail(error, lineNo, 1, "expected 'X Y', a live cell's place in two numbers");
    }
    cell(x, y);
  }
  return true;
}

// Both formats in two passes: the box around the cells first, then the cells into it, so that
// no cell list is ever held.
template <class Walk>
bool ReadPlaced(std::string_view text, Pattern& pattern, ParseError& error, const Walk& walk) {
  pattern = Pattern{};
  Box box;
  if (!walk(text, pattern, error, true, [&box](long long x, long long y) { box.Add(x, y); })) {
    return false;
  }
  SizeToBox(pattern, box);
  if (!box.Empty()) walk(text, pattern, error, false, Layer{pattern, box});
  return true;
}

}  // namespace

bool ReadLife105(std::string_view text, Pattern& pattern, ParseError& error) {
  return ReadPlaced(text, pattern, error, [](auto&&... args) { return Walk105(args...); });
}

bool ReadLife106(std::string_view text, Pattern& pattern, ParseError& error) {
  return ReadPlaced(text, pattern, error, [](auto&&... args) { return Walk106(args...); });
}

std::string WriteLife106(const Pattern& pattern) {
  std::string out = "#Life 1.06\n";
  for (int row = 0; row < pattern.height; ++row) {
    for (int column = 0; column < pattern.width; ++column) {
      if (Live(pattern, column, row)) {
        out += std::to_string(column) + " " + std::to_string(row) + "\n";
      }
    }
  }
  return out;
}

}  // namespace formats
