// `kelmar FILE`: the pattern file read in any format, the smallest screen that holds it and
// that the adapter and the terminal allow, and the reasons it cannot start.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "file_desk.h"
#include "files/files.h"
#include "formats/lif.h"
#include "support/gzip.h"

namespace {

using files_tests::TempDirectory;
using platform::Adapter;

// Binary mode keeps control bytes, CR LF and .LIF data exactly as given. The stream is a
// temporary, so the file is flushed and closed when the statement ends, before a reader opens it.
void Put(const std::string& name, const std::string& bytes) {
  std::ofstream(name, std::ios::binary) << bytes;
}

// The live field cells as "column,row" pairs, in field order.
std::string LiveCells(const core::Plane& plane) {
  std::string cells;
  // Scans the plane row by row, ring included, so a live ring cell would show up as an extra pair.
  // Expected strings therefore list cells by row, then by column, and end in a space, as in "5,2
  // 6,20 ".
  for (int r = 0; r < core::kPlaneRows; ++r) {
    for (int c = 0; c < core::kPlaneColumns; ++c) {
      if (plane[core::CellIndex(c, r)] != 0)
        cells += std::to_string(c) + "," + std::to_string(r) + " ";
    }
  }
  return cells;
}

// Builds a one-column RLE whose first and last rows are live, so its box really is `height` rows
// tall. Rows(30) gives "x = 1, y = 30", then "o29$o!": a live cell, 29 rows down, another live
// cell.
std::string Rows(int height) {
  return "x = 1, y = " + std::to_string(height) + "\no" + std::to_string(height - 1) + "$o!\n";
}

TEST(StartFile, TheSmallestScreenThatHoldsThePatternAndThatTheScreenAllows) {
  TempDirectory directory;
  Put("glider.rle", "x = 3, y = 3\nbo$2bo$3o!\n");
  // The fields have 21, 39 and 46 rows. Height 30 needs at least the middle one, 40 the tallest,
  // and 47 is one row more than the tallest holds.
  Put("r30.rle", Rows(30));
  Put("r40.rle", Rows(40));
  Put("r47.rle", Rows(47));
  Put("wide.cells", std::string(79, 'O') + "\n");
  // One cell would fit the smallest field, so the size in the rule decides here: T78,39 asks for a
  // wrapping field of 39 rows, and P78,46 below for 46 rows without wrapping.
  Put("torus.rle", "x = 1, y = 1, rule = B3/S23:T78,39\no!\n");
  Put("plane.rle", "x = 1, y = 1, rule = b3/s23:p78,46\no!\n");
  Put("high.rle", "x = 1, y = 1, rule = B36/S23\no!\n");
  Put("golly.rle", "x = 1, y = 1, rule = B3/S23:T80,48\no!\n");
  Put("bad.rle", "x = 1, y = 1\no\x01!\n");
  struct Case {
    const char* file;
    Adapter adapter;
    // The terminal's line count. Two edges are in the table: 0 sets no limit, and a terminal of 20
    // lines still gets the 21-row field.
    int lines;
    int rows;  // 0: refused
    bool wrap;
    const char* problem;
  };
  // Trace r30.rle: 30 rows are too many for 21, and the 39-row field needs the 43-line screen. EGA
  // has it; VGA does not, so there the choice moves on to the 50-line screen with 46 rows, and a
  // 25-line terminal is refused with that screen named. A size fixed by the rule does not move on:
  // torus.rle on VGA is refused rather than given 46 rows.
  const Case cases[] = {
      {"glider.rle", Adapter::Cga, 25, 21, false, ""},
      {"glider.rle", Adapter::Vga, 20, 21, false, ""},
      {"r30.rle", Adapter::Vga, 50, 46, false, ""},
      {"r30.rle", Adapter::Ega, 50, 39, false, ""},
      {"r30.rle", Adapter::Ega, 0, 39, false, ""},
      {"r30.rle", Adapter::Vga, 25, 0, false,
       "the pattern is 1 x 30 cells: it needs the 50-line screen, and the terminal has 25 lines"},
      {"r30.rle", Adapter::Mono, 50, 0, false,
       "the pattern is 1 x 30 cells: it needs the 43-line screen, which the mono adapter does "
       "not have (KELMAR_ADAPTER=ega has it)"},
      {"r40.rle", Adapter::Ega, 50, 0, false,
       "the pattern is 1 x 40 cells: it needs the 50-line screen, which the ega adapter does not "
       "have (KELMAR_ADAPTER=vga has it)"},
      {"r47.rle", Adapter::Vga, 50, 0, false,
       "the pattern is 1 x 47 cells: more than the 46 rows of KELMAR's tallest field"},
      {"wide.cells", Adapter::Vga, 50, 0, false,
       "the pattern is 79 x 1 cells, wider than KELMAR's 78 columns"},
      {"torus.rle", Adapter::Ega, 43, 39, true, ""},
      {"torus.rle", Adapter::Vga, 50, 0, false,
       "it needs the 43-line screen, which the vga adapter does not have (KELMAR_ADAPTER=ega "
       "has it)"},
      {"plane.rle", Adapter::Vga, 50, 46, false, ""},
      {"high.rle", Adapter::Vga, 50, 0, false,
       "rule B36/S23 is not Conway's Life (B3/S23), the only rule KELMAR runs"},
      {"golly.rle", Adapter::Vga, 50, 0, false,
       "rule B3/S23:T80,48 is a grid KELMAR does not have (B3/S23:T78,N wraps, B3/S23:P78,N "
       "does not; N = 21, 39 or 46)"},
      {"bad.rle", Adapter::Vga, 50, 0, false,
       "line 2, column 2: unexpected '\\x01' in the pattern"},
      {"missing.rle", Adapter::Vga, 50, 0, false, "file not found"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.lines));
    // A new field for each case keeps rows or wrap from an earlier success out of the comparison.
    files::StartField field;
    std::string problem = files::ReadStartField(c.file, {c.adapter, c.lines}, field);
    EXPECT_EQ(problem, c.problem);
    if (c.rows != 0) {
      EXPECT_EQ(field.rows, c.rows);
      EXPECT_EQ(field.wrap, c.wrap);
    }
  }
}

