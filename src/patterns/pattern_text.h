// The Life community's pattern texts, RLE (.rle) and plaintext (.cells), read and written. Pure
// functions over text; lifconv converts files with them and edit mode copies and pastes them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/world.h"

namespace patterns {

inline constexpr std::string_view kLifeRule = "B3/S23";

// A pattern in its own box: cell (c, r) of the box, counted from 0, is live when
// cells[CellIndex(c, r)] is 1. The box may be larger than `cells` can hold (a pattern wider than
// 80 or taller than 48); such a pattern is refused before anyone looks at its cells, so the
// readers only keep what fits.
struct Pattern {
  std::string name;                   // #N or !Name:
  std::vector<std::string> comments;  // #C or ! lines, in order
  std::string rule{kLifeRule};        // as the file spells it
  int width = 0;
  int height = 0;
  core::Plane cells{};
};

bool Live(const Pattern& pattern, int column, int row);
void MakeLive(Pattern& pattern, int column, int row);  // outside what `cells` holds: dropped

// Where a reader stopped: line and column from 1 in a text file, or the byte offset from 1 in a
// .LIF file (line and column 0 then).
struct ParseError {
  int line = 0;
  int column = 0;
  long offset = 0;
  std::string message;
};

// RLE: `#` lines (#N name, #C/#c comments), the header `x = W, y = H[, rule = R]`, runs of b/o
// (and `.` for dead) with counts, `$` ending rows, `!` ending the pattern. White space and line
// breaks may fall anywhere in the runs. Answers false with `error` on malformed input.
bool ReadRle(std::string_view text, Pattern& pattern, ParseError& error);

// Plaintext: `!` comment lines (`!Name: ...` gives the name), then one line per row of `.`
// (dead) and `O` or `*` (live). Missing cells at the end of a row are dead.
bool ReadCells(std::string_view text, Pattern& pattern, ParseError& error);

// The community's own layouts: RLE lines of at most 70 characters, plaintext with trailing dead
// cells left off.
std::string WriteRle(const Pattern& pattern);
std::string WriteCells(const Pattern& pattern);

// True for Conway's rule in its common spellings: B3/S23, b3/s23, B3S23, 23/3, S23/B3.
bool IsLifeRule(std::string_view rule);

}  // namespace patterns
