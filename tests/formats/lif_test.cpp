// KELMAR's .LIF files: decoded block by block as KELMAR's Load reads them, and read strictly as
// lifconv reads them.
#include "formats/lif.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using core::CellIndex;

Bytes Repeated(const Bytes& piece, int times) {
  Bytes bytes;
  for (int i = 0; i < times; ++i) bytes.insert(bytes.end(), piece.begin(), piece.end());
  return bytes;
}

Bytes Encode(const core::Plane& plane, int rows) {
  formats::LifBytes bytes{};
  std::size_t size = formats::EncodeLif(plane, rows, bytes);
  return Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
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
    formats::LifFile file;
    formats::ParseError error;
    ASSERT_TRUE(formats::ReadLif(bytes, file, error)) << error.message;
    EXPECT_EQ(file.plane, plane);
    EXPECT_EQ(file.rowRecords, rows + 2);
    EXPECT_EQ(formats::FieldHeightFor(file.rowRecords), rows);

    core::Plane kelmars{};
    formats::LifReading at;
    formats::DecodeLif(bytes, at, kelmars);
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
    formats::LifFile file;
    formats::ParseError error;
    ASSERT_FALSE(formats::ReadLif(c.bytes, file, error));
    EXPECT_EQ(error.offset, c.offset);
    EXPECT_EQ(error.message, c.message);
  }
  // A count byte of no cells is part of the format: it stores nothing and the row goes on.
  formats::LifFile file;
  formats::ParseError error;
  EXPECT_TRUE(formats::ReadLif(Bytes{0xC0, 0x01, 0xFF, 0x01, 0xD1, 0x01}, file, error));
  EXPECT_EQ(file.plane[CellIndex(79, 0)], 1);
  EXPECT_TRUE(formats::ReadLif(Bytes{}, file, error)) << "an empty file is an empty field";
}

// The loader hands the reader a block at a time: wherever a block ends, a count byte waiting for
// its value or a row half done, the cells come out the same.
TEST(LifDecoding, TheReaderDecodesTheSameWhereverTheBlocksEnd) {
  Bytes file = {0x01, 0xC3, 0x01, 0xC0, 0x01, 0x00, 0xFF, 0x01, 0xD0, 0x01};
  Bytes rest = Repeated({0xFF, 0x00, 0xD1, 0x01}, 48);
  file.insert(file.end(), rest.begin(), rest.end());
  auto decode = [&](std::size_t cut, bool& more) {
    core::Plane plane{};
    formats::LifReading at;
    std::span<const std::uint8_t> bytes(file);
    more = formats::DecodeLif(bytes.first(cut), at, plane) &&
           formats::DecodeLif(bytes.subspan(cut), at, plane);
    return plane;
  };
  bool more = true;
  core::Plane whole = decode(file.size(), more);
  EXPECT_FALSE(more);  // 48 rows are all there is
  EXPECT_EQ(whole[CellIndex(3, 0)], 1);
  EXPECT_EQ(whole[CellIndex(4, 0)], 0);
  EXPECT_EQ(whole[CellIndex(79, 0)], 1);  // the run of 16 from column 68 is cut at 79
  EXPECT_EQ(whole[CellIndex(62, 1)], 0);  // and the next row starts with the next byte
  EXPECT_EQ(whole[CellIndex(63, 1)], 1);
  EXPECT_EQ(whole[CellIndex(79, 47)], 1);
  for (std::size_t cut = 0; cut < file.size(); ++cut) {
    ASSERT_EQ(decode(cut, more), whole) << "cut at " << cut;
  }
}

}  // namespace
