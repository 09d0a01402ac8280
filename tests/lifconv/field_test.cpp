// KELMAR's side of the conversion: placing a pattern in the field, refusing what does not fit,
// reading .LIF files strictly, and taking a field back out as a pattern.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/files.h"
#include "lifconv/lifconv.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using core::CellIndex;
using lifconv::Pattern;
using patterns::Placement;

Pattern Box(int width, int height) {
  Pattern pattern;
  pattern.width = width;
  pattern.height = height;
  patterns::MakeLive(pattern, 0, 0);  // the corners, so the box is where the cells are
  patterns::MakeLive(pattern, width - 1, height - 1);
  return pattern;
}

Bytes Encode(const core::Plane& plane, int rows) {
  files::PatternBytes bytes{};
  std::size_t size = files::EncodePattern(plane, rows, bytes);
  return Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
}

TEST(Placement, CentredOrAtAPositionInEveryFieldHeight) {
  struct Case {
    int width, height, rows;
    Placement at;
    int left, top;
  };
  const Case cases[] = {
      {3, 3, 21, {}, 38, 10},
      {3, 3, 39, {}, 38, 19},
      {3, 3, 46, {}, 38, 22},
      {36, 9, 21, {}, 22, 7},
      {78, 21, 21, {}, 1, 1},
      {1, 1, 21, {false, 1, 1}, 1, 1},
      {3, 3, 21, {false, 76, 19}, 76, 19},
      {5, 40, 46, {false, 10, 7}, 10, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " in " +
                 std::to_string(c.rows));
    core::Plane plane{};
    ASSERT_EQ(patterns::PlaceInField(Box(c.width, c.height), c.rows, c.at, plane), "");
    EXPECT_EQ(plane[CellIndex(c.left, c.top)], 1);
    EXPECT_EQ(plane[CellIndex(c.left + c.width - 1, c.top + c.height - 1)], 1);
    int live = 0;
    for (std::uint8_t cell : plane) live += cell;
    EXPECT_EQ(live, c.width * c.height == 1 ? 1 : 2);
  }
}

TEST(Placement, RefusesWhatDoesNotFitTheField) {
  struct Case {
    int width, height, rows;
    Placement at;
    const char* why;
  };
  const Case cases[] = {
      {79, 1, 46, {}, "the pattern is 79 x 1 cells, larger than the 78 x 46 field"},
      {10, 22, 21, {}, "the pattern is 10 x 22 cells, larger than the 78 x 21 field"},
      {3, 3, 21, {false, 0, 1}, "position 0,1 lies outside the 78 x 21 field"},
      {3, 3, 21, {false, 79, 1}, "position 79,1 lies outside the 78 x 21 field"},
      {3, 3, 21, {false, 1, 22}, "position 1,22 lies outside the 78 x 21 field"},
      {3,
       3,
       21,
       {false, 77, 1},
       "placed at 77,1 the pattern (3 x 3) would reach column 79, outside the 78 x 21 field"},
      {3,
       3,
       39,
       {false, 1, 38},
       "placed at 1,38 the pattern (3 x 3) would reach row 40, outside the 78 x 39 field"},
  };
  for (const Case& c : cases) {
    core::Plane plane{};
    EXPECT_EQ(patterns::PlaceInField(Box(c.width, c.height), c.rows, c.at, plane), c.why);
    EXPECT_EQ(plane, core::Plane{}) << "nothing laid for a refused pattern";
  }
  // The same 10 x 22 pattern fits the taller field.
  core::Plane plane{};
  EXPECT_EQ(patterns::PlaceInField(Box(10, 22), 39, {}, plane), "");
}

TEST(LifReader, ReadsWhatKelmarWritesAsKelmarsOwnReaderDoes) {
  for (const core::FieldHeight& height : core::kFieldHeights) {
    int rows = height.rows;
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
  EXPECT_TRUE(patterns::Live(field, 0, 0));
  EXPECT_TRUE(patterns::Live(field, 2, 2));

  Pattern ring = lifconv::TakeFromField(plane, 21, true);
  EXPECT_EQ(ring.width, 80);
  EXPECT_EQ(ring.height, 23);
  EXPECT_TRUE(patterns::Live(ring, 0, 3));
  EXPECT_TRUE(patterns::Live(ring, 79, 22));
  EXPECT_TRUE(patterns::Live(ring, 40, 0));

  EXPECT_EQ(lifconv::TakeFromField(core::Plane{}, 21, true).width, 0);
}

}  // namespace
