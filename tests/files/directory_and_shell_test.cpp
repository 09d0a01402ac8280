#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "core/session.h"
#include "files/file_desk.h"
#include "files/files.h"
#include "platform/console.h"
#include "platform/headless/headless.h"
#include "platform/machine/machine.h"
#include "support/fresh_program.h"
#include "support/keys.h"
#include "support/screen.h"

namespace {

using files_tests::Type;
using namespace test_keys;
using testing_support::AllAttr;
using testing_support::AttrAt;
using testing_support::ScreenText;

const display::ScreenSettings& S() {
  return display::Settings;
}

std::string Here() {
  return std::filesystem::current_path().string();
}

class DirectoryDialogTest : public ::testing::Test {
 protected:
  void Start() { run_.Start(files_tests::FileDesk(&directoryChanged_)); }
  std::string Shown() {
    std::string text = ScreenText(3, 31, 77);
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }

  files_tests::TempDirectory dir_;
  bool directoryChanged_ = false;
  platform::headless::Harness run_;
};

TEST_F(DirectoryDialogTest, ShowsTheWorkingDirectoryAndTheFirstLetterReplacesIt) {
  std::filesystem::create_directory("sub");
  Start();
  run_.Press("c");
  EXPECT_EQ(ScreenText(3, 4, 30), "INPUT NEW DISC/DIRECTORY - ");
  EXPECT_EQ(Shown(), dir_.Path().string());
  EXPECT_TRUE(AllAttr(3, 3, 78, S().BoxAttr));
  EXPECT_EQ(ScreenText(2, 2, 2), "╔");
  EXPECT_EQ(ScreenText(4, 79, 79), "╝");
  // Typed in upper case, found whatever the case on disc.
  Type(run_, "sub");
  EXPECT_EQ(Shown(), "SUB");
  run_.Press(kEnter);
  EXPECT_TRUE(directoryChanged_);
  EXPECT_EQ(Here(), (dir_.Path() / "sub").string());
  EXPECT_EQ(core::Session.WorkingDirectory, Here());
  EXPECT_EQ(ScreenText(3, 1, 4), "1···");  // the box is gone
}

TEST_F(DirectoryDialogTest, DotDotGoesToTheParentAndEscChangesNothing) {
  std::filesystem::create_directory("sub");
  std::filesystem::current_path("sub");
  Start();
  run_.Press("c");
  Type(run_, "..");
  run_.Press(kEnter);
  EXPECT_EQ(core::Session.WorkingDirectory, dir_.Path().string());
  run_.Press("c");
  EXPECT_EQ(Shown(), dir_.Path().string());
  Type(run_, "zzz");
  run_.Press(kEsc);
  EXPECT_TRUE(directoryChanged_);
  EXPECT_EQ(Here(), dir_.Path().string());
}

// A first key that is not printable keeps the path; what is typed next is added to it.
TEST_F(DirectoryDialogTest, ANonPrintableFirstKeyKeepsThePathForEditing) {
  std::filesystem::create_directory("SUB");
  Start();
  run_.Press("c");
  run_.Press(kLeft);
  Type(run_, "/sub");
  EXPECT_EQ(Shown(), dir_.Path().string() + "/SUB");
  run_.Press(kEnter);
  EXPECT_EQ(Here(), (dir_.Path() / "SUB").string());

  run_.Press("c");
  run_.Press(kBackspace);
  EXPECT_EQ(Shown(), Here().substr(0, Here().size() - 1));
  run_.Press(kSpace);
  run_.Press(kEsc);
}

// A path pasted is typed up to its line end, and a real Enter takes it; one sent in one write is
// taken whole, the line end with it; keys that came while the dialog was still opening are not
// typed.
TEST_F(DirectoryDialogTest, APathPastedOrSentInOneBurstIsTakenWhole) {
  std::filesystem::create_directories("sub/deeper");
  std::string deeper = (dir_.Path() / "sub" / "deeper").string();
  Start();
  run_.Press("c");
  run_.Paste(deeper + "\r/tmp\r");
  EXPECT_FALSE(directoryChanged_);
  std::string typed = deeper;
  std::ranges::transform(typed, typed.begin(), [](char c) { return std::toupper(c); });
  EXPECT_EQ(Shown(), typed);
  run_.Press(kEnter);
  EXPECT_TRUE(directoryChanged_);
  EXPECT_EQ(Here(), deeper);
  EXPECT_EQ(core::Session.WorkingDirectory, deeper);
  run_.Press("c");
  run_.Press("..\r");
  EXPECT_EQ(Here(), (dir_.Path() / "sub").string());

  run_.Arrive("c");
  run_.Press("xyz");
  EXPECT_EQ(Shown(), Here());
  run_.Press(kEsc);
  EXPECT_EQ(Here(), (dir_.Path() / "sub").string());
}

TEST_F(DirectoryDialogTest, EnterOnAnEmptyInputShowsTheWorkingDirectoryAgain) {
  Start();
  run_.Press("c");
  run_.Press("x");
  run_.Press(kBackspace);
  EXPECT_EQ(Shown(), "");
  run_.Press(kEnter);
  EXPECT_EQ(ScreenText(3, 4, 30), "INPUT NEW DISC/DIRECTORY - ");
  EXPECT_EQ(Shown(), dir_.Path().string());
  run_.Press("q");  // the first key rule holds again
  EXPECT_EQ(Shown(), "Q");
  run_.Press(kEsc);
}

TEST_F(DirectoryDialogTest, AFailedChangeShowsTheErrorBoxThatOnlyEscCloses) {
  Start();
  for (const char* typed : {"nowhere", "a:", "x:/tmp"}) {
    SCOPED_TRACE(typed);
    run_.Press("c");
    Type(run_, typed);
    run_.Press(kEnter);
    EXPECT_EQ(ScreenText(12, 37, 43), " ERROR ");
    EXPECT_EQ(ScreenText(13, 27, 53), "Path not found  - Press ESC");
    EXPECT_TRUE(AllAttr(13, 26, 54, S().StatusAttr));
    EXPECT_EQ(AttrAt(2, 20), S().DimAttr);
    run_.Press("x");
    run_.Press(kEnter);
    EXPECT_EQ(ScreenText(13, 27, 53), "Path not found  - Press ESC");
    run_.Press(kEsc);
    EXPECT_FALSE(directoryChanged_);
    EXPECT_EQ(ScreenText(13, 27, 30), "····");
    EXPECT_EQ(Here(), dir_.Path().string());
    EXPECT_EQ(core::Session.WorkingDirectory, dir_.Path().string());
  }
}

// A path longer than the field shows its end; Backspace brings back what scrolled off.
TEST_F(DirectoryDialogTest, ALongPathShowsItsEndAndThePromptStays) {
  std::string name(60, 'd');
  std::filesystem::create_directory(name);
  std::filesystem::current_path(name);
  Start();
  std::string path = Here();
  run_.Press("c");
  EXPECT_EQ(ScreenText(3, 31, 77), path.substr(path.size() - 47));
  run_.Press(kBackspace);
  EXPECT_EQ(ScreenText(3, 31, 77), path.substr(path.size() - 48, 47));
  EXPECT_EQ(ScreenText(3, 4, 30), "INPUT NEW DISC/DIRECTORY - ");
  run_.Press(kEsc);

  run_.Press("c");
  run_.Press("/");
  EXPECT_EQ(ScreenText(3, 4, 32), "INPUT NEW DISC/DIRECTORY - / ");
  run_.Press(kEnter);
  EXPECT_EQ(Here(), "/");
}

class ShellTest : public testing_support::FreshProgram {
 protected:
  ShellTest() { files::ResetFiles(); }
  ~ShellTest() override {
    unsetenv("COMSPEC");
    unsetenv("KELMAR_MARKER");
  }

