// KELMAR's side of the conversion: reading .LIF files strictly, and taking a field back out as a
// pattern.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/files.h"
#include "lifconv/lifconv.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using core::CellIndex;
using lifconv::Pattern;

Bytes Encode(const core::Plane& plane, int rows) {
  files::PatternBytes bytes{};
  std::size_t size = files::EncodePattern(plane, rows, bytes);
  return Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
}

TEST(LifReader, ReadsWhatKelmarWritesAsKelmarsOwnReaderDoes) {
  for (int rows : formats::kFieldHeights) {
    SCOPED_TRACE(rows);
    core::Plane plane{};
    std::uint32_t seed = static_cast<std::uint32_t>(rows);
    for (int c = 0; c < core::kPlaneColumns; ++c) {
      for (int r = 0; r <= rows + 1; ++r) {
        seed = seed * 1103515245u + 12345u;
        plane[CellIndex(c, r)] = (seed >> 16) % 3 == 0 ? 1 : 0;
      }
    }
    Bytes bytes = Encode(plane, rows);
    lifconv::LifFile file;
    lifconv::ParseError error;
    ASSERT_TRUE(lifconv::ReadLif(bytes, file, error)) << error.message;
    EXPECT_EQ(file.plane, plane);
    EXPECT_EQ(file.rowRecords, rows + 2);
    EXPECT_EQ(lifconv::FieldHeightFor(file.rowRecords), rows);

    core::Plane kelmars{};
    files::PatternReading at;
    files::DecodePatternBytes(bytes, at, kelmars);
    EXPECT_EQ(kelmars, file.plane);
  }
}

TEST(LifReader, RefusesDamagedFilesAtTheOffendingByte) {
  struct Case {
    const char* what;
    Bytes bytes;
    long offset;
    const char* message;
  };
  Bytes tooManyRows;
  for (int r = 0; r < 49; ++r) tooManyRows.insert(tooManyRows.end(), {0xFF, 0x00, 0xD1, 0x00});
  const Case cases[] = {
      {"short row", {0xFF, 0x00, 0xC2, 0x00}, 5, "the file ends inside row 0"},
      {"count without value",
       {0xFF, 0x00, 0xD1},
       3,
       "the file ends between a count byte and its value"},
      {"run past the row", {0xFF, 0x00, 0xD2, 0x00}, 3, "a run carries past column 79 of row 0"},
      {"foreign cell", {0xFF, 0x00, 0xD0, 0x00, 0x02}, 5, "cell value 02h (cells are 00h or 01h)"},
      {"foreign run", {0xFF, 0x00, 0xD1, 0x07}, 3, "cell value 07h (cells are 00h or 01h)"},
      {"49 rows", tooManyRows, 48 * 4 + 1, "more than 48 rows"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    lifconv::LifFile file;
    lifconv::ParseError error;
    ASSERT_FALSE(lifconv::ReadLif(c.bytes, file, error));
    EXPECT_EQ(error.offset, c.offset);
    EXPECT_EQ(error.message, c.message);
  }
  // A count byte of no cells is part of the format: it stores nothing and the row goes on.
  lifconv::LifFile file;
  lifconv::ParseError error;
  EXPECT_TRUE(lifconv::ReadLif(Bytes{0xC0, 0x01, 0xFF, 0x01, 0xD1, 0x01}, file, error));
  EXPECT_EQ(file.plane[CellIndex(79, 0)], 1);
  EXPECT_TRUE(lifconv::ReadLif(Bytes{}, file, error)) << "an empty file is an empty field";
}

TEST(TakeFromField, BoxesTheFieldCellsAndKeepsTheRingOnlyWhenAsked) {
  core::Plane plane{};
  for (auto [c, r] : {std::pair{10, 5}, {12, 7}, {0, 3}, {79, 22}, {40, 0}, {40, 30}}) {
    plane[CellIndex(c, r)] = 1;
  }
  EXPECT_EQ(lifconv::RingCells(plane, 21), 3);
  EXPECT_EQ(lifconv::LowestLiveRow(plane), 30);

  Pattern field = lifconv::TakeFromField(plane, 21, false);
  EXPECT_EQ(field.width, 3);
  EXPECT_EQ(field.height, 3);
  EXPECT_TRUE(formats::Live(field, 0, 0));
  EXPECT_TRUE(formats::Live(field, 2, 2));

  Pattern ring = lifconv::TakeFromField(plane, 21, true);
  EXPECT_EQ(ring.width, 80);
  EXPECT_EQ(ring.height, 23);
  EXPECT_TRUE(formats::Live(ring, 0, 3));
  EXPECT_TRUE(formats::Live(ring, 79, 22));
  EXPECT_TRUE(formats::Live(ring, 40, 0));

  EXPECT_EQ(lifconv::TakeFromField(core::Plane{}, 21, true).width, 0);
}

}  // namespace
