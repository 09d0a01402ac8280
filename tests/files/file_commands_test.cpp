#include <gtest/gtest.h>

#include "core/run_control.h"
#include "core/world.h"
#include "files/file_desk.h"
#include "files/files.h"
#include "platform/headless/headless.h"
#include "support/keys.h"
#include "support/screen.h"

namespace {

using files_tests::Bytes;
using files_tests::EmptyRows;
using files_tests::ReadBytes;
using files_tests::Type;
using files_tests::WriteBytes;
using namespace test_keys;
using testing_support::AllAttr;
using testing_support::AttrAt;
using testing_support::AttrText;
using testing_support::CharAt;
using testing_support::ScreenText;

const display::ScreenSettings& S() {
  return display::Settings;
}

// A 25-line file with a glider in the field and one cell on each border row and column.
Bytes GliderFile() {
  core::Plane saved = core::World.CellGrid;
  core::ClearField();
  for (auto [c, r] : {std::pair{3, 1}, {4, 2}, {2, 3}, {3, 3}, {4, 3}, {0, 5}, {79, 6}, {9, 0}}) {
    core::World.CellGrid[core::CellIndex(c, r)] = 1;
  }
  core::World.CellGrid[core::CellIndex(9, 22)] = 1;
  core::SetCellRows(21);
  files::SavePatternFile("MAKE.LIF");
  core::World.CellGrid = saved;
  Bytes bytes = ReadBytes("MAKE.LIF");
  std::filesystem::remove("MAKE.LIF");
  return bytes;
}

class FileCommandTest : public ::testing::Test {
 protected:
  explicit FileCommandTest(platform::headless::Options options = {}) : run_(options) {}
  void Start() { run_.Start(files_tests::FileDesk()); }
  std::string Title() { return " " + dir_.Path().native() + " "; }

