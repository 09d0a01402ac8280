// One sniffing of a pattern's format for kelmar FILE, File -> Load, edit mode's paste and
// lifconv: the bytes first, the name's extension only where they leave it open; then gzip
// unpacked and what KELMAR cannot read refused with its reason.
#include <gtest/gtest.h>

#include <string>

#include "formats/formats.h"
#include "formats/lif.h"
#include "support/gzip.h"

namespace {

using formats::Format;
using namespace std::string_literals;

// A .LIF file as KELMAR saves it, for a field of `rows` rows with one live cell.
std::string SavedLif(int rows) {
  core::Plane plane{};
  plane[core::CellIndex(3, 2)] = 1;
  formats::LifBytes bytes{};
  std::size_t size = formats::EncodeLif(plane, rows, bytes);
  return std::string(reinterpret_cast<const char*>(bytes.data()), size);
}

using test_support::Gzip;

TEST(SniffFormat, TheBytesDecideAndTheNameOnlySettlesWhatTheyLeaveOpen) {
  const std::string rle = "x = 3, y = 1\n3o!\n";
  const std::string lif = SavedLif(21);
  struct Case {
    const char* what;
    const char* name;
    std::string bytes;
    Format format;
  } const cases[] = {
      // What the name says is overruled by what the file holds: the reports of 1.05 texts and
      // gzip files under .lif and .rle names.
      {"Life 1.05 under .LIF", "ACORN.LIF", "#Life 1.05\n#P 0 0\n.*\n", Format::Life105},
      {"Life 1.05, lower case", "acorn.lif", "\r\n#life 1.05\r\n*\r\n", Format::Life105},
      {"Life 1.06 under .lif", "acorn.lif", "#Life 1.06\n0 0\n", Format::Life106},
      {"gzip under .rle", "some.rle", "\x1F\x8B\x08\x00"s, Format::Gzip},
      {"zip", "patterns.rle", "PK\x03\x04rest"s, Format::Zip},
      {"macrocell", "big.rle", "[M2] (golly 4.2)\n#R B3/S23\n", Format::Macrocell},
      {"RLE under .LIF", "GLIDER.LIF", rle, Format::Rle},
      {"RLE with UTF-8 and a BOM", "glider", "\xEF\xBB\xBF#C caf\xC3\xA9\n" + rle, Format::Rle},
      {"plaintext under .rle", "glider.rle", "!Name: glider\n.O\n", Format::Cells},
      {"plaintext, no name", "glider", " \r\n.*.\n***\n", Format::Cells},
      // KELMAR's .LIF: whole row records, as many as one of its fields has.
      {"saved .LIF, any name", "saved.bin", lif, Format::Lif},
      {"saved .LIF, 50 lines", "saved.rle", SavedLif(46), Format::Lif},
      {"damaged .LIF by name", "CUT.LIF", lif.substr(0, lif.size() - 1), Format::Lif},
      {"damaged .LIF, no name", "cut", lif.substr(0, lif.size() - 1), Format::Unknown},
      {"too few rows, no name", "short", SavedLif(21).substr(0, 4 * 22), Format::Unknown},
      {"other bytes under .LIF", "PICTURE.LIF", "\x01\x02\x03\x89PNG"s, Format::Unknown},
      {"RLE with a stray 01h", "bad.rle", "x = 1, y = 1\no\x01!\n"s, Format::Rle},
      {"binary, no name", "a.out",
       "\x7F"
       "ELF\x01\x01\x00"s,
       Format::Unknown},
      // What the bytes leave open: an empty file, rows of dead cells alone.
      {"empty .LIF", "EMPTY.LIF", "", Format::Lif},
      {"empty .rle", "empty.rle", "", Format::Rle},
      {"empty, no name", "empty", " \n", Format::Unknown},
      {"dead rows under .rle", "dead.rle", "...\n", Format::Rle},
      {"dead rows, no name", "dead", "...\n..\n", Format::Cells},
      // Any other text goes to a reader that names its fault: RLE's, or plaintext's by name.
      {"header first", "pattern", rle, Format::Rle},
      {"RLE comment first", "pattern", "#N\n.O\n", Format::Rle},
      {"stray letter, no name", "pattern", ".O\nO.x\n", Format::Rle},
      {"stray letter under .cells", "x.cells", ".O\nO.x\n", Format::Cells},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(formats::SniffFormat(c.name, c.bytes), c.format) << c.what;
  }
}

TEST(Unpack, GzipUnpackedAndSniffedAgainOtherFormatsRefusedWithTheirReason) {
  const std::string acorn = "#Life 1.05\n#P -3 -1\n.*\n...*\n**..***\n";
  struct Case {
    const char* what;
    const char* name;
    std::string bytes;
    Format format;
    const char* refusal;
    std::string unpacked;
    std::size_t largest = 2 << 20;
  } const cases[] = {
      {"gzip of 1.05", "acorn.lif.gz", Gzip(acorn), Format::Life105, "", acorn},
      {"gzip of RLE", "g.rle.gz", Gzip("x = 1, y = 1\no!"), Format::Rle, "", "x = 1, y = 1\no!"},
      {"two gzip members", "g", Gzip("x = 2, y = 1\n") + Gzip("2o!"), Format::Rle, "",
       "x = 2, y = 1\n2o!"},
      // The name under .gz settles the tie of an empty file.
      {"gzip of nothing", "e.cells.gz", Gzip(""), Format::Cells, "", ""},
      {"BOM dropped", "g.cells", "\xEF\xBB\xBF.O\n", Format::Cells, "", ".O\n"},
      {"gzip cut short", "g.gz", Gzip(acorn).substr(0, 20), Format::Gzip,
       "a gzip file: the packed data is cut short", ""},
      {"gzip of a gzip", "g.gz", Gzip(Gzip("o!")), Format::Gzip,
       "a gzip file inside a gzip file: unpack it first", ""},
      {"gzip bomb", "bomb.gz", Gzip(std::string(3 << 20, '.')), Format::Gzip,
       "a gzip file: it unpacks to more than 2 MiB, far beyond any pattern file", ""},
      // KELMAR's own limit for a pattern file is under a MiB: said in KiB, not as 0 MiB.
      {"gzip past 64 KiB", "big.gz", Gzip(std::string(65 << 10, '.')), Format::Gzip,
       "a gzip file: it unpacks to more than 64 KiB, far beyond any pattern file", "", 64 << 10},
      {"gzip then junk", "g.gz", Gzip("o!") + "junk", Format::Gzip,
       "a gzip file: data after the end of the packed file", ""},
      {"zip", "p.zip", "PK\x03\x04"s, Format::Zip, "a zip archive: unpack it first", ""},
      {"macrocell", "p.mc", "[M2] (golly)\n", Format::Macrocell,
       "a macrocell file: save it from Golly as RLE", ""},
      {"unknown", "p.bin", "\x00\x02"s, Format::Unknown,
       "not a pattern file (RLE, plaintext, Life 1.05 or 1.06, KELMAR's .LIF, gzip)", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string bytes = c.bytes;
    Format format = Format::Unknown;
    EXPECT_EQ(formats::Unpack(c.name, bytes, c.largest, format), c.refusal);
    EXPECT_EQ(format, c.format);
    if (*c.refusal == '\0') {
      EXPECT_EQ(bytes, c.unpacked);
    }
  }
}

}  // namespace
