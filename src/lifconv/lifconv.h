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

using formats::TakeFromField;  // the field's live cells boxed as a pattern

// The whole field (columns 1..78, rows 1..rows) as a pattern whose box is the field itself, so
// that on Golly's torus of the same size every cell keeps its place.
Pattern WholeField(const core::Plane& plane, int rows);

// Live cells on the border ring of a field of `rows` rows, and the lowest plane row with a live
// cell (-1 when there is none).
int RingCells(const core::Plane& plane, int rows);
int LowestLiveRow(const core::Plane& plane);

}  // namespace lifconv