TEST(StartFile, AnyFormatByExtensionOrContentsCentredOrWhereItWasSaved) {
  TempDirectory directory;
  const std::string glider = "x = 3, y = 3\nbo$2bo$3o!\n";
  Put("glider.rle", glider);
  Put("GLIDER.TXT", "#C caf\xC3\xA9, \xE2\x96\x88\n" + glider);  // no .LIF for its UTF-8
  Put("glider.cells", "!Name: Glider\n.O\n..O\nOOO\n");
  Put("glider", ".O\n..O\nOOO\n");
  // Centred on the 78 x 21 field as lifconv centres it: the box's corner at 38,10.
  const std::string centred = "39,10 40,11 38,12 39,12 40,12 ";
  for (const char* name : {"glider.rle", "GLIDER.TXT", "glider.cells", "glider"}) {
    SCOPED_TRACE(name);
    files::StartField field;
    EXPECT_EQ(files::ReadStartField(name, {Adapter::Vga, 25}, field), "");
    EXPECT_EQ(LiveCells(field.plane), centred);
  }

  // A .LIF field saved on 46 rows keeps its place; its ring is dropped as Load drops it, and
  // its cells in the top 21 rows make it a 25-line start.
  core::Plane saved{};
  // The first two cells are inside the field. The other four lie on the ring around 46 rows:
  // columns 0 and 79, rows 0 and 47.
  for (auto [c, r] : {std::pair{5, 2}, {6, 20}, {0, 4}, {79, 9}, {10, 47}, {12, 0}}) {
    saved[core::CellIndex(c, r)] = 1;
  }
  formats::LifBytes bytes{};
  // The buffer has a fixed size and only its first `size` bytes hold the encoding, so the string
  // is cut to that length.
  std::size_t size = formats::EncodeLif(saved, 46, bytes);
  std::string lif(reinterpret_cast<const char*>(bytes.data()), size);
  Put("SAVED.LIF", lif);
  // The same bytes under an extension that names no format: here the contents have to identify the
  // .LIF.
  Put("saved.bin", lif);
  for (const char* name : {"SAVED.LIF", "saved.bin"}) {
    SCOPED_TRACE(name);
    files::StartField field;
    EXPECT_EQ(files::ReadStartField(name, {Adapter::Vga, 50}, field), "");
    EXPECT_EQ(LiveCells(field.plane), "5,2 6,20 ");
    EXPECT_EQ(field.rows, 21);
  }
  // Row 30 lies below the 21-row field and VGA has no 43-line screen, so this start needs 46 rows.
  // The length is taken anew because another live cell changes the encoded runs.
  saved[core::CellIndex(7, 30)] = 1;
  size = formats::EncodeLif(saved, 46, bytes);
  Put("TALL.LIF", std::string(reinterpret_cast<const char*>(bytes.data()), size));
  files::StartField tall;
  EXPECT_EQ(files::ReadStartField("TALL.LIF", {Adapter::Vga, 50}, tall), "");
  EXPECT_EQ(tall.rows, 46);
}

