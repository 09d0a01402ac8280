// What Save, Load and Delete do to the files on disc beyond the bytes of a pattern: a replaced
// file keeps its mode, owner and hard links, links are read through but never written through,
// what killed saves left behind goes, a typed name loses its trailing blanks, and a current
// directory that cannot be named is never taken for the root.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>

#include "core/run_control.h"
#include "core/session.h"
#include "core/world.h"
#include "files/file_desk.h"
#include "platform/headless/headless.h"
#include "support/keys.h"
#include "support/screen.h"

namespace {

namespace fs = std::filesystem;
using files_tests::Bytes;
using files_tests::EmptyRows;
using files_tests::ReadBytes;
using files_tests::Type;
using files_tests::WriteBytes;
using namespace test_keys;
using testing_support::ScreenText;

const Bytes kOldPattern{0xC5, 0x01};

struct stat StatOf(const char* path) {
  struct stat info {};
  EXPECT_EQ(::lstat(path, &info), 0) << path;
  return info;
}

// The umask for the length of a test.
class Umask {
 public:
  explicit Umask(mode_t mask) : before_(::umask(mask)) {}
  ~Umask() { ::umask(before_); }
  Umask(const Umask&) = delete;
  Umask& operator=(const Umask&) = delete;

 private:
  mode_t before_;
};

class FileReplaceTest : public ::testing::Test {
 protected:
  void Start() { run_.Start(files_tests::FileDesk()); }
  // Saves the empty field under `name`, answering Y when asked to overwrite.
  void Save(std::string_view name) {
    run_.Press("S");
    Type(run_, name);
    run_.Press(kEnter);
    if (ScreenText(12, 29, 49) == " File already exists ") run_.Press("Y");
  }
  std::string SaveDialogTitle() {
    run_.Press("S");
    std::string title = ScreenText(2, 3, 51);
    run_.Press(kEsc);
    return title;
  }

  files_tests::TempDirectory dir_;
  platform::headless::Harness run_;
};

struct KeepCase {
  const char* what;
  bool needsRoot;
  std::function<void()> prepare;
  std::function<void()> check;  // after SAVED.LIF was saved
};

const KeepCase kKeepCases[] = {
    {"a new file takes 0666 less the umask", false, [] {},
     [] { EXPECT_EQ(StatOf("SAVED.LIF").st_mode & 07777, 0640u); }},
    {"a replaced file keeps its mode", false,
     [] {
       WriteBytes("SAVED.LIF", kOldPattern);
       ::chmod("SAVED.LIF", 0604);
     },
     [] { EXPECT_EQ(StatOf("SAVED.LIF").st_mode & 07777, 0604u); }},
    {"a replaced file keeps its owner and group", true,
     [] {
       WriteBytes("SAVED.LIF", kOldPattern);
       ASSERT_EQ(::chown("SAVED.LIF", 4321, 4322), 0);
     },
     [] {
       struct stat info = StatOf("SAVED.LIF");
       EXPECT_EQ(info.st_uid, 4321u);
       EXPECT_EQ(info.st_gid, 4322u);
     }},
    {"every name of a hard-linked file sees the new pattern", false,
     [] {
       WriteBytes("SAVED.LIF", kOldPattern);
       fs::create_directory("ELSEWHERE");
       fs::create_hard_link("SAVED.LIF", "ELSEWHERE/TWIN.LIF");
     },
     [] {
       EXPECT_EQ(ReadBytes("ELSEWHERE/TWIN.LIF"), EmptyRows(23));
       EXPECT_EQ(StatOf("SAVED.LIF").st_ino, StatOf("ELSEWHERE/TWIN.LIF").st_ino);
     }},
};

TEST_F(FileReplaceTest, SaveKeepsTheModeOwnerAndLinksOfTheFileItReplaces) {
  Umask mask(027);
  Start();
  for (const KeepCase& c : kKeepCases) {
    SCOPED_TRACE(c.what);
    if (c.needsRoot && ::geteuid() != 0) continue;  // only root may give a file away
    for (const auto& entry : fs::directory_iterator(".")) fs::remove_all(entry);
    c.prepare();
    Save("saved");
    EXPECT_EQ(ReadBytes("SAVED.LIF"), EmptyRows(23));
    c.check();
    EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()),
              fs::exists("ELSEWHERE") ? 2 : 1)
        << "nothing left beside the pattern";
  }
}