  // A stand-in interpreter: notes its arguments and where it ran, through the environment it got.
  void StubInterpreter(const std::string& body) {
    std::string script = (dir_.Path() / "stub.sh").string();
    std::ofstream(script) << "#!/bin/sh\n" << body << "\n";
    chmod(script.c_str(), 0755);
    setenv("COMSPEC", script.c_str(), 1);
    setenv("KELMAR_MARKER", (dir_.Path() / "marker").string().c_str(), 1);
  }

  files_tests::TempDirectory dir_;
};

TEST_F(ShellTest, RunsTheInterpreterAfterTheGreetingAndComesBack) {
  StubInterpreter("echo \"$# $(pwd)\" > \"$KELMAR_MARKER\"");
  core::Session.WorkingDirectory = "/somewhere/else";
  // The key that chose the shell came with another, and one more came while it ran.
  std::uint32_t burst = platform::NewBurst();
  platform::PushKey({.code = 'o', .burst = burst});
  platform::PushKey({.code = 'y', .burst = burst});
  platform::ReadWholeKey();
  platform::PushKey({'x'});
  files::DosShell();
  std::ifstream marker(dir_.Path() / "marker");
  std::string line;
  std::getline(marker, line);
  EXPECT_EQ(line, "0 " + dir_.Path().string());  // the tail " " is no argument
  EXPECT_EQ(backend_.suspensions, std::vector{platform::ChildScreen::PageText});
  EXPECT_EQ(ScreenText(1, 1, 34), "Type EXIT to return to KELMAR.... ");
  EXPECT_TRUE(AllAttr(1, 1, 5, S().BarAttr | 0x08));
  EXPECT_TRUE(AllAttr(1, 6, 10, S().BarAttr & 0xF7));
  EXPECT_TRUE(AllAttr(1, 11, 33, S().BarAttr | 0x08));
  EXPECT_EQ(AttrAt(40, 10), platform::StartupTextAttr());
  EXPECT_FALSE(platform::KeyPressed());  // typed before it ran or while it ended: gone
  EXPECT_EQ(core::Session.WorkingDirectory, dir_.Path().string());
  EXPECT_FALSE(platform::CursorVisible());
}

TEST_F(ShellTest, AnInterpreterThatCannotStartIsNotReported) {
  setenv("COMSPEC", (dir_.Path() / "missing").string().c_str(), 1);
  files::DosShell();
  EXPECT_EQ(backend_.suspensions.size(), 1U);
  EXPECT_EQ(core::Session.WorkingDirectory, dir_.Path().string());
}

class ViewerLaunchTest : public DirectoryDialogTest {};

TEST_F(ViewerLaunchTest, WithoutTheViewerHereTheNotFoundBoxNamesTheDirectory) {
  Start();
  std::string before = ScreenText(13);
  run_.Press("a");
  std::string title = " " + dir_.Path().string() + " ";
  EXPECT_EQ(ScreenText(11, 7, 6 + static_cast<int>(title.size())), title);
  EXPECT_EQ(AttrAt(7, 11), S().HotKeyAttr);
  EXPECT_EQ(ScreenText(12, 8, 43), "Document file KELMARVW.COM not found");
  EXPECT_EQ(ScreenText(13, 8, 50), "FLOPPY HELP - Insert program disc and retry");
  EXPECT_EQ(ScreenText(14, 8, 62), "HARD DISC HELP - Change to original directory and retry");
  EXPECT_TRUE(AllAttr(14, 7, 74, S().StatusAttr));
  EXPECT_EQ(AttrAt(2, 5), S().DimAttr);
  run_.Press("z");
  EXPECT_EQ(ScreenText(13), before);
  EXPECT_TRUE(run_.Backend().suspensions.empty());
}

// The viewer that About may run, and files of its name that it must not: each notes in a file
// of the current directory where it ran from and with how many arguments. The one of the same
// size differs in one byte and notes elsewhere.
constexpr std::string_view kOwnViewer = "#!/bin/sh\necho \"$0 $#\" > viewed\n";
constexpr std::string_view kSameSize = "#!/bin/sh\necho \"$0 $#\" > VIEWED\n";
constexpr std::string_view kOtherSize = "#!/bin/sh\necho \"$0 $#\" > viewed\nexit 0\n";

void WriteProgram(const std::filesystem::path& path, std::string_view text) {
  std::ofstream(path) << text;
  chmod(path.c_str(), 0755);
}

struct ViewerCase {
  const char* what;
  std::string_view here;  // KELMARVW.COM of the current directory (in lower case), if any
  bool own, installed;    // is there a viewer of the program's own, and is it installed?
  bool runsOwn;           // or the not-found box, and nothing runs
};

// A KELMARVW.COM of the current directory runs only as a copy of the program's own viewer, and
// then the program's own copy runs; without one here only an installed viewer runs.
TEST(ViewerChoiceTest, OnlyTheProgramsOwnViewerRuns) {
  const ViewerCase cases[] = {
      {"a copy of the built viewer", kOwnViewer, true, false, true},
      {"a copy of the installed viewer", kOwnViewer, true, true, true},
      {"another file of the same size", kSameSize, true, false, false},
      {"another file of another size", kOtherSize, true, false, false},
      {"another file, an installed viewer too", kSameSize, true, true, false},
      {"a file here, no viewer of the program's own", kOwnViewer, false, false, false},
      {"none here, the installed viewer", "", true, true, true},
      {"none here, a build tree", "", true, false, false},
  };
  for (const ViewerCase& c : cases) {
    SCOPED_TRACE(c.what);
    files_tests::TempDirectory dir;
    std::filesystem::create_directory("OWN");
    std::filesystem::path own = dir.Path() / "OWN" / "kelmarvw";
    WriteProgram(own, kOwnViewer);
    if (!c.here.empty()) WriteProgram("kelmarvw.com", c.here);
    platform::headless::Options options;
    if (c.own) options.ownViewer = {own.string(), c.installed};
    platform::headless::Harness run(options);
    run.Start(files_tests::FileDesk());
    run.Press("a");
    if (c.runsOwn) {
      files_tests::Bytes viewed = files_tests::ReadBytes("viewed");
      EXPECT_EQ(std::string(viewed.begin(), viewed.end()), own.string() + " 0\n");
      EXPECT_EQ(run.Backend().suspensions, std::vector{platform::ChildScreen::AsItWas});
    } else {
      EXPECT_EQ(ScreenText(12, 8, 43), "Document file KELMARVW.COM not found");
      EXPECT_TRUE(run.Backend().suspensions.empty());
      EXPECT_FALSE(std::filesystem::exists("viewed"));
      EXPECT_FALSE(std::filesystem::exists("VIEWED"));
    }
  }
}

}  // namespace
