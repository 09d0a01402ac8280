// lifconv: patterns from the Life community's files (.rle, .cells) to KELMAR's .LIF files and
// back. The readers and writers here are pure functions over text and bytes; main.cpp does the
// command line and the files.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/world.h"

namespace lifconv {

// The field heights of KELMAR's three screen modes.
inline constexpr int kFieldHeights[] = {21, 39, 46};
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

// ---- Community formats ------------------------------------------------------------------------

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

// ---- KELMAR's field -----------------------------------------------------------------------

// A .LIF file decoded: the plane and how many row records the file holds (the field height plus
// the two ring rows, for a file KELMAR wrote). Stricter than KELMAR's loader, which takes what
// it can: a damaged file is refused here with the offset of the fault, so nothing is converted
// from a guess.
struct LifFile {
  core::Plane plane{};
  int rowRecords = 0;
};
bool ReadLif(std::span<const std::uint8_t> bytes, LifFile& file, ParseError& error);

// The field height a .LIF file of `rowRecords` rows was saved in: the smallest that holds it.
int FieldHeightFor(int rowRecords);

// Where a pattern goes in the field: centred, or its box's top-left cell at a field position.
struct Placement {
  bool centred = true;
  int column = 1;
  int row = 1;
};

// Lays the pattern into an empty plane for a field of `rows` rows. Answers an empty string, or
// why the pattern does not fit (nothing is laid then).
std::string PlaceInField(const Pattern& pattern, int rows, const Placement& at, core::Plane& plane);

// The live cells of the field (columns 1..78, rows 1..rows) as a pattern boxed tightly around
// them; with `withRing` the border ring (columns 0 and 79, rows 0 and rows + 1) counts as well.
Pattern TakeFromField(const core::Plane& plane, int rows, bool withRing);

// Live cells on the border ring of a field of `rows` rows, and the lowest plane row with a live
// cell (-1 when there is none).
int RingCells(const core::Plane& plane, int rows);
int LowestLiveRow(const core::Plane& plane);

}  // namespace lifconv
