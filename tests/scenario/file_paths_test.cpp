/*
 * Drives the whole program by key presses through saving, loading, a failed directory change, the
 * shell and the document viewer, and checks the screen, the run state and the disk after them. The
 * fixture makes a directory for each test and moves the process into it, so relative file names
 * land there. Saving and loading end on the main screen; the failed change, the shell and the
 * viewer message come back to the menu they started from.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "support/keys.h"
#include "support/program_run.h"
#include "support/screen.h"

namespace {

using namespace test_keys;
using testing_support::LayCells;
using testing_support::ProgramRun;
using testing_support::ScreenText;

// The dispatcher's roads into the file commands, the directory dialog, the shell and the viewer,
// in a directory of the test's own.
class FilePathsTest : public ProgramRun {
 protected:
  FilePathsTest() {
    home_ = std::filesystem::current_path();
    // Process id and test name together keep tests run in parallel out of each other's files.
    dir_ = std::filesystem::temp_directory_path() /
           ("kelmar-dispatch-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    std::filesystem::current_path(dir_);
  }
  ~FilePathsTest() override {
    // Leave first: with its working directory deleted, the next test's current_path() would throw.
    std::filesystem::current_path(home_);
    std::filesystem::remove_all(dir_);
  }
  bool FileMenuOpen() { return ScreenText(3, 2, 21) == "║ Load file        ║"; }

  std::filesystem::path home_, dir_;
};

TEST_F(FilePathsTest, SaveThenLoadComeBackToTheMainScreen) {
  StartPastTitle();
  LayCells({{10, 5}, {11, 5}, {12, 5}});
  run_.Press("F");
  run_.Press("s");
  EXPECT_EQ(ScreenText(3, 4, 37), "INPUT FILENAME FOR SAVED SCREEN - ");
  run_.Press("blink");
  run_.Press(kEnter);
  EXPECT_TRUE(std::filesystem::exists(dir_ / "BLINK.LIF"));
  EXPECT_FALSE(FileMenuOpen());
  // A value other than 0, so the check below proves that loading resets the count.
  core::Run.Generation = 40;
  run_.Press("F");
  run_.Press("l");
  EXPECT_EQ(ScreenText(1, 1, 5), "BLINK");
  run_.Press(kEnter);
  EXPECT_EQ(core::Run.Generation, 0);
  EXPECT_EQ(core::Run.Population, 3);
  EXPECT_FALSE(FileMenuOpen());
  EXPECT_EQ(ScreenText(7, 11, 13), "███");
}

TEST_F(FilePathsTest, AFailedDirectoryChangeAndTheShellReturnToTheFileMenu) {
  StartPastTitle();
  run_.Press("F");
  run_.Press("c");
  run_.Press("NOSUCHDIR");
  run_.Press(kEnter);
  EXPECT_EQ(ScreenText(13, 27, 53), "Path not found  - Press ESC");
  run_.Press(kEsc);
  EXPECT_TRUE(FileMenuOpen());

  // The stub touches a relative name, so the file turns up in dir_ only if the shell runs there.
  // The temporary stream closes at the semicolon, before the script is started.
  std::ofstream(dir_ / "stub.sh") << "#!/bin/sh\ntouch ran-the-shell\n";
  std::filesystem::permissions(dir_ / "stub.sh", std::filesystem::perms::owner_all);
  ::setenv("COMSPEC", (dir_ / "stub.sh").c_str(), 1);
  run_.Press("o");
  ::unsetenv("COMSPEC");
  EXPECT_TRUE(std::filesystem::exists(dir_ / "ran-the-shell"));
  EXPECT_TRUE(FileMenuOpen());
  run_.Press(kEsc);
}

TEST_F(FilePathsTest, AboutWithoutTheViewerShowsWhereItLookedAndReturnsToTheLifeMenu) {
  StartPastTitle();
  run_.Press("L");
  run_.Press("a");
  EXPECT_EQ(ScreenText(12, 8, 43), "Document file KELMARVW.COM not found");
  run_.Press("x");
  EXPECT_EQ(ScreenText(10, 33, 48), "About LIFE...   ");
  run_.Press(kEsc);
}

}  // namespace
