#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <functional>

#include "core/run_control.h"
#include "display/screen.h"
#include "editor/editor.h"
#include "files/file_desk.h"
#include "files/files.h"
#include "formats/formats.h"
#include "formats/lif.h"
#include "platform/dos.h"
#include "support/fresh_program.h"
#include "support/gzip.h"

namespace {

using core::CellIndex;
using core::World;
using files_tests::Bytes;
using files_tests::EmptyRows;
using files_tests::ReadBytes;
using files_tests::WriteBytes;
using testing_support::SetRows;

// Load's reader, when only its answer matters.
int Load(const std::string& name) {
  std::string why;
  return files::LoadPatternFile(name, why);
}

class PatternFileTest : public testing_support::FreshProgram {
 protected:
  files_tests::TempDirectory dir_;
};

struct RowExample {
  const char* contents;
  std::function<bool(int column)> live;
  Bytes record;
};

// The bottom border row is written like any other: each example row sits there, after 22 empty
// rows, so the record is the file's tail.
TEST_F(PatternFileTest, EveryExampleRowIsCodedByteForByte) {
  Bytes alternating;
  for (int c = 0; c < 80; ++c) alternating.push_back(static_cast<std::uint8_t>(c % 2));
  const RowExample examples[] = {
      {"all dead", [](int) { return false; }, {0xFF, 0x00, 0xD1, 0x00}},
      {"all live", [](int) { return true; }, {0xFF, 0x01, 0xD1, 0x01}},
      {"column 0", [](int c) { return c == 0; }, {0x01, 0xFF, 0x00, 0xD0, 0x00}},
      {"column 10", [](int c) { return c == 10; }, {0xCA, 0x00, 0x01, 0xFF, 0x00, 0xC6, 0x00}},
      {"column 78", [](int c) { return c == 78; }, {0xFF, 0x00, 0xCF, 0x00, 0x01, 0x00}},
      {"column 79", [](int c) { return c == 79; }, {0xFF, 0x00, 0xD0, 0x00, 0x01}},
      {"columns 5-7",
       [](int c) { return c >= 5 && c <= 7; },
       {0xC5, 0x00, 0xC3, 0x01, 0xFF, 0x00, 0xC9, 0x00}},
      {"columns 0-63", [](int c) { return c <= 63; }, {0xFF, 0x01, 0xC1, 0x01, 0xD0, 0x00}},
      {"columns 0-62", [](int c) { return c <= 62; }, {0xFF, 0x01, 0xD1, 0x00}},
      {"alternating", [](int c) { return c % 2 == 1; }, alternating},
  };
  for (const RowExample& example : examples) {
    SCOPED_TRACE(example.contents);
    core::ClearField();
    for (int c = 0; c < 80; ++c) World.CellGrid[CellIndex(c, 22)] = example.live(c) ? 1 : 0;
    ASSERT_EQ(files::SavePatternFile("ROW.LIF"), 0);
    Bytes expected = EmptyRows(22);
    expected.insert(expected.end(), example.record.begin(), example.record.end());
    EXPECT_EQ(ReadBytes("ROW.LIF"), expected);
  }
}

TEST_F(PatternFileTest, AnEmptyFieldHasTwoRingRowsMoreThanTheFieldInEveryHeight) {
  for (auto [rows, size] : {std::pair{21, 92u}, {39, 164u}, {46, 192u}}) {
    SetRows(rows);
    ASSERT_EQ(files::SavePatternFile("EMPTY.LIF"), 0);
    EXPECT_EQ(ReadBytes("EMPTY.LIF"), EmptyRows(rows + 2)) << rows;
    EXPECT_EQ(ReadBytes("EMPTY.LIF").size(), size);
  }
}

TEST_F(PatternFileTest, SavingAndLoadingRestoresEveryWrittenRowInEveryHeight) {
  for (int rows : {21, 39, 46}) {
    SCOPED_TRACE(rows);
    SetRows(rows);
    core::ClearField();
    std::uint32_t seed = static_cast<std::uint32_t>(rows);
    for (int c = 0; c < 80; ++c) {
      for (int r = 0; r <= rows + 1; ++r) {
        seed = seed * 1103515245u + 12345u;
        World.CellGrid[CellIndex(c, r)] = (seed >> 16) % 3 == 0 ? 1 : 0;
      }
    }
    core::Plane saved = World.CellGrid;
    ASSERT_EQ(files::SavePatternFile("ROUND.LIF"), 0);
    World.CellGrid.fill(1);
    ASSERT_EQ(Load("ROUND.LIF"), 0);
    EXPECT_EQ(World.CellGrid, saved);
  }
}

struct ForeignFile {
  const char* what;
  Bytes bytes;
  std::function<bool(int column, int row)> live;
};

Bytes Repeated(const Bytes& piece, int times) {
  Bytes bytes;
  for (int i = 0; i < times; ++i) bytes.insert(bytes.end(), piece.begin(), piece.end());
  return bytes;
}

// Files this program did not write load without a stray cell, whatever they hold.
TEST_F(PatternFileTest, ForeignAndDamagedFilesStayInsideTheGrid) {
  const ForeignFile cases[] = {
      {"zero length", {}, [](int, int) { return false; }},
      {"run past column 79 is cut at the row's end",
       {0xFF, 0x01, 0xFF, 0x01, 0x01},
       [](int c, int r) { return r == 0 || (r == 1 && c == 0); }},
      {"file ends between count and value",
       {0xC5, 0x01, 0xC3},
       [](int c, int r) { return r == 0 && c < 5; }},
      {"a count of zero stores nothing",
       {0xC0, 0x01, 0x01},
       [](int c, int r) { return r == 0 && c == 0; }},
      {"more than 48 rows", Repeated({0xFF, 0x01, 0xD1, 0x01}, 60), [](int, int) { return true; }},
      {"bytes other than 0 and 1 are live cells",
       {0x02, 0x00, 0xBF, 0xC2, 0x07, 0xC2, 0xFF},
       [](int c, int r) { return r == 0 && c != 1 && c <= 6; }},
  };
  for (const ForeignFile& file : cases) {
    SCOPED_TRACE(file.what);
    WriteBytes("FOREIGN.LIF", file.bytes);
    World.CellGrid.fill(1);
    core::World.StepCounts.fill(9);
    core::World.LiveCounts.fill(9);
    ASSERT_EQ(Load("FOREIGN.LIF"), 0);
    for (int c = 0; c < 80; ++c) {
      for (int r = 0; r < 48; ++r) {
        ASSERT_EQ(World.CellGrid[CellIndex(c, r)], file.live(c, r) ? 1 : 0) << c << "," << r;
      }
    }
    // Loading touches the cells only: the counts are the Load command's to bring level.
    EXPECT_EQ(core::World.StepCounts[0], 9);
    EXPECT_EQ(core::World.LiveCounts[core::kPlaneBytes - 1], 9);
  }
}

// The reader counts rows from the file alone, not from the height in force.
TEST_F(PatternFileTest, FilesFromOtherHeightsFillTheRowsTheyHold) {
  SetRows(46);
  core::ClearField();
  World.CellGrid[CellIndex(5, 30)] = 1;
  World.CellGrid[CellIndex(6, 47)] = 1;
  ASSERT_EQ(files::SavePatternFile("TALL.LIF"), 0);
  SetRows(21);
  core::ClearField();
  ASSERT_EQ(Load("TALL.LIF"), 0);
  EXPECT_EQ(World.CellGrid[CellIndex(5, 30)], 1);  // kept beyond the field, for a taller screen
  EXPECT_EQ(World.CellGrid[CellIndex(6, 47)], 1);

  core::ClearField();
  World.CellGrid[CellIndex(7, 22)] = 1;  // the bottom border row of the short field
  ASSERT_EQ(files::SavePatternFile("SHORT.LIF"), 0);
  SetRows(46);
  World.CellGrid.fill(1);
  ASSERT_EQ(Load("SHORT.LIF"), 0);
  EXPECT_EQ(World.CellGrid[CellIndex(7, 22)], 1);  // now an ordinary field row
  for (int r = 23; r < 48; ++r) EXPECT_EQ(World.CellGrid[CellIndex(7, r)], 0) << r;
}

// Every file of the fuzzer's corpus (our own saves in every height, damaged and foreign files,
// and what fuzzing kept) through Load: the reader touches CellGrid alone and fills it as the
// bytes decode; the Load command, in every height and with either border, changes nothing but
// what loading is meant to change.
TEST_F(PatternFileTest, EveryFileOfTheFuzzCorpusLoadsAsItDecodes) {
  core::Plane noise{}, stepCounts{}, liveCounts{}, block{};
  for (std::size_t i = 0; i < noise.size(); ++i) {
    noise[i] = static_cast<std::uint8_t>((i * 7 + i / 13) % 3 == 0);
    stepCounts[i] = static_cast<std::uint8_t>(i % 9);
    liveCounts[i] = static_cast<std::uint8_t>(i % 11);
    block[i] = static_cast<std::uint8_t>(i % 5);
  }
  auto fillWorldWithNoise = [&] {
    World.CellGrid = noise;
    World.StepCounts = stepCounts;
    World.LiveCounts = liveCounts;
    editor::Editor.BlockSnapshot = block;
    core::Run.Generation = 1234;
    core::Run.Population = 4321;
  };
  int corpusFiles = 0;
  for (const auto& entry : std::filesystem::directory_iterator(FUZZ_CORPUS)) {
    SCOPED_TRACE(entry.path().filename().string());
    ++corpusFiles;
    Bytes bytes = ReadBytes(entry.path());
    core::Plane decoded{};
    formats::LifReading at;
    formats::DecodeLif(bytes, at, decoded);
    WriteBytes("FUZZ.LIF", bytes);

    fillWorldWithNoise();
    ASSERT_EQ(Load("FUZZ.LIF"), 0);
    ASSERT_EQ(World.CellGrid, decoded) << "the file loads other cells than its bytes decode to";
    EXPECT_EQ(World.StepCounts, stepCounts);
    EXPECT_EQ(World.LiveCounts, liveCounts);
    EXPECT_EQ(editor::Editor.BlockSnapshot, block);
    EXPECT_EQ(core::Run.Generation, 1234);
    EXPECT_EQ(core::Run.Population, 4321);

    for (bool wrap : {false, true}) {
      for (const core::FieldHeight& height : core::kFieldHeights) {
        int rows = height.rows;
        SCOPED_TRACE(std::to_string(rows) + (wrap ? " rows, WRAP" : " rows, DEAD"));
        SetRows(rows);
        display::Settings.ScreenLines = static_cast<std::uint8_t>(rows + 4);
        World.WrapBorder = wrap;
        fillWorldWithNoise();
        std::string why;
        ASSERT_EQ(files::LoadField("FUZZ.LIF", why), 0);
        EXPECT_EQ(core::Run.Generation, 0);
        EXPECT_EQ(editor::Editor.BlockSnapshot, block);
        EXPECT_EQ(World.LiveCounts, World.StepCounts) << "Load left the counts apart";
        int population = 0;
        for (int column = 0; column < core::kPlaneColumns; ++column) {
          for (int row = 0; row < core::kPlaneRows; ++row) {
            bool field = column >= 1 && column <= core::kFieldColumns && row >= 1 && row <= rows;
            bool ring = !field && row <= rows + 1;
            std::uint8_t cell = World.CellGrid[CellIndex(column, row)];
            if (field) {
              population += cell;
              ASSERT_LE(World.StepCounts[CellIndex(column, row)], 8) << column << "," << row;
            }
            std::uint8_t loaded = ring && !wrap ? 0 : decoded[CellIndex(column, row)];
            ASSERT_EQ(cell, loaded) << column << "," << row;
          }
        }
        EXPECT_EQ(core::Run.Population, population);
      }
    }
  }
  EXPECT_GT(corpusFiles, 0) << "no files in " << FUZZ_CORPUS;
}

TEST_F(PatternFileTest, AFileThatCannotBeReadLeavesTheFieldAsItWas) {
  std::filesystem::create_directory("FOLDER.LIF");
  World.CellGrid[CellIndex(10, 10)] = 1;
  core::Plane before = World.CellGrid;
  EXPECT_EQ(Load("MISSING.LIF"), platform::kFileNotFound);
  EXPECT_NE(Load("FOLDER.LIF"), 0);
  EXPECT_EQ(World.CellGrid, before);
}

// The old collections' .LIF files are Life 1.05 and 1.06 texts: Load reads them as their text
// says, centred in the field of the present height; one that cannot be laid in says why and
// leaves the field as it was.
// A .LIF name holding another format's pattern (the old collections' Life 1.05 and 1.06, an RLE
// or a packed one someone renamed) loads as its text says, never as cells; bytes no reader takes
// stay a foreign .LIF, read as ever.
TEST_F(PatternFileTest, PatternTextsUnderALifNameLoadCentredOrSayWhyNot) {
  auto put = [](const char* name, const std::string& text) {
    WriteBytes(name, Bytes(text.begin(), text.end()));
  };
  put("ACORN.LIF", "#Life 1.05\n#D Acorn\n#P -3 -1\n.*\n...*\n**..***\n");
  put("BLINKER.LIF", "#Life 1.06\n-1 7\n0 7\n1 7\n");
  put("HIGH.LIF", "#Life 1.05\n#R 23/36\n***\n");
  put("TALL.LIF", "#Life 1.06\n0 0\n0 21\n");
  put("BAD.LIF", "#Life 1.05\n*x\n");
  put("GLIDER.LIF", "#N Glider\nx = 3, y = 3\nbo$2bo$3o!\n");
  put("PACKED.LIF", test_support::Gzip("x = 3, y = 1\n3o!\n"));
  put("MARKED.LIF", "\xEF\xBB\xBFx = 3, y = 1\n3o!\n");  // a UTF-8 byte order mark first
  put("ZIPPED.LIF", std::string("PK\x03\x04", 4) + "rest");
  put("JUNK.LIF", "\xC3\x02\xC2\x7F");  // no reader's: a foreign .LIF, two runs of cell 02h
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> cells;  // empty: refused with `why`
    const char* why;
  } const cases[] = {
      {"ACORN.LIF", {{37, 10}, {39, 11}, {36, 12}, {37, 12}, {40, 12}, {41, 12}, {42, 12}}, ""},
      {"BLINKER.LIF", {{38, 11}, {39, 11}, {40, 11}}, ""},
      {"HIGH.LIF", {}, "rule 23/36 is not Conway's Life (B3/S23), the only rule KELMAR runs"},
      {"TALL.LIF", {}, "the pattern is 1 x 22 cells, larger than the 78 x 21 field"},
      {"BAD.LIF", {}, "line 2, column 2: unexpected 'x' (a row holds '.' and '*')"},
      {"GLIDER.LIF", {{39, 10}, {40, 11}, {38, 12}, {39, 12}, {40, 12}}, ""},
      {"PACKED.LIF", {{38, 11}, {39, 11}, {40, 11}}, ""},
      {"MARKED.LIF", {{38, 11}, {39, 11}, {40, 11}}, ""},
      {"ZIPPED.LIF", {}, "a zip archive: unpack it first"},
      {"JUNK.LIF", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    core::ClearField();
    World.CellGrid[CellIndex(1, 1)] = 1;
    core::Plane before = World.CellGrid;
    std::string why;
    int error = files::LoadPatternFile(c.name, why);
    EXPECT_EQ(why, c.why);
    if (c.cells.empty()) {
      EXPECT_EQ(error, platform::kNotAPatternFile);
      EXPECT_EQ(World.CellGrid, before);
      continue;
    }
    ASSERT_EQ(error, 0);
    core::Plane expected{};
    for (auto [column, row] : c.cells) expected[CellIndex(column, row)] = 1;
    EXPECT_EQ(World.CellGrid, expected);
  }
}

TEST_F(PatternFileTest, AFailedSaveLeavesTheOldFileWhole) {
  // A name that is a directory cannot be written; the directory stays as it was.
  std::filesystem::create_directory("FOLDER.LIF");
  WriteBytes("FOLDER.LIF/INSIDE", {1, 2, 3});
  EXPECT_EQ(files::SavePatternFile("FOLDER.LIF"), platform::kAccessDenied);
  EXPECT_EQ(ReadBytes("FOLDER.LIF/INSIDE"), (Bytes{1, 2, 3}));

  // The disc fills up half-way through the new pattern: the old one keeps every byte, and the
  // half-written file does not stay behind.
  WriteBytes("OLD.LIF", {0xC5, 0x01});
  std::filesystem::remove_all("FOLDER.LIF");
  rlimit before{};
  getrlimit(RLIMIT_FSIZE, &before);
  rlimit small = before;
  small.rlim_cur = 40;
  auto oldHandler = signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &small);
  int error = files::SavePatternFile("OLD.LIF");
  setrlimit(RLIMIT_FSIZE, &before);
  signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(error, platform::kDiscFull);
  EXPECT_EQ(ReadBytes("OLD.LIF"), (Bytes{0xC5, 0x01}));
  int entries = 0;
  for (const auto& entry : std::filesystem::directory_iterator(".")) entries += entry.exists();
  EXPECT_EQ(entries, 1);
}

TEST_F(PatternFileTest, NamesAreFoundWhateverTheirCaseOnDisc) {
  WriteBytes("glider.lif", {0xC5, 0x01});
  EXPECT_TRUE(files::FileExists("GLIDER.LIF"));
  EXPECT_FALSE(files::FileExists("GLIDE.LIF"));
  ASSERT_EQ(Load("GLIDER.LIF"), 0);
  EXPECT_EQ(World.CellGrid[CellIndex(4, 0)], 1);
  // Saving under the upper-case name replaces the file that is there, not a second one.
  core::ClearField();
  ASSERT_EQ(files::SavePatternFile("GLIDER.LIF"), 0);
  EXPECT_EQ(ReadBytes("glider.lif"), EmptyRows(23));
  EXPECT_FALSE(std::filesystem::exists("GLIDER.LIF") &&
               !std::filesystem::equivalent("GLIDER.LIF", "glider.lif"));
  // Nothing else is left behind, the fresh file included.
  int entries = 0;
  for (const auto& entry : std::filesystem::directory_iterator(".")) entries += entry.exists();
  EXPECT_EQ(entries, 1);
}

}  // namespace
