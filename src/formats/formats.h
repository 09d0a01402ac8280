// Pattern formats: the Life community's RLE (.rle), plaintext (.cells) and Life 1.05/1.06 texts,
// gzip-packed or not, as KELMAR and lifconv both read them, a pattern laid into the field, and the
// one sniffing of which format a file's bytes are in (KELMAR's own .LIF files are lif.h). Pure
// functions over text and bytes: the callers do the files.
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
  // A history rule's file (LifeHistory and its kin, below) is read as its plain Life rule: the
  // rule the file gave, and how many cells lost a mark on the way (their odd states live).
  std::string historyRule;
  long marksDropped = 0;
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

// A text reader's refusal as the program says it: "line L, column C: message".
std::string Described(const ParseError& error);

// RLE: `#` lines (#N name, #C/#c comments; Golly's #CXRLE line is no comment), the header
// `x = W, y = H[, rule = R]`, runs of b/o (and `.` for dead) with counts, `$` ending rows, `!`
// ending the pattern. White space and line breaks may fall anywhere in the runs. Read as Golly
// reads it: the end of the text ends the pattern as `!` does, and cells outside the header's box
// widen the box. Answers false with `error` on malformed input.
bool ReadRle(std::string_view text, Pattern& pattern, ParseError& error);

// Life 1.05: `#Life 1.05`, `#D` description lines (the first is the name), `#N` (Conway's rule)
// or `#R S/B` (the rule), then blocks of rows of `.` and `*`, each after `#P X Y`, the place of
// its top-left cell; the blocks are placed relative to each other and the pattern's box is the
// one around all their live cells.
bool ReadLife105(std::string_view text, Pattern& pattern, ParseError& error);

// Life 1.06: `#Life 1.06`, then one live cell a line as `X Y`, anywhere on the plane.
bool ReadLife106(std::string_view text, Pattern& pattern, ParseError& error);
std::string WriteLife106(const Pattern& pattern);

// Plaintext: `!` comment lines (`!Name: ...` gives the name), then one line per row of `.`
// (dead) and `O` or `*` (live). Missing cells at the end of a row are dead.
bool ReadCells(std::string_view text, Pattern& pattern, ParseError& error);

// The community's own layouts: RLE lines of at most 70 characters, plaintext with trailing dead
// cells left off.
std::string WriteRle(const Pattern& pattern);
std::string WriteCells(const Pattern& pattern);

// True for Conway's rule in its common spellings: B3/S23, b3/s23, B3S23, 23/3, S23/B3.
bool IsLifeRule(std::string_view rule);

// How a rule's cells are spelt in an RLE file, decided from the header before any cell is read.
// TwoStates: any B/S rule (b and o, with Golly's A for o). OddLive: Golly's history rules on
// Conway's Life, LifeHistory (7 states) and LifeSuper (26), also spelt B3/S23History and
// B3/S23Super, whose odd states are live cells carrying marks. Unreadable: any other rule, with
// more states or none KELMAR can read.
enum class RuleCells { TwoStates, OddLive, Unreadable };
struct RuleStates {
  RuleCells cells = RuleCells::TwoStates;
  int states = 2;
  std::string lifeRule;  // OddLive: the plain rule the cells run on, a grid suffix kept
};
RuleStates StatesOf(std::string_view rule);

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

// A box's size as messages give it: "78 x 21".
std::string Size(int width, int height);

// Lays the pattern into an empty plane for a field of `rows` rows. Answers an empty string, or
// why the pattern does not fit (nothing is laid then).
std::string PlaceInField(const Pattern& pattern, int rows, const Placement& at, core::Plane& plane);

// The live cells of the field (columns 1..78, rows 1..rows) as a pattern boxed tightly around
// them; with `withRing` the border ring (columns 0 and 79, rows 0 and rows + 1) counts as well.
Pattern TakeFromField(const core::Plane& plane, int rows, bool withRing);

// ---- Telling the formats apart -------------------------------------------------------------

enum class Format { Lif, Rle, Cells, Life105, Life106, Gzip, Zip, Macrocell, Unknown };

// The format of a pattern file's (or a paste's) bytes, by what they hold: gzip (1F 8B), zip
// (PK), macrocell ([M2]), Life 1.05 or 1.06 by their first line, KELMAR's .LIF (whole row
// records of cell bytes 00h/01h and count bytes, as many as one of its fields has), plaintext
// (every line a `!` comment or a row with a live cell or comment in it), or RLE (any other
// text). The name's extension (.lif, .rle, .cells, in either case) only decides what the bytes
// leave open: an empty file, rows of dead cells alone, a damaged .LIF, a text file's fault for
// its own reader to name. Bytes that are no text and no format are Unknown.
Format SniffFormat(std::string_view name, std::string_view bytes);

// The format an output's name asks for by its extension (.lif, .rle, .cells in either case; a
// hidden file's leading dot is none); none for any other name.
std::optional<Format> FormatOfName(std::string_view name);

// A pattern file's bytes ready for a reader: a gzip file unpacked, to at most `largest` bytes,
// and sniffed again (its name without .gz breaking ties); zip, macrocell and unknown bytes
// refused with the reason. `format` gets the format of what `bytes` now holds. Answers "" or
// the refusal.
std::string Unpack(std::string_view name, std::string& bytes, std::size_t largest, Format& format);

// gzip's members unpacked through zlib into `text`; false, with `problem`, for damaged data or
// more than `largest` bytes unpacked.
bool Gunzip(std::string_view packed, std::size_t largest, std::string& text, std::string& problem);

// The reader of a text format: Rle, Cells, Life105 or Life106.
bool ReadText(Format format, std::string_view text, Pattern& pattern, ParseError& error);

}  // namespace formats