  files_tests::TempDirectory dir_;
  platform::headless::Harness run_;
};

TEST_F(FileCommandTest, LoadListsThePatternsAndLoadsTheChosenOne) {
  WriteBytes("GLIDER.LIF", GliderFile());
  Start();
  core::Run.Generation = 57;
  run_.Press("L");
  EXPECT_EQ(ScreenText(1, 1, 8), "GLIDER  ");
  // The highlight covers the name only.
  EXPECT_EQ(AttrText(1, 1, 80, {{'I', S().InverseAttr}, {'.', S().BarAttr}}),
            "IIIIII..........................................................................");
  EXPECT_TRUE(AllAttr(25, 1, 80, S().BarAttr));
  run_.Press(kEnter);
  // The field shows the glider; the border rows and columns went with the DEAD border.
  EXPECT_EQ(CharAt(4, 3), S().LiveChar);
  EXPECT_EQ(CharAt(3, 5), S().LiveChar);
  EXPECT_EQ(CharAt(5, 5), S().LiveChar);
  EXPECT_EQ(core::Run.Population, 5);
  EXPECT_EQ(core::Run.Generation, 0);
  for (auto [c, r] : {std::pair{0, 5}, {79, 6}, {9, 0}, {9, 22}}) {
    EXPECT_EQ(core::World.CellGrid[core::CellIndex(c, r)], 0) << c << "," << r;
  }
  EXPECT_EQ(core::World.LiveCounts[core::CellIndex(3, 2)], 5);
  EXPECT_EQ(CharAt(1, 12), 0xB0);  // the DEAD border's frame
}

TEST_F(FileCommandTest, EmptyDirectoryShowsTheNoFilesBoxAndAnyKeyClosesIt) {
  Start();
  std::string before = ScreenText(12);
  run_.Press("L");
  EXPECT_EQ(ScreenText(13, 22, 58), "NO FILES FOUND ON THIS DISC/DIRECTORY");
  EXPECT_EQ(ScreenText(12, 21, 20 + static_cast<int>(Title().size())), Title());
  EXPECT_EQ(AttrAt(21, 12), S().HotKeyAttr);
  EXPECT_TRUE(AllAttr(13, 21, 59, S().StatusAttr));
  EXPECT_TRUE(AllAttr(1, 1, 19, S().BarAttr));  // over the emptied list screen
  run_.Press("x");
  EXPECT_EQ(ScreenText(12), before);
}

// The highlight may stand beyond the last name; Enter there picks the first file. A chosen
// place is where the next list opens; Esc leaves the remembered place alone.
TEST_F(FileCommandTest, TheListRemembersWhereANameWasChosen) {
  for (const char* name : {"ONE.LIF", "TWO.LIF", "THREE.LIF"}) WriteBytes(name, EmptyRows(23));
  Start();
  run_.Press("L");
  for (int i = 0; i < 6; ++i) run_.Press(kDown);
  run_.Press(kRight);
  run_.Press(kRight);
  EXPECT_TRUE(AllAttr(7, 46, 57, S().InverseAttr));  // a bar of 12 blanks
  EXPECT_TRUE(AllAttr(1, 1, 3, S().BarAttr));
  run_.Press(kEnter);
  EXPECT_EQ(files::Files.PickedName, files::Files.FileTable[0]);
  EXPECT_EQ(files::Files.PickRow, 7);
  EXPECT_EQ(files::Files.PickColumn, 3);
  run_.Press("L");
  EXPECT_EQ(AttrAt(46, 7), S().InverseAttr);
  run_.Press(kDown);
  run_.Press(kEsc);
  EXPECT_EQ(files::Files.PickRow, 7);
  run_.Press("L");
  EXPECT_EQ(AttrAt(46, 7), S().InverseAttr);
  EXPECT_EQ(AttrAt(46, 8), S().BarAttr);
}

TEST_F(FileCommandTest, InTheTallScreenTheListKeepsItsTwentyFiveLines) {
  WriteBytes("ONE.LIF", EmptyRows(23));
  Start();
  run_.Press("t");
  run_.Press("L");
  EXPECT_TRUE(AllAttr(25, 1, 80, S().BarAttr));
  EXPECT_TRUE(AllAttr(26, 1, 80, 0x00));
  EXPECT_TRUE(AllAttr(50, 1, 80, 0x00));
}

TEST_F(FileCommandTest, SaveWritesTheTypedNameInUpperCase) {
  Start();
  core::World.CellGrid[core::CellIndex(1, 1)] = 1;
  run_.Press("S");
  EXPECT_EQ(ScreenText(3, 4, 50), "INPUT FILENAME FOR SAVED SCREEN -          .LIF");
  EXPECT_TRUE(AllAttr(3, 3, 51, S().BoxAttr));
  EXPECT_EQ(ScreenText(2, 3, 2 + static_cast<int>(Title().size())), Title());
  Type(run_, "life12345");
  EXPECT_EQ(ScreenText(3, 38, 50), "LIFE1234 .LIF");
  run_.Press(kEnter);
  Bytes expected = EmptyRows(1);
  expected.insert(expected.end(), {0x00, 0x01, 0xFF, 0x00, 0xCF, 0x00});
  Bytes rest = EmptyRows(21);
  expected.insert(expected.end(), rest.begin(), rest.end());
  EXPECT_EQ(ReadBytes("LIFE1234.LIF"), expected);
  EXPECT_EQ(ScreenText(3, 1, 4), "1···");  // the dialog is gone
}

TEST_F(FileCommandTest, OverwriteAsksAndNoGoesBackToTheDialogWithTheName) {
  WriteBytes("OLD.LIF", {0xC5, 0x01});
  Start();
  run_.Press("S");
  run_.Press(kEnter);  // an empty name: the dialog again
  EXPECT_EQ(ScreenText(3, 4, 36), "INPUT FILENAME FOR SAVED SCREEN -");
  Type(run_, "old");
  run_.Press(kEnter);
  EXPECT_EQ(ScreenText(12, 29, 49), " File already exists ");
  EXPECT_EQ(ScreenText(13, 25, 50), "Overwrite OLD.LIF (Y/N) ? ");
  EXPECT_TRUE(AllAttr(13, 24, 57, S().StatusAttr));
  EXPECT_EQ(AttrAt(1, 10), S().DimAttr);
  run_.Press("N");
  EXPECT_EQ(ScreenText(3, 38, 50), "OLD      .LIF");
  run_.Press(kEsc);
  EXPECT_EQ(ReadBytes("OLD.LIF"), (Bytes{0xC5, 0x01}));

  run_.Press("S");
  Type(run_, "old");
  run_.Press(kEnter);
  run_.Press("y");
  EXPECT_EQ(ReadBytes("OLD.LIF"), EmptyRows(23));
}

// Keys sent together are all typed, also through the list and the question that empty the
// keyboard before each key; pasted text is typed into the name up to its line end, and only a
// real Enter saves.
TEST_F(FileCommandTest, KeysSentTogetherOrPastedAreAllTyped) {
  WriteBytes("OLD.LIF", {0xC5, 0x01});
  WriteBytes("TWO.LIF", EmptyRows(23));
  WriteBytes("SIX.LIF", EmptyRows(23));
  Start();
  run_.Press("S");
  run_.Press("old\ry");
  EXPECT_EQ(ReadBytes("OLD.LIF"), EmptyRows(23));
  run_.Press("S");
  run_.Paste("new\rmore\r");
  EXPECT_FALSE(std::filesystem::exists("NEW.LIF"));
  EXPECT_EQ(ScreenText(3, 38, 45), "NEW     ");
  run_.Press(kEnter);
  EXPECT_EQ(ReadBytes("NEW.LIF"), EmptyRows(23));
  EXPECT_EQ(ScreenText(3, 1, 4), "1···");

  run_.Press("L");
  run_.Press({kDown, kDown, kEnter});
  EXPECT_EQ(files::Files.PickRow, 3);
  EXPECT_EQ(files::Files.PickedName, files::Files.FileTable[2]);
}

// A file we may write but not read cannot be opened, yet it is there: it is not overwritten
// unasked. (Root reads everything, so there the case cannot be made.)
TEST_F(FileCommandTest, AnUnreadableFileIsNotOverwrittenUnasked) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may read any file";
  WriteBytes("SECRET.LIF", {0xC5, 0x01});
  std::filesystem::permissions("SECRET.LIF", std::filesystem::perms::owner_write);
  Start();
  run_.Press("S");
  Type(run_, "secret");
  run_.Press(kEnter);
  EXPECT_EQ(ScreenText(13, 25, 53), "Overwrite SECRET.LIF (Y/N) ? ");
  run_.Press("N");
  run_.Press(kEsc);
  std::filesystem::permissions("SECRET.LIF", std::filesystem::perms::owner_read,
                               std::filesystem::perm_options::add);
  EXPECT_EQ(ReadBytes("SECRET.LIF"), (Bytes{0xC5, 0x01}));
}