// A link in the directory may name a pattern kept elsewhere: Load reads it, Delete takes the
// link away and leaves the pattern.
TEST_F(FileReplaceTest, LoadReadsThroughALinkAndDeleteRemovesOnlyTheLink) {
  fs::create_directory("ELSEWHERE");
  Bytes glider = EmptyRows(1);
  glider.insert(glider.end(), {0xC5, 0x00, 0x01, 0xFF, 0x00, 0xC9, 0x00});
  WriteBytes("ELSEWHERE/GLIDER.LIF", glider);
  fs::create_symlink("ELSEWHERE/GLIDER.LIF", "LINK.LIF");
  Start();
  run_.Press("L");
  EXPECT_EQ(ScreenText(1, 1, 4), "LINK");
  run_.Press(kEnter);
  EXPECT_EQ(core::World.CellGrid[core::CellIndex(5, 1)], 1);
  EXPECT_EQ(core::Run.Population, 1);

  run_.Press("D");
  run_.Press(kEnter);
  run_.Press("Y");
  EXPECT_FALSE(fs::exists(fs::symlink_status("LINK.LIF")));
  EXPECT_EQ(ReadBytes("ELSEWHERE/GLIDER.LIF"), glider);
}

TEST_F(FileReplaceTest, TrailingBlanksAreNotPartOfTheName) {
  Start();
  run_.Press("S");
  Type(run_, "ab  ");
  run_.Press(kEnter);
  EXPECT_EQ(ReadBytes("AB.LIF"), EmptyRows(23));
  EXPECT_FALSE(fs::exists("AB  .LIF"));

  // A name of blanks only is no name: the dialog again, and nothing on disc.
  run_.Press("S");
  Type(run_, "   ");
  run_.Press(kEnter);
  EXPECT_EQ(ScreenText(3, 4, 36), "INPUT FILENAME FOR SAVED SCREEN -");
  EXPECT_EQ(ScreenText(3, 38, 50), "         .LIF");
  run_.Press(kEsc);
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);
}

// When process `pid` started, in clock ticks since boot (the 22nd field of /proc/PID/stat, the
// command name in parentheses being the 2nd).
std::uint64_t StartOf(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat(std::istreambuf_iterator<char>(in), {});
  std::istringstream fields(stat.substr(stat.rfind(')') + 2));
  std::string field;
  for (int number = 3; number <= 22; ++number) fields >> field;
  return std::stoull(field);
}

