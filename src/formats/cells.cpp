// Plaintext, the community's picture format: `!` comment lines, then one line per row of `.`
// for a dead cell and `O` for a live one.
#include <algorithm>

#include "formats/formats.h"
#include "formats/text_lines.h"

namespace formats {
namespace {

constexpr std::string_view kNameTag = "Name:";

void ReadCellsComment(std::string_view line, Pattern& pattern) {
  std::string_view text = Trim(line.substr(1));
  if (text.starts_with(kNameTag)) {
    pattern.name = std::string(Trim(text.substr(kNameTag.size())));
  } else if (!text.empty()) {
    pattern.comments.emplace_back(text);
  }
}

}  // namespace

bool ReadCells(std::string_view text, Pattern& pattern, ParseError& error) {
  pattern = Pattern{};
  int row = 0, lineNo = 0;
  std::string_view line, rest = text;
  while (NextLine(rest, line)) {
    ++lineNo;
    if (!line.empty() && line[0] == '!') {
      ReadCellsComment(line, pattern);
      continue;
    }
    while (!line.empty() && IsBlank(line.back())) line.remove_suffix(1);
    for (int column = 0; column < static_cast<int>(line.size()); ++column) {
      char c = line[column];
      if (c == 'O' || c == '*') {
        MakeLive(pattern, column, row);
      } else if (c != '.') {
        return Fail(error, lineNo, column + 1,
                    "unexpected " + Quoted(c) + " (a row holds '.' and 'O')");
      }
    }
    // Blank lines at the end of the file are no rows of the picture.
    if (!line.empty()) pattern.height = row + 1;
    pattern.width = std::max(pattern.width, static_cast<int>(line.size()));
    ++row;
  }
  return true;
}

std::string WriteCells(const Pattern& pattern) {
  std::string out;
  if (!pattern.name.empty()) out += "!Name: " + pattern.name + "\n";
  for (const std::string& comment : pattern.comments) out += "!" + comment + "\n";
  for (int row = 0; row < pattern.height; ++row) {
    int last = pattern.width - 1;
    while (last >= 0 && !Live(pattern, last, row)) --last;
    for (int column = 0; column <= last; ++column) out += Live(pattern, column, row) ? 'O' : '.';
    // An empty row keeps one dot: a blank line at the end would read as no row at all.
    out += last < 0 ? ".\n" : "\n";
  }
  return out;
}

}  // namespace formats
