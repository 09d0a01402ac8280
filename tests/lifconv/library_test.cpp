// The pattern library in KELMAR itself: each pattern does what its comment says under KELMAR's
// own generation step, the converted glider gun, loaded through the File menu, fires, and each
// user's copy of the library keeps what the user deleted.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "core/run_control.h"
#include "lifconv/lifconv.h"
#include "platform/install.h"
#include "support/file_size_limit.h"
#include "support/fresh_program.h"
#include "support/keys.h"
#include "support/program_run.h"
#include "support/screen.h"

namespace {

namespace fs = std::filesystem;
using namespace test_keys;

lifconv::Pattern ReadLibrary(const std::string& name) {
  std::ifstream in(std::string(PATTERN_LIBRARY "/") + name, std::ios::binary);
  std::string text(std::istreambuf_iterator<char>(in), {});
  lifconv::Pattern pattern;
  lifconv::ParseError error;
  EXPECT_TRUE(formats::ReadRle(text, pattern, error)) << name << ": " << error.message;
  return pattern;
}

// The pattern centred on the tall field, the counts brought level as Load does.
void LayCentred(const lifconv::Pattern& pattern) {
  testing_support::SetRows(46);
  ASSERT_EQ(formats::PlaceInField(pattern, 46, {}, core::World.CellGrid), "");
  core::RecountAll();
  core::CountPopulation();
}

struct Corner {
  int column, row;
};
Corner TopLeft() {
  Corner corner{99, 99};
  for (int c = 1; c <= 78; ++c) {
    for (int r = 1; r <= 46; ++r) {
      if (testing_support::Live(c, r)) {
        corner.column = std::min(corner.column, c);
        corner.row = std::min(corner.row, r);
      }
    }
  }
  return corner;
}

class LibraryInKelmar : public testing_support::FreshProgram {};

TEST_F(LibraryInKelmar, OscillatorsAndSpaceshipsComeBackAfterTheirPeriod) {
  struct Case {
    const char* file;
    int period, dx, dy;
  };
  const Case cases[] = {
      {"glider.rle", 4, 1, 1},    {"lwss.rle", 4, -2, 0},      {"mwss.rle", 4, -2, 0},
      {"hwss.rle", 4, -2, 0},     {"pulsar.rle", 3, 0, 0},     {"pentadecathlon.rle", 15, 0, 0},
      {"queenbee.rle", 30, 0, 0}, {"koksgalaxy.rle", 8, 0, 0}, {"figureeight.rle", 8, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    lifconv::Pattern pattern = ReadLibrary(c.file);
    LayCentred(pattern);
    Corner before = TopLeft();
    for (int g = 1; g <= c.period; ++g) {
      core::AdvanceGeneration();
      lifconv::Pattern now = lifconv::TakeFromField(core::World.CellGrid, 46, false);
      EXPECT_EQ(now.cells == pattern.cells, g == c.period) << "generation " << g;
    }
    Corner after = TopLeft();
    EXPECT_EQ(after.column - before.column, c.dx);
    EXPECT_EQ(after.row - before.row, c.dy);
  }
}

TEST_F(LibraryInKelmar, DiehardVanishesAtGeneration130) {
  LayCentred(ReadLibrary("diehard.rle"));
  while (core::Run.Generation < 129) core::AdvanceGeneration();
  EXPECT_GT(core::Run.Population, 0);
  core::AdvanceGeneration();
  EXPECT_EQ(core::Run.Population, 0);
}

// Load lists GOSPER.LIF (converted by the build) and loads it; run for 30 generations, the gun
// is whole again and its first glider flies below it.
class GunScenario : public testing_support::ProgramRun {
 protected:
  GunScenario() {
    home_ = fs::current_path();
    std::string pattern = (fs::temp_directory_path() / "kelmar-gun-XXXXXX").string();
    dir_ = mkdtemp(pattern.data());
    fs::copy_file(fs::path(LIBRARY_DIR) / "GOSPER.LIF", dir_ / "GOSPER.LIF");
    fs::current_path(dir_);
  }
  ~GunScenario() override {
    fs::current_path(home_);
    fs::remove_all(dir_);
  }
  fs::path home_, dir_;
};

TEST_F(GunScenario, TheLoadedGliderGunFiresWithinThirtyGenerations) {
  StartPastTitle();
  run_.Press("F");
  run_.Press("l");
  ASSERT_EQ(testing_support::ScreenText(1, 1, 6), "GOSPER");
  run_.Press(kEnter);
  ASSERT_EQ(core::Run.Population, 36);
  core::Plane gun = core::World.CellGrid;
  // The gun is centred on the 78 x 21 field: columns 22 to 57, rows 7 to 15.
  EXPECT_EQ(lifconv::TakeFromField(gun, 21, false).width, 36);
  EXPECT_TRUE(testing_support::Live(22, 11));
  EXPECT_TRUE(testing_support::Live(57, 9));

  core::Run.MaxGenerations = 30;
  run_.Press(" ");
  ASSERT_EQ(core::Run.Generation, 30);
  EXPECT_EQ(core::Run.Population, 36 + 5);
  for (int i = 0; i < core::kPlaneBytes; ++i) {
    if (gun[i] == 1) {
      EXPECT_EQ(core::World.CellGrid[i], 1) << "gun cell " << i << " missing";
    }
  }
  int below = 0;
  for (int c = 1; c <= 78; ++c) {
    for (int r = 17; r <= 21; ++r) below += testing_support::Live(c, r) ? 1 : 0;
  }
  EXPECT_GE(below, 3) << "the glider's cells two rows and more below the gun";
  // Field row 17 is screen line 19; the glider's two cells there, columns 46 and 47.
  EXPECT_EQ(testing_support::ScreenText(19, 47, 48), "██");
}

// `kelmar --library`'s copy of the installed patterns, in directories of the test's own. Its
// record of the names given is replaced whole or not at all and never lists a pattern that was
// not given, so that a pattern deleted stays deleted and one not given yet comes later, even
// when the disc fills up.
class UserLibraryTest : public ::testing::Test {
 protected:
  UserLibraryTest() {
    std::string pattern = (fs::temp_directory_path() / "kelmar-user-library-XXXXXX").string();
    dir_ = mkdtemp(pattern.data());
    installed_ = dir_ / "installed";
    user_ = dir_ / "user";
    fs::create_directory(installed_);
  }
  ~UserLibraryTest() override { fs::remove_all(dir_); }

  void Install(const std::string& name, std::size_t size) {
    std::ofstream(installed_ / name) << std::string(size, 'x');
  }
  std::string Fill() {
    problem_.clear();
    return platform::FillUserLibrary(installed_.string(), user_.string(), problem_);
  }
  std::string Record() const {
    std::ifstream in(user_ / ".kelmar-library");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The names in the user's directory, the record included.
  std::string Names() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(user_)) {
      names.insert(entry.path().filename().string());
    }
    std::string all;
    for (const std::string& name : names) all += name + " ";
    return all;
  }

  fs::path dir_, installed_, user_;
  std::string problem_;
};

TEST_F(UserLibraryTest, ADeletedPatternStaysDeletedWhenTheRecordCannotBeWritten) {
  Install("A.LIF", 100);
  Install("B.LIF", 100);
  ASSERT_EQ(Fill(), user_.string()) << problem_;
  fs::remove(user_ / "B.LIF");
  {
    testing_support::FileSizeLimit full(0);
    EXPECT_EQ(Fill(), user_.string()) << problem_;  // nothing to give, nothing to write
  }
  EXPECT_EQ(Record(), "A.LIF\nB.LIF\n");
  EXPECT_EQ(Names(), ".kelmar-library A.LIF ");

  Install("C.LIF", 100);
  {
    testing_support::FileSizeLimit full(0);
    EXPECT_EQ(Fill(), "");
  }
  EXPECT_NE(problem_.find("cannot write " + (user_ / ".kelmar-library").string()),
            std::string::npos)
      << problem_;
  EXPECT_EQ(Record(), "A.LIF\nB.LIF\n");
  EXPECT_EQ(Names(), ".kelmar-library A.LIF ") << "C given unrecorded, or a temporary file left";

  EXPECT_EQ(Fill(), user_.string()) << problem_;
  EXPECT_EQ(Record(), "A.LIF\nB.LIF\nC.LIF\n");
  EXPECT_EQ(Names(), ".kelmar-library A.LIF C.LIF ");
}

TEST_F(UserLibraryTest, APatternThatCouldNotBeCopiedIsGivenNextTime) {
  Install("BIG.LIF", 4000);
  Install("SMALL.LIF", 10);
  {
    testing_support::FileSizeLimit full(1000);  // room for the record, not for BIG
    EXPECT_EQ(Fill(), "");
  }
  EXPECT_NE(problem_.find("cannot copy"), std::string::npos) << problem_;
  EXPECT_EQ(Record(), "");
  EXPECT_EQ(Fill(), user_.string()) << problem_;
  EXPECT_EQ(Names(), ".kelmar-library BIG.LIF SMALL.LIF ");
  EXPECT_EQ(Record(), "BIG.LIF\nSMALL.LIF\n");
}

}  // namespace