// A process number that nobody has: a child that has ended and been waited for.
pid_t EndedProcess() {
  pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

// A save killed half-way leaves its temporary file, ".kelmar-PID-START-N" (the writer's process
// and when it started). The next save in that directory removes such a file once its writer is
// gone, and nothing else: not the file of a save under way, nor any other file.
TEST_F(FileReplaceTest, ASaveRemovesWhatKilledSavesLeftInItsDirectory) {
  ASSERT_TRUE(fs::exists("/proc/self/stat"));
  std::string self = std::to_string(::getpid()), start = std::to_string(StartOf(::getpid()));
  std::string ended = std::to_string(EndedProcess());
  std::string first = std::to_string(StartOf(1));
  struct LeftCase {
    std::string name;
    bool removed;
  };
  const LeftCase files[] = {
      {".kelmar-" + ended + "-4711-0", true},           // its writer has ended
      {".kelmar-" + ended + "-0-7", true},              // ended, where the start could not be told
      {".kelmar-" + self + "-" + start + "-0", false},  // a save of this process under way
      {".kelmar-" + self + "-" + std::to_string(StartOf(::getpid()) - 1) + "-0",
       true},                                 // an earlier process of the same number
      {".kelmar-1-" + first + "-0", false},   // a process that runs (not ours to signal)
      {".kelmar-1-0-0", false},               // one that runs, its start unknown
      {".kelmar-0-0-0", false},               // no process at all: not our name
      {".kelmar-" + ended + "-4711", false},  // other names
      {".kelmar-" + ended + "-4711-0.LIF", false},
      {".kelmar-" + ended + "-x-0", false},
      {".kelmar--" + ended + "-4711-0", false},
      {"kelmar-" + ended + "-4711-0", false},
      {".kelmar-library", false},
  };
  for (const LeftCase& c : files) WriteBytes(c.name, kOldPattern);
  fs::create_directory(".kelmar-" + ended + "-4711-1");  // not an ordinary file
  fs::create_symlink(".kelmar-library", ".kelmar-" + ended + "-4711-2");
  fs::create_directory("ELSEWHERE");  // another directory: not looked at
  WriteBytes("ELSEWHERE/.kelmar-" + ended + "-4711-0", kOldPattern);
  Start();
  Save("saved");
  EXPECT_EQ(ReadBytes("SAVED.LIF"), EmptyRows(23));
  for (const LeftCase& c : files) EXPECT_EQ(fs::exists(c.name), !c.removed) << c.name;
  EXPECT_TRUE(fs::is_directory(".kelmar-" + ended + "-4711-1"));
  EXPECT_TRUE(fs::is_symlink(".kelmar-" + ended + "-4711-2"));
  EXPECT_TRUE(fs::exists("ELSEWHERE/.kelmar-" + ended + "-4711-0"));
}

// The inode of the current directory: the same directory whatever it is called, or not.
ino_t HereInode() {
  return StatOf(".").st_ino;
}

// The current directory removed before or after start-up: a save says the path is not found,
// so does the directory dialog, which then stays where it is, and no title names the root.
TEST(RemovedDirectoryTest, IsNeverTakenForTheRoot) {
  files_tests::TempDirectory dir;
  for (bool removedBeforeStart : {true, false}) {
    SCOPED_TRACE(removedBeforeStart ? "removed before start-up" : "removed while running");
    fs::path gone = dir.Path() / "GONE";
    fs::create_directory(gone);
    fs::current_path(gone);
    ino_t inode = HereInode();
    platform::headless::Harness run;
    if (removedBeforeStart) fs::remove(gone);
    run.Start(files_tests::FileDesk());
    if (!removedBeforeStart) fs::remove(gone);
    // All that can be said of a directory nobody could ever name is that it is this one.
    std::string shown = removedBeforeStart ? "." : gone.string();

    run.Press("S");
    EXPECT_EQ(ScreenText(2, 3, 4 + static_cast<int>(shown.size())), " " + shown + " ");
    Type(run, "x");
    run.Press(kEnter);
    EXPECT_NE(ScreenText(12).find("Cannot save X.LIF - path not found"), std::string::npos)
        << ScreenText(12);
    run.Press(kEsc);
    run.Press(kEsc);

    // Enter at once goes to the path shown: gone, or "." (still here, and still nameless).
    for (std::string_view typed : {"", "NOWHERE"}) {
      run.Press("c");
      Type(run, typed);
      run.Press(kEnter);
      if (!typed.empty() || !removedBeforeStart) {
        EXPECT_EQ(ScreenText(13, 27, 53), "Path not found  - Press ESC");
        run.Press(kEsc);
      }
      EXPECT_EQ(HereInode(), inode) << "the dialog went somewhere on its own";
      EXPECT_EQ(core::Session.WorkingDirectory, shown);
    }
    fs::current_path(dir.Path());
  }
}

// Deeper than PATH_MAX: the titles show the end of the path, and the dialog, which cannot go to
// so long a path, says so and stays.
TEST_F(FileReplaceTest, APathTooLongForTheSystemIsShownByItsEndAndKept) {
  const std::string part(200, 'd');
  constexpr int kDepth = 24;
  for (int i = 0; i < kDepth; ++i) {
    ASSERT_EQ(::mkdir(part.c_str(), 0755), 0);
    ASSERT_EQ(::chdir(part.c_str()), 0);
  }
  ino_t inode = HereInode();
  Start();
  EXPECT_EQ(SaveDialogTitle(), " ..." + std::string(44, 'd') + " ");
  run_.Press("c");
  run_.Press(kEnter);
  EXPECT_EQ(ScreenText(13, 27, 53), "Path not found  - Press ESC");
  run_.Press(kEsc);
  EXPECT_EQ(HereInode(), inode);
  EXPECT_EQ(SaveDialogTitle().substr(0, 5), " ...d");
  // Climb out a level at a time from wherever the chain's end is: no path this long can be named.
  fs::current_path(dir_.Path());
  int depth = 0;
  while (depth < kDepth && ::chdir(part.c_str()) == 0) ++depth;
  for (; depth > 0; --depth) {
    ASSERT_EQ(::chdir(".."), 0);
    ASSERT_EQ(::rmdir(part.c_str()), 0);
  }
}

}  // namespace
