/*
 * Checks the file list from the inside, calling its functions directly with no screen or keyboard
 * running. One test feeds scan codes to the highlight's move function. Two more fill a temporary
 * directory and read back the table and count that the listing produces. The last tries the DOS
 * name rule on its own, the shape of name the listing expects.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "files/file_desk.h"
#include "files/files.h"
#include "platform/dos.h"

namespace {

using files::Highlight;

struct Move {
  Highlight from;
  std::uint8_t scanCode;
  Highlight to;
};

// The list is 4 columns of 25 rows, counted from 1. Up and Down run on into the neighbouring
// column, so Up from row 1 of column 2 lands on row 25 of column 1, while Left and Right stop at
// the edges.
TEST(FileListTest, TheHighlightMovesAsTheKeyTableSays) {
  constexpr std::uint8_t kUp = 72, kDown = 80, kPgUp = 73, kPgDn = 81;
  constexpr std::uint8_t kLeft = 75, kRight = 77, kHome = 71, kEnd = 79;
  const Move moves[] = {
      {{5, 2}, kUp, {4, 2}},   {{1, 2}, kUp, {25, 1}},   {{1, 1}, kUp, {1, 1}},
      {{5, 2}, kDown, {6, 2}}, {{25, 2}, kDown, {1, 3}}, {{25, 4}, kDown, {25, 4}},
      {{9, 3}, kPgUp, {1, 3}}, {{9, 3}, kPgDn, {25, 3}}, {{9, 3}, kLeft, {9, 2}},
      {{9, 1}, kLeft, {9, 1}}, {{9, 3}, kRight, {9, 4}}, {{9, 4}, kRight, {9, 4}},
      {{9, 3}, kHome, {9, 1}}, {{9, 2}, kEnd, {9, 4}},
  };
  for (const Move& move : moves) {
    Highlight at = move.from;
    // True means the key is a movement key, even when the highlight stays put, as with Up at {1,
    // 1}.
    EXPECT_TRUE(files::MoveHighlight(move.scanCode, at));
    EXPECT_EQ(at.row, move.to.row)
        << move.from.row << "," << move.from.column << " key " << int(move.scanCode);
    EXPECT_EQ(at.column, move.to.column)
        << move.from.row << "," << move.from.column << " key " << int(move.scanCode);
  }
  Highlight at{7, 3};
  EXPECT_FALSE(files::MoveHighlight(0x53, at));  // Del moves nothing
  EXPECT_EQ(at.row, 7);
  EXPECT_EQ(at.column, 3);
}

// Only ordinary files with DOS names of the mask are listed, in upper case and without the
// extension; everything else in the directory stays out of the list.
TEST(FileListTest, ListsOrdinaryDosNamesOfTheMaskOnly) {
  files_tests::TempDirectory dir;
  for (const char* name : {"glider.lif", "RPENT.LIF", "Gun.Lif", "A.LIF"}) {
    files_tests::WriteBytes(name, {});
  }
  for (const char* name : {".HIDDEN.LIF", "TOOLONGNAME.LIF", "TWO.DOTS.LIF", "SPACE .LIF.X",
                           "NOTE.TXT", "LIF", "A*B.LIF", "x.lif~"}) {
    files_tests::WriteBytes(name, {});
  }
  // The name fits the mask, so only its being a directory keeps it out.
  std::filesystem::create_directory("FOLDER.LIF");
  files::FileList table;
  std::uint8_t count = 0;
  files::ListPatternFiles("*.LIF", table, count);
  ASSERT_EQ(count, 4);
  // A set, because the order of listing is not promised here; with the count fixed at 4, a
  // duplicate would still show.
  std::set<std::string> names(table.begin(), table.begin() + count);
  EXPECT_EQ(names, (std::set<std::string>{"GLIDER", "RPENT", "GUN", "A"}));
  EXPECT_TRUE(std::all_of(table.begin() + count, table.end(),
                          [](const std::string& slot) { return slot == files::kEmptySlot; }));
}

TEST(FileListTest, NoMoreThanAHundredNamesAreListed) {
  files_tests::TempDirectory dir;
  for (int i = 0; i < 105; ++i) {
    std::string number = std::to_string(i);
    files_tests::WriteBytes("P" + number + ".LIF", {});
  }
  files::FileList table;
  std::uint8_t count = 0;
  files::ListPatternFiles("*.LIF", table, count);
  EXPECT_EQ(count, 100);
  // Index 99 is the hundredth name, so the cap leaves no slot unused.
  EXPECT_NE(table[99], files::kEmptySlot);
}

TEST(FileListTest, DosNamesAreEightDotThree) {
  // A blank inside the name is allowed, and so is having no extension.
  for (const char* name : {"A.LIF", "ABCDEFGH.LIF", "LIFE 2.LIF", "NOEXT", "A-B_C.X"}) {
    EXPECT_TRUE(platform::IsDosFileName(name)) << name;
  }
  for (const char* name : {"", ".LIF", "ABCDEFGHI.LIF", "A.LIFE", "A.", "A.B.LIF", "../X.LIF",
                           "A/B.LIF", "A\\B.LIF", "C:X.LIF", "*.LIF", "A?.LIF", " A.LIF"}) {
    EXPECT_FALSE(platform::IsDosFileName(name)) << name;
  }
}

}  // namespace
