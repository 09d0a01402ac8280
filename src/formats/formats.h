// Pattern formats: the Life community's RLE (.rle) and plaintext (.cells), as KELMAR and lifconv
// both read them, a pattern laid into the field, and the one guess at which format a pattern is
// in (KELMAR's own .LIF files are lif.h). Pure functions over text and bytes: the callers do the
// files.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/world.h"

namespace formats {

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

// RLE: `#` lines (#N name, #C/#c comments; Golly's #CXRLE line is no comment), the header
// `x = W, y = H[, rule = R]`, runs of b/o (and `.` for dead) with counts, `$` ending rows, `!`
// ending the pattern. White space and line breaks may fall anywhere in the runs. Read as Golly
// reads it: the end of the text ends the pattern as `!` does, and cells outside the header's box
// widen the box. Answers false with `error` on malformed input.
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

// How KELMAR runs a rule: Conway's Life on the unbounded plane fits any field (rows 0); Golly's
// bounded grids on Life fit one field exactly, the plane ":P78,N" with the DEAD border and the
// torus ":T78,N" with the WRAP border, N being a field height (letters in either case). False
// for any other rule or grid.
struct FieldRule {
  int rows = 0;
  bool wrap = false;
};
bool KelmarRuleFor(std::string_view rule, FieldRule& field);

// The suffix that puts a WRAP field of `rows` rows on Golly's torus: ":T78,21".
std::string TorusSuffix(int rows);

// Why a rule KelmarRuleFor refuses is refused: "rule R is not Conway's Life (B3/S23)..." or
// "rule R is a grid KELMAR does not have (...)". kelmar FILE names the grids it has in short;
// lifconv names the border each runs with, and says that --force converts anyway.
enum class RuleRefuser { Kelmar, Lifconv };
std::string RuleRefusal(std::string_view rule, RuleRefuser who);

// Where a pattern goes in the field: centred, or its box's top-left cell at a field position.
struct Placement {
  bool centred = true;
  int column = 1;
  int row = 1;
};

// Lays the pattern into an empty plane for a field of `rows` rows. Answers an empty string, or
// why the pattern does not fit (nothing is laid then).
std::string PlaceInField(const Pattern& pattern, int rows, const Placement& at, core::Plane& plane);

// ---- Telling the formats apart -------------------------------------------------------------

enum class Format { Lif, Rle, Cells };

// What the guess may look at when the name does not tell.
enum class Contents {
  Unread,  // nothing: lifconv knows the format from the name or not at all, before it reads
  File,    // a file's bytes (kelmar FILE): cell bytes 00h or 01h are .LIF, which no text holds;
           // plaintext starts with a comment or a row; anything else is taken for RLE
  Pasted,  // pasted text (edit mode), never .LIF: plaintext only when every line is a comment or
           // a row, so that anything else gets the RLE reader's word on what is wrong with it
};

// The format of a pattern by its name's extension (.lif, .rle, .cells, in either case; a hidden
// file's leading dot is none, and an empty name has none), else by its contents as `contents`
// says. No answer only with Contents::Unread and a name that does not tell.
std::optional<Format> GuessFormat(std::string_view name, Contents contents,
                                  std::string_view bytes = {});

}  // namespace formats