TEST_F(FileCommandTest, DeleteAsksBesideTheBlinkingNameAndErasesOnYes) {
  WriteBytes("ONLY.LIF", EmptyRows(23));
  Start();
  run_.Press("D");
  const testing_support::AttrLegend legend{{'I', S().InverseAttr},
                                           {'.', S().StatusAttr},
                                           {'B', static_cast<std::uint8_t>(S().StatusAttr | 0x80)}};
  EXPECT_EQ(AttrText(1, 1, 80, legend),
            "IIII............................................................................");
  run_.Press(kEnter);
  EXPECT_EQ(ScreenText(1, 1, 4), "ONLY");
  EXPECT_EQ(AttrText(1, 1, 4, legend), "BBBB");  // the name blinks
  EXPECT_EQ(AttrAt(10, 10), S().DimAttr);
  // The name is in list column 1, so the question stands at the right.
  EXPECT_EQ(ScreenText(23, 57, 72), " Are you sure ? ");
  EXPECT_EQ(ScreenText(24, 50, 73), "Delete ONLY.LIF (Y/N) ? ");
  EXPECT_EQ(ScreenText(25, 48, 48), "╚");
  EXPECT_EQ(CharAt(80, 25), 188);
  run_.Press("n");
  EXPECT_TRUE(std::filesystem::exists("ONLY.LIF"));
  EXPECT_EQ(ScreenText(1, 1, 4), "  Fi");

  files::Files.PickColumn = 3;
  run_.Press("D");
  run_.Press(kEnter);  // beyond the last name: the first file
  EXPECT_EQ(ScreenText(24, 3, 26), "Delete ONLY.LIF (Y/N) ? ");
  EXPECT_EQ(ScreenText(23, 1, 1), "╔");
  EXPECT_EQ(ScreenText(1, 46, 49), "ONLY");  // written again where the highlight stands
  run_.Press("Y");
  EXPECT_FALSE(std::filesystem::exists("ONLY.LIF"));
}

// Pasted text answers no question: a pasted "yes" deletes nothing, a pasted name and line end
// and "y" overwrite nothing; each question waits for a key typed.
TEST_F(FileCommandTest, APasteAnswersNeitherDeleteNorOverwrite) {
  WriteBytes("ACORN.LIF", {0xC5, 0x01});
  Start();
  run_.Press("D");
  run_.Press(kEnter);
  ASSERT_EQ(ScreenText(24, 50, 74), "Delete ACORN.LIF (Y/N) ? ");
  run_.Paste("yes");
  EXPECT_TRUE(std::filesystem::exists("ACORN.LIF"));
  EXPECT_EQ(ScreenText(24, 50, 74), "Delete ACORN.LIF (Y/N) ? ");
  run_.Press("n");

  run_.Press("S");
  run_.Paste("acorn\ry");
  EXPECT_EQ(ScreenText(3, 38, 45), "ACORN   ");  // no question yet: the name waits for Enter
  run_.Press(kEnter);
  ASSERT_EQ(ScreenText(13, 25, 52), "Overwrite ACORN.LIF (Y/N) ? ");
  run_.Paste("y");
  EXPECT_EQ(ScreenText(13, 25, 52), "Overwrite ACORN.LIF (Y/N) ? ");
  run_.Press("n");
  EXPECT_EQ(ReadBytes("ACORN.LIF"), (Bytes{0xC5, 0x01}));
}

class MonoFileCommandTest : public FileCommandTest {
 protected:
  MonoFileCommandTest() : FileCommandTest({.adapter = platform::Adapter::Mono}) {}
};

TEST_F(MonoFileCommandTest, DeleteListIsInverseWithTheBarAsHighlight) {
  WriteBytes("ONLY.LIF", EmptyRows(23));
  Start();
  ASSERT_TRUE(display::Screen.MonoMode);
  run_.Press("D");
  EXPECT_TRUE(AllAttr(1, 1, 4, S().BarAttr));
  EXPECT_TRUE(AllAttr(1, 5, 80, S().InverseAttr));
  run_.Press(kEsc);
  run_.Press("L");
  EXPECT_TRUE(AllAttr(1, 1, 4, S().InverseAttr));
  EXPECT_TRUE(AllAttr(1, 5, 80, S().BarAttr));
}

}  // namespace