// The community's other files: packed, DOS-era, annotated, and those KELMAR refuses with their
// real reason instead of reading their bytes as cells.
TEST(StartFile, EveryFormatByItsBytesAndTheRealReasonForWhatCannotRun) {
  TempDirectory directory;
  const std::string glider = "x = 3, y = 3\nbo$2bo$3o!\n";
  Put("glider.rle.gz", test_support::Gzip(glider));
  // Packed bytes under a plain .rle name: the contents, not the name, have to show that unpacking
  // comes first.
  Put("some.rle", test_support::Gzip(glider));
  // The block's own place, -3 -1, is not kept: the 7 x 3 box is centred with its corner at column
  // 1 + (78 - 7) / 2 = 36, row 10, so the top cell lands on 37,10.
  Put("ACORN.LIF", "#Life 1.05\n#D Acorn\n#P -3 -1\n.*\n...*\n**..***\n");
  Put("GLIDER.LIF", "#Life 1.06\n1 0\n2 1\n0 2\n1 2\n2 2\n");
  Put("history.rle", "x = 3, y = 3, rule = LifeHistory\nbA$2bC$ACA!\n");
  Put("archive.rle", "PK\x03\x04rest");
  Put("big.mc", "[M2] (golly 4.2)\n#R B3/S23\n");
  Put("wire.rle", "x = 3, y = 1, rule = WireWorld\nABC!\n");
  // The explicit length keeps the final zero byte, which a plain C string would lose. The bytes
  // 01h and 00h are also .LIF cell values, yet they must not make this file a field.
  Put("photo.jpg", std::string("\xFF\xD8\xFF\x01\x00", 5));
  // The table holds c_str() pointers into this string, so it must outlive the table and stay
  // unchanged.
  const std::string centredGlider = "39,10 40,11 38,12 39,12 40,12 ";
  struct Case {
    const char* file;
    const char* cells;  // nullptr: refused with `problem`
    const char* problem;
  } const cases[] = {
      {"glider.rle.gz", centredGlider.c_str(), ""},
      {"some.rle", centredGlider.c_str(), ""},
      {"GLIDER.LIF", centredGlider.c_str(), ""},
      {"history.rle", centredGlider.c_str(), ""},
      {"ACORN.LIF", "37,10 39,11 36,12 37,12 40,12 41,12 42,12 ", ""},
      {"archive.rle", nullptr, "a zip archive: unpack it first"},
      {"big.mc", nullptr, "a macrocell file: save it from Golly as RLE"},
      {"wire.rle", nullptr,
       "line 1, column 15: rule WireWorld has cells KELMAR cannot read: it reads two-state rules "
       "and LifeHistory"},
      {"photo.jpg", nullptr,
       "not a pattern file (RLE, plaintext, Life 1.05 or 1.06, KELMAR's .LIF, gzip)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    files::StartField field;
    std::string problem = files::ReadStartField(c.file, {Adapter::Vga, 25}, field);
    EXPECT_EQ(problem, c.problem);
    if (c.cells != nullptr) {
      EXPECT_EQ(LiveCells(field.plane), c.cells);
    }
  }
}

// The name a pattern gives itself travels with the field, for the window's title; a .LIF has
// none.
TEST(StartFile, ThePatternsOwnNameComesWithIt) {
  TempDirectory directory;
  Put("named.rle", "#N Gosper glider gun\n#C not the name\nx = 1, y = 1\no!\n");
  Put("named.cells", "!Name: Glider\n!A comment\n.O\n");
  // Only the first #D line gives the name; the second must not replace it or be joined to it.
  Put("acorn.lif", "#Life 1.05\n#D Acorn\n#D by Charles Corderman\n#P 0 0\n*\n");
  Put("plain.rle", "x = 1, y = 1\no!\n");
  formats::LifBytes bytes{};
  core::Plane plane{};
  std::size_t size = formats::EncodeLif(plane, 21, bytes);
  Put("SAVED.LIF", std::string(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size)));
  const std::pair<const char*, const char*> cases[] = {
      {"named.rle", "Gosper glider gun"},
      {"named.cells", "Glider"},
      {"acorn.lif", "Acorn"},
      {"plain.rle", ""},
      {"SAVED.LIF", ""},
  };
  for (const auto& [file, name] : cases) {
    SCOPED_TRACE(file);
    files::StartField field;
    ASSERT_EQ(files::ReadStartField(file, {Adapter::Vga, 25}, field), "");
    EXPECT_EQ(field.name, name);
  }
}

}  // namespace
