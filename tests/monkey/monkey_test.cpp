// A long stream of random keys, weighted towards the program's own, fed to the whole program.
// After every key the field's counts and population must agree with a fresh recount, and every so
// often the main screen must be exactly what the state says. KELMAR_MONKEY_KEYS sets the length
// (the long run), KELMAR_MONKEY_SEED the seed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "support/program_run.h"
#include "support/screen.h"

namespace {

using platform::KeyEvent;
namespace keys = platform::headless;

struct WeightedKeys {
  std::vector<KeyEvent> keys;
  void Add(KeyEvent key, int weight) {
    for (int i = 0; i < weight; ++i) keys.push_back(key);
  }
  void AddText(std::string_view text, int weight) {
    for (char ch : text) Add({static_cast<std::uint8_t>(ch)}, weight);
  }
};

WeightedKeys ProgramKeys() {
  WeightedKeys w;
  w.AddText("FEGLCQDS", 12);  // the menus
  w.AddText("fegdlcqs", 3);
  w.AddText("0123456789", 4);        // speeds, fills, limits
  w.AddText("ABCDGIMNOPRSTVYZ", 3);  // hot keys of the menu items and the answers
  w.AddText("HJKUWX!?*:;,-_", 1);    // noise, names
  w.Add(keys::kSpace, 10);
  w.Add(keys::kEsc, 14);
  w.Add(keys::kEnter, 10);
  w.Add(keys::kBackspace, 3);
  for (KeyEvent key : {keys::kUp, keys::kDown, keys::kLeft, keys::kRight}) {
    w.Add(key, 8);
    w.Add(keys::Shifted(key), 3);
  }
  for (KeyEvent key : {keys::kHome, keys::kEnd, keys::kPgUp, keys::kPgDn, keys::kIns, keys::kDel}) {
    w.Add(key, 4);
  }
  w.Add(keys::FunctionKey(7), 4);
  w.Add(keys::FunctionKey(8), 4);
  w.Add(keys::FunctionKey(1), 1);
  for (char alt : {'p', 'm', 'c', 'z', 'r', 'e'}) w.Add(keys::Alt(alt), 3);
  return w;
}

// The program's keys with mouse reports among them: presses, releases, drags and wheel steps at
// cells all over the page and just beyond it, a third of what is sent.
WeightedKeys ProgramKeysAndMouse() {
  WeightedKeys w = ProgramKeys();
  constexpr platform::MouseAction kActions[] = {
      platform::MouseAction::Press, platform::MouseAction::Release, platform::MouseAction::Drag,
      platform::MouseAction::WheelDown};
  std::mt19937 cells(1216);
  for (int i = 0; i < 200; ++i) {
    int column = static_cast<int>(1 + cells() % 82), line = static_cast<int>(1 + cells() % 27);
    w.Add(keys::Mouse(kActions[i % 4], column, line), 1);
  }
  return w;
}

std::uint64_t FromEnvironment(const char* name, std::uint64_t fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? std::stoull(value) : fallback;
}

// The counts and the population against a recount from the cells alone.
void ExpectFieldConsistent(std::uint64_t key) {
  int rows = core::World.CellRows;
  int population = 0;
  // Read as plain bytes: this runs after every key, in builds without the optimiser too.
  const std::uint8_t* cells = core::World.CellGrid.data();
  for (int c = 1; c <= core::kFieldColumns; ++c) {
    for (int r = 1; r <= rows; ++r) {
      const int at = core::CellIndex(c, r);
      std::uint8_t cell = cells[at];
      population += cell;
      int n = 0;
      for (int dc = -1; dc <= 1; ++dc) {
        for (int dr = -1; dr <= 1; ++dr) {
          if (dc == 0 && dr == 0) continue;
          int nc = c + dc, nr = r + dr;
          if (core::World.WrapBorder) {
            nc = (nc - 1 + 78) % 78 + 1;
            nr = (nr - 1 + rows) % rows + 1;
          }
          n += cells[core::CellIndex(nc, nr)];
        }
      }
      // Asserted only where something is wrong: three assertions a cell after every key cost
      // many times what the program does with the key.
      if (cell <= 1 && core::World.StepCounts[at] == n && core::World.LiveCounts[at] == n) continue;
      ASSERT_LE(cell, 1) << "key " << key;
      ASSERT_EQ(core::World.StepCounts[at], n) << c << "," << r << " key " << key;
      ASSERT_EQ(core::World.LiveCounts[at], n) << c << "," << r << " key " << key;
    }
  }
  ASSERT_EQ(core::Run.Population, population) << "key " << key;
}

bool QuitMenuOpen() {
  return testing_support::ScreenText(1, 49, 52) == "Quit" &&
         testing_support::AttrAt(50, 1) != display::Settings.BarAttr;
}

class MonkeyTest : public testing_support::ProgramRun {
 protected:
  MonkeyTest() {
    home_ = std::filesystem::current_path();
    dir_ = std::filesystem::temp_directory_path() / ("kelmar-monkey-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    std::filesystem::current_path(dir_);
    ::setenv("COMSPEC", "/bin/true", 1);
  }
  ~MonkeyTest() override {
    std::filesystem::current_path(home_);
    std::filesystem::remove_all(dir_);
  }

  // Back to the main screen, the field redrawn without changing anything, then the page checked
  // against the state: menu bar, frame and field.
  void ExpectMainScreenIntact(std::uint64_t key) {
    for (int i = 0; i < 10; ++i) run_.Press(keys::kEsc);
    if (core::Run.Running) run_.Press(keys::kSpace);
    for (int i = 0; i < 3; ++i) run_.Press(keys::kEsc);
    run_.Press("L");
    run_.Press("t");
    run_.Press("t");
    run_.Press(keys::kEsc);
    ASSERT_FALSE(run_.Finished());
    const auto& s = display::Settings;
    EXPECT_EQ(testing_support::ScreenText(1, 3, 6), "File") << "key " << key;
    EXPECT_EQ(testing_support::ScreenText(1, 66, 70), "SPACE") << "key " << key;
    EXPECT_EQ(testing_support::CharAt(1, 3), '1') << "key " << key;
    EXPECT_EQ(testing_support::ScreenText(s.ScreenLines, 1, 12), " Generation ") << "key " << key;
    std::vector<std::uint8_t> shown(display::Video(), display::Video() + 8000);
    display::DrawGrid();
    std::vector<std::uint8_t> drawn(display::Video(), display::Video() + 8000);
    EXPECT_EQ(shown, drawn) << "the field on screen is not the field in memory, key " << key;
  }

  // Random keys from `weighted`, the field checked after each and the page every 2000.
  void SendRandomKeys(const WeightedKeys& weighted, std::uint64_t count, std::uint64_t seed) {
    std::mt19937_64 engine(seed);
    StartPastTitle();
    for (std::uint64_t key = 1; key <= count; ++key) {
      KeyEvent next = weighted.keys[engine() % weighted.keys.size()];
      if (QuitMenuOpen()) next = keys::kEsc;  // never confirm Quit
      run_.Press(next);
      ASSERT_FALSE(run_.Finished()) << "the program ended at key " << key;
      ExpectFieldConsistent(key);
      if (HasFatalFailure()) return;
      if (key % 2000 == 0) {
        ExpectMainScreenIntact(key);
        if (HasFailure()) return;
      }
    }
  }

  std::filesystem::path home_, dir_;
};

TEST_F(MonkeyTest, RandomKeysKeepTheFieldConsistentAndThePageIntact) {
  const std::uint64_t count = FromEnvironment("KELMAR_MONKEY_KEYS", 20000);
  const std::uint64_t seed = FromEnvironment("KELMAR_MONKEY_SEED", 20261216);
  std::printf("monkey: %llu keys, seed %llu\n", static_cast<unsigned long long>(count),
              static_cast<unsigned long long>(seed));
  SendRandomKeys(ProgramKeys(), count, seed);
}

TEST_F(MonkeyTest, RandomKeysAndMouseReportsKeepTheFieldConsistentAndThePageIntact) {
  const std::uint64_t count = FromEnvironment("KELMAR_MONKEY_KEYS", 20000);
  const std::uint64_t seed = FromEnvironment("KELMAR_MONKEY_SEED", 20261216);
  SendRandomKeys(ProgramKeysAndMouse(), count, seed);
}

}  // namespace
