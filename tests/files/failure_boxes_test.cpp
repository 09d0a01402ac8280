// Every file command that fails says so in a box that names the file and the reason, stays until
// Esc and leaves the field, the counters, the screen and the files on disc as they were.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <optional>
#include <vector>

#include "core/run_control.h"
#include "core/world.h"
#include "files/file_desk.h"
#include "platform/headless/headless.h"
#include "platform/video.h"
#include "support/file_size_limit.h"
#include "support/fresh_program.h"
#include "support/keys.h"
#include "support/screen.h"

namespace {

namespace fs = std::filesystem;
using files_tests::Bytes;
using files_tests::EmptyRows;
using files_tests::ReadBytes;
using files_tests::WriteBytes;
using platform::KeyEvent;
using namespace test_keys;
using testing_support::AllAttr;
using testing_support::AttrAt;
using testing_support::FileSizeLimit;
using testing_support::ScreenText;

// Drives the program through a headless screen and keyboard and checks how failed saves, loads and
// deletes are reported. A table row sets up the directory, sends keys, may alter the disc behind
// the program's back, then sends a last key and expects an error box. One running program serves
// the whole table, so the field and counters carry over from row to row, while the directory is
// emptied before each. A snapshot taken before the first key is compared once the boxes and
// dialogs are closed. A second test checks that the save dialog still works after a refusal.
const Bytes kOldPattern{0xC5, 0x01};
// Content of NOTES.TXT, a bystander that no row names: it must read the same after each command.
const Bytes kNotes{'k', 'e', 'e', 'p'};

// A name typed key by key into the save dialog, then Enter.
std::vector<KeyEvent> SaveAs(std::string_view name) {
  std::vector<KeyEvent> keys{KeyEvent{'S'}};
  // The cast is needed because braces refuse to narrow a char to an unsigned byte. Names are typed
  // in lower case and the messages expect upper case, so "old" must come back as OLD.LIF.
  for (char ch : name) keys.push_back(KeyEvent{static_cast<std::uint8_t>(ch)});
  keys.push_back(kEnter);
  return keys;
}

// The file inside matters twice: fs::remove would take an empty directory as readily as a file,
// and the content shows afterwards that nothing in the directory was touched.
void ReplaceByDirectory(const char* name) {
  // Does nothing when the name is absent, so the helper also serves the row that starts without
  // FOLDER.LIF.
  fs::remove(name);
  fs::create_directory(name);
  WriteBytes(fs::path(name) / "INSIDE", kOldPattern);
}

// LINK.LIF points into another directory, at a pattern or at nothing.
void LinkOutOfTheDirectory(bool toAFile) {
  // Made even when the link leads to nothing, so that a save which followed the link could create
  // its target there and be caught by the count in CheckLinkUntouched.
  fs::create_directory("ELSEWHERE");
  if (toAFile) WriteBytes("ELSEWHERE/TARGET.LIF", kOldPattern);
  fs::create_symlink("ELSEWHERE/TARGET.LIF", "LINK.LIF");
}

void CheckLinkUntouched(bool toAFile) {
  // is_symlink looks at the link itself, so this fails if a save put an ordinary file in its
  // place.
  EXPECT_TRUE(fs::is_symlink("LINK.LIF"));
  if (toAFile) {
    EXPECT_EQ(ReadBytes("ELSEWHERE/TARGET.LIF"), kOldPattern);
  }
  // Counts the entries: one for the target, none for the dangling link. A newly created target or
  // a leftover beside it would raise the number.
  EXPECT_EQ(std::distance(fs::directory_iterator("ELSEWHERE"), fs::directory_iterator()),
            toAFile ? 1 : 0);
}

// No write bit for anyone: read-only, for root as well.
void WriteReadOnly(const char* name) {
  WriteBytes(name, kOldPattern);
  // Replaces the mode outright, giving 0444 whatever the umask was. On POSIX, deleting a file asks
  // for write permission on the directory and not on the file, so the delete row passes only if
  // the program looks at the mode itself.
  fs::permissions(name, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

// Opening a pipe for reading normally blocks until a writer comes, so a load that simply opened
// the name would hang the test instead of failing it.
void ReplaceByPipe(const char* name, bool throughALink) {
  fs::remove(name);
  if (!throughALink) {
    // A failed ASSERT leaves only this helper; the calling test runs on.
    ASSERT_EQ(::mkfifo(name, 0644), 0);
    return;
  }
  fs::create_directory("ELSEWHERE");
  ASSERT_EQ(::mkfifo("ELSEWHERE/PIPE", 0644), 0);
  // fs::is_fifo follows links, so the rows with and without a link can share the same check.
  fs::create_symlink("ELSEWHERE/PIPE", name);
}

// One row of the table. The test runs prepare, keys, meanwhile and failingKey in that order, looks
// at the box, closes it with Esc and ends with checkDisc.
struct FailureCase {
  const char* what;
  std::function<void()> prepare;    // the directory before the command
  std::vector<KeyEvent> keys;       // up to the key that fails
  std::function<void()> meanwhile;  // done to the disc while the program waits for that key
  // In the save rows, keys already ends in Enter. For a refused name such as A?.LIF the box is
  // open by then, and a further Enter must leave it standing; for OLD.LIF that Enter brings the
  // overwrite question, and the Y here starts the write.
  KeyEvent failingKey;
  bool discFull;    // the failing key is pressed with no room left for a new file
  bool saveDialog;  // after Esc the save dialog is back, holding the name for another try
  const char* message;
  std::function<void()> checkDisc;  // the files afterwards
};

// Load and delete rows put a single .LIF file in the directory, so Enter in the list can pick no
// other.
const FailureCase kCases[] = {
    {"saving over a directory", [] { ReplaceByDirectory("FOLDER.LIF"); }, SaveAs("folder"), [] {},
     kEnter, false, true, "Cannot save FOLDER.LIF - access denied",
     [] {
       EXPECT_TRUE(fs::is_directory("FOLDER.LIF"));
       EXPECT_EQ(ReadBytes("FOLDER.LIF/INSIDE"), kOldPattern);
     }},
    {"overwriting when the disc fills up", [] { WriteBytes("OLD.LIF", kOldPattern); },
     SaveAs("old"), [] {}, KeyEvent{'Y'}, true, true, "Cannot save OLD.LIF - disc full",
     [] { EXPECT_EQ(ReadBytes("OLD.LIF"), kOldPattern); }},
    {"loading a file that vanished after the listing",
     [] { WriteBytes("GONE.LIF", EmptyRows(23)); },
     {KeyEvent{'L'}},
     [] { fs::remove("GONE.LIF"); },
     kEnter,
     false,
     false,
     "Cannot load GONE.LIF - file not found",
     [] { EXPECT_FALSE(fs::exists("GONE.LIF")); }},
    {"loading a name that became a directory",
     [] { WriteBytes("ODD.LIF", EmptyRows(23)); },
     {KeyEvent{'L'}},
     [] { ReplaceByDirectory("ODD.LIF"); },
     kEnter,
     false,
     false,
     "Cannot load ODD.LIF - access denied",
     [] { EXPECT_EQ(ReadBytes("ODD.LIF/INSIDE"), kOldPattern); }},
    {"deleting a file that vanished before the answer",
     [] { WriteBytes("GONE.LIF", EmptyRows(23)); },
     {KeyEvent{'D'}, kEnter},
     [] { fs::remove("GONE.LIF"); },
     KeyEvent{'Y'},
     false,
     false,
     "Cannot delete GONE.LIF - file not found",
     [] { EXPECT_FALSE(fs::exists("GONE.LIF")); }},
    {"deleting a name that became a directory",
     [] { WriteBytes("ODD.LIF", EmptyRows(23)); },
     {KeyEvent{'D'}, kEnter},
     [] { ReplaceByDirectory("ODD.LIF"); },
     KeyEvent{'Y'},
     false,
     false,
     "Cannot delete ODD.LIF - access denied",
     [] { EXPECT_EQ(ReadBytes("ODD.LIF/INSIDE"), kOldPattern); }},
    {"a path for a name", [] {}, SaveAs("../x"), [] {}, kEnter, false, true,
     "Cannot save ../X.LIF - not a valid file name", [] { EXPECT_FALSE(fs::exists("../X.LIF")); }},
    {"a directory for a name", [] {}, SaveAs("a/b"), [] {}, kEnter, false, true,
     "Cannot save A/B.LIF - not a valid file name", [] {}},
    {"a DOS path for a name", [] {}, SaveAs("a\\b"), [] {}, kEnter, false, true,
     "Cannot save A\\B.LIF - not a valid file name", [] {}},
    {"a drive for a name", [] {}, SaveAs("c:x"), [] {}, kEnter, false, true,
     "Cannot save C:X.LIF - not a valid file name", [] {}},
    {"wildcards for a name", [] {}, SaveAs("a?*"), [] {}, kEnter, false, true,
     "Cannot save A?*.LIF - not a valid file name", [] {}},
    {"a second dot", [] { WriteBytes("A.B.LIF", kOldPattern); }, SaveAs("a.b"), [] {}, kEnter,
     false, true, "Cannot save A.B.LIF - not a valid file name",
     [] { EXPECT_EQ(ReadBytes("A.B.LIF"), kOldPattern); }},
    {"a leading blank", [] {}, SaveAs(" x"), [] {}, kEnter, false, true,
     "Cannot save  X.LIF - not a valid file name", [] {}},
    {"saving over a link to a file elsewhere", [] { LinkOutOfTheDirectory(true); }, SaveAs("link"),
     [] {}, kEnter, false, true, "Cannot save LINK.LIF - it is a symbolic link",
     [] { CheckLinkUntouched(true); }},
    {"saving over a link to nothing", [] { LinkOutOfTheDirectory(false); }, SaveAs("link"), [] {},
     kEnter, false, true, "Cannot save LINK.LIF - it is a symbolic link",
     [] { CheckLinkUntouched(false); }},
    {"saving over a read-only file", [] { WriteReadOnly("RO.LIF"); }, SaveAs("ro"), [] {}, kEnter,
     false, true, "Cannot save RO.LIF - read-only file",
     [] { EXPECT_EQ(ReadBytes("RO.LIF"), kOldPattern); }},
    {"deleting a read-only file",
     [] { WriteReadOnly("RO.LIF"); },
     {KeyEvent{'D'}, kEnter},
     [] {},
     KeyEvent{'Y'},
     false,
     false,
     "Cannot delete RO.LIF - read-only file",
     [] { EXPECT_EQ(ReadBytes("RO.LIF"), kOldPattern); }},
    {"overwriting a hard-linked file when the disc fills up",
     [] {
       WriteBytes("OLD.LIF", kOldPattern);
       fs::create_directory("ELSEWHERE");
       // Two names for one file: a write in place that broke off would damage the content under
       // both, so both are read back.
       fs::create_hard_link("OLD.LIF", "ELSEWHERE/TWIN.LIF");
     },
     SaveAs("old"), [] {}, KeyEvent{'Y'}, true, true, "Cannot save OLD.LIF - disc full",
     [] {
       EXPECT_EQ(ReadBytes("OLD.LIF"), kOldPattern);
       EXPECT_EQ(ReadBytes("ELSEWHERE/TWIN.LIF"), kOldPattern);
     }},
    {"loading a name that became a pipe",
     [] { WriteBytes("ODD.LIF", EmptyRows(23)); },
     {KeyEvent{'L'}},
     [] { ReplaceByPipe("ODD.LIF", false); },
     kEnter,
     false,
     false,
     "Cannot load ODD.LIF - not an ordinary file",
     [] { EXPECT_TRUE(fs::is_fifo("ODD.LIF")); }},
    {"loading a link that came to point at a pipe",
     [] { WriteBytes("ODD.LIF", EmptyRows(23)); },
     {KeyEvent{'L'}},
     [] { ReplaceByPipe("ODD.LIF", true); },
     kEnter,
     false,
     false,
     "Cannot load ODD.LIF - not an ordinary file",
     [] { EXPECT_TRUE(fs::is_fifo("ODD.LIF")); }},
    {"loading a file far too large for a field",
     [] {
       WriteBytes("HUGE.LIF", {});
       fs::resize_file("HUGE.LIF", 100 * 1024 * 1024);  // sparse: nothing to read but zeros
     },
     {KeyEvent{'L'}},
     [] {},
     kEnter,
     false,
     false,
     "Cannot load HUGE.LIF - not a pattern file",
     [] { EXPECT_EQ(fs::file_size("HUGE.LIF"), 100u * 1024 * 1024); }},
};

// What a failed command must leave alone.
struct Unchanged {
  // The initialisers take the snapshot when the object is built, so it must be built before the
  // first key of a command.
  core::Plane cells = core::World.CellGrid, stepCounts = core::World.StepCounts,
              liveCounts = core::World.LiveCounts;
  std::int32_t generation = core::Run.Generation;
  std::uint16_t population = core::Run.Population;
  // Pointers cannot turn into bytes, so the braces choose the range constructor and copy the whole
  // page.
  std::vector<std::uint8_t> page{platform::VideoMemory(),
                                 platform::VideoMemory() + platform::kPageBytes};

  void Check() const {
    EXPECT_EQ(core::World.CellGrid, cells);
    EXPECT_EQ(core::World.StepCounts, stepCounts);
    EXPECT_EQ(core::World.LiveCounts, liveCounts);
    EXPECT_EQ(core::Run.Generation, generation);
    EXPECT_EQ(core::Run.Population, population);
    EXPECT_TRUE(std::equal(page.begin(), page.end(), platform::VideoMemory()))
        << "the screen is not as it was";
  }
};

bool BoxShows(const std::string& message) {
  // The box is as wide as its longer line, "Press ESC" having 9 characters, plus two columns on
  // either side, and is centred in 80 columns counted from 1. "Cannot save OLD.LIF - disc full"
  // has 31 characters: width 35, left 45 / 2 + 1 = 23, text in columns 25 to 55, box up to column
  // 57.
  int width = static_cast<int>(std::max<std::size_t>(message.size(), 9)) + 4;
  int left = (80 - width) / 2 + 1;
  int last = left + 1 + static_cast<int>(message.size());
  return ScreenText(12, left + 2, last) == message &&
         ScreenText(13, left + 2, left + 10) == "Press ESC" &&
         ScreenText(11).find(" ERROR ") != std::string::npos &&
         AllAttr(12, left, left + width - 1, display::Settings.StatusAttr);
}

class FailureBoxTest : public ::testing::Test {
 protected:
  // Declared before run_, so the directory exists before the harness is built and outlives it.
  files_tests::TempDirectory dir_;
  platform::headless::Harness run_;
};

TEST_F(FailureBoxTest, EveryFailureNamesTheFileAndWaitsForEscWithNothingChanged) {
  run_.Start(files_tests::FileDesk());
  // A populated field and a generation other than 0 make a wrongful clearing visible, since a
  // successful load sets the generation back to 0.
  testing_support::LayCells({{3, 1}, {4, 2}, {2, 3}, {3, 3}, {4, 3}});
  core::Run.Generation = 57;
  for (const FailureCase& c : kCases) {
    SCOPED_TRACE(c.what);
    // Deletes whatever the current directory holds, so that must be the one belonging to dir_. For
    // a link, remove_all takes the link and not its target.
    for (const auto& entry : fs::directory_iterator(".")) fs::remove_all(entry);
    WriteBytes("NOTES.TXT", kNotes);
    c.prepare();
    // Taken after prepare and before the first key, so the page holds the plain screen without
    // list or dialog.
    Unchanged before;

    for (const KeyEvent& key : c.keys) run_.Press(key);
    c.meanwhile();
    {
      // The optional confines the limit to the failing key: it ends with this block, before the
      // test writes files for the next row. The saved field must need more than the limit, or the
      // save would succeed.
      std::optional<FileSizeLimit> full;
      if (c.discFull) full.emplace(40);
      run_.Press(c.failingKey);
    }
    // ASSERT ends the whole test here, since the keys that follow make sense only with a box on
    // screen; the trace tells which row it was.
    ASSERT_TRUE(BoxShows(c.message)) << ScreenText(12);
    // AttrAt takes the column first, unlike ScreenText and AllAttr: this is column 10 of row 20,
    // well below the box.
    EXPECT_EQ(AttrAt(10, 20), display::Settings.DimAttr);  // over the dimmed screen

    // Keys meant for the dialog underneath do not close it.
    for (KeyEvent key : {kEnter, kSpace, KeyEvent{'Y'}, KeyEvent{'n'}, kDown}) {
      run_.Press(key);
      ASSERT_TRUE(BoxShows(c.message));
    }
    run_.Press(kEsc);
    if (c.saveDialog) {
      EXPECT_EQ(ScreenText(3, 4, 36), "INPUT FILENAME FOR SAVED SCREEN -");
      // The dialog must be closed too before the page is compared, as it covers part of the
      // screen.
      run_.Press(kEsc);
    }
    before.Check();
    c.checkDisc();
    EXPECT_EQ(ReadBytes("NOTES.TXT"), kNotes);
    for (const auto& entry : fs::directory_iterator(".")) {
      // The iterator skips "." and "..", and no row makes a name with a leading dot, so such an
      // entry can only be a working file the command left behind.
      EXPECT_NE(entry.path().filename().string().front(), '.') << "left behind: " << entry.path();
    }
  }
}

// After a failed save the name stays in the field, and a good one then goes through.
TEST_F(FailureBoxTest, AfterAFailedSaveTheNextNameIsSaved) {
  run_.Start(files_tests::FileDesk());
  for (const KeyEvent& key : SaveAs("a?")) run_.Press(key);
  ASSERT_TRUE(BoxShows("Cannot save A?.LIF - not a valid file name"));
  run_.Press(kEsc);
  // The name field takes nine columns before the extension: "A?" and seven blanks, then .LIF, make
  // the 13 characters of columns 38 to 50.
  EXPECT_EQ(ScreenText(3, 38, 50), "A?       .LIF");
  // Removes only the question mark, which shows that typing resumes at the end of the kept name: A
  // and b then give AB.LIF.
  run_.Press(platform::headless::kBackspace);
  run_.Press(KeyEvent{'b'});
  run_.Press(kEnter);
  // No cells were laid in this test, so the saved file holds 23 empty rows.
  EXPECT_EQ(ReadBytes("AB.LIF"), EmptyRows(23));
  EXPECT_NE(ScreenText(3, 4, 36), "INPUT FILENAME FOR SAVED SCREEN -");
}

}  // namespace
