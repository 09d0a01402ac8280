// lifconv: patterns from the Life community's files (.rle, .cells) to KELMAR's .LIF files and
// back. The community formats are the program's own codec (patterns/pattern_text.h); here are the
// .LIF side and the field, pure functions over bytes and planes; main.cpp does the command line.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/world.h"
#include "patterns/pattern_text.h"

namespace lifconv {

// The field heights of KELMAR's three screen modes.
inline constexpr int kFieldHeights[] = {21, 39, 46};

// The community formats, read and written by the program's own pattern codec.
using patterns::IsLifeRule, patterns::kLifeRule, patterns::Live, patterns::MakeLive,
    patterns::ParseError, patterns::Pattern, patterns::ReadCells, patterns::ReadRle,
    patterns::WriteCells, patterns::WriteRle;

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
