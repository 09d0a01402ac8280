// lifconv: patterns from the Life community's files (.rle, .cells) to KELMAR's .LIF files and
// back. The .LIF side here is pure functions over bytes; main.cpp does the command line and the
// files.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/world.h"
#include "formats/formats.h"

namespace lifconv {

// The community formats, the rules and the placement in the field are formats/formats.h,
// shared with KELMAR's own start from a pattern file.
using formats::ParseError;
using formats::Pattern;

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

// The live cells of the field (columns 1..78, rows 1..rows) as a pattern boxed tightly around
// them; with `withRing` the border ring (columns 0 and 79, rows 0 and rows + 1) counts as well.
Pattern TakeFromField(const core::Plane& plane, int rows, bool withRing);

// The whole field (columns 1..78, rows 1..rows) as a pattern whose box is the field itself, so
// that on Golly's torus of the same size every cell keeps its place.
Pattern WholeField(const core::Plane& plane, int rows);

// Live cells on the border ring of a field of `rows` rows, and the lowest plane row with a live
// cell (-1 when there is none).
int RingCells(const core::Plane& plane, int rows);
int LowestLiveRow(const core::Plane& plane);

}  // namespace lifconv
