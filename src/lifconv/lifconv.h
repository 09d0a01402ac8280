// lifconv: patterns from the Life community's files (.rle, .cells) to KELMAR's .LIF files and
// back. The field side here is pure functions over planes; main.cpp does the command line and
// the files.
#pragma once

#include "core/world.h"
#include "formats/formats.h"

namespace lifconv {

// The formats, .LIF included, the rules and the placement in the field are formats/formats.h,
// shared with KELMAR's own files.
using formats::ParseError;
using formats::Pattern;

// ---- KELMAR's field -----------------------------------------------------------------------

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
