// KELMAR's own .LIF files: the rows of a plane from the top border row down, each run-length
// coded. Pure functions over bytes: the callers do the files.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "core/world.h"
#include "formats/formats.h"

namespace formats {

// Room for the longest file: 48 row records, none longer than 80 bytes.
using LifBytes = std::array<std::uint8_t, core::kPlaneBytes>;

// The file's bytes for rows 0..cellRows + 1 of `plane` (the ring rows included); answers how
// many of `out` it filled. Save writes exactly these, and so does lifconv.
std::size_t EncodeLif(const core::Plane& plane, int cellRows, LifBytes& out);

// The reader's place in a .LIF file, kept from one block of its bytes to the next.
struct LifReading {
  int row = 0;
  int column = 0;
  int count = -1;  // a count byte's cells, while its value byte has still to come
};

// KELMAR's own reader, which takes what it can: the next bytes of a .LIF file into `plane`,
// which started all 0. Cells get 0 or 1 only, and nothing outside `plane` is written, whatever
// the bytes. Answers false once all 48 rows are in: the rest of the file does not matter.
bool DecodeLif(std::span<const std::uint8_t> bytes, LifReading& at, core::Plane& plane);

// A .LIF file decoded: the plane and how many row records the file holds (the field height plus
// the two ring rows, for a file KELMAR wrote). Stricter than KELMAR's reader: a damaged file is
// refused here with the offset of the fault, so that lifconv converts nothing from a guess.
struct LifFile {
  core::Plane plane{};
  int rowRecords = 0;
};
bool ReadLif(std::span<const std::uint8_t> bytes, LifFile& file, ParseError& error);

// The field height a .LIF file of `rowRecords` rows was saved in: the smallest that holds it.
int FieldHeightFor(int rowRecords);

}  // namespace formats
