#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "support/program_run.h"
#include "support/screen.h"

namespace {

namespace keys = platform::headless;
using platform::KeyEvent;
using testing_support::LayCells;

std::vector<std::uint8_t> Page() {
  return {display::Video(), display::Video() + platform::kPageBytes};
}

// Where two pages first differ, as "line L, column C: char/attr before -> after", or "".
std::string FirstDifference(const std::vector<std::uint8_t>& a,
                            const std::vector<std::uint8_t>& b) {
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] == b[i]) continue;
    std::size_t cell = i / 2 * 2;
    char text[96];
    std::snprintf(text, sizeof text, "line %zu, column %zu: %02X/%02X -> %02X/%02X", cell / 160 + 1,
                  cell % 160 / 2 + 1, a[cell], a[cell + 1], b[cell], b[cell + 1]);
    return text;
  }
  return "";
}

class BoxesRestoreTest : public testing_support::ProgramRun {};

// Every box, opened and closed again from the main screen, leaves the page byte for byte as it
// found it.
TEST_F(BoxesRestoreTest, EveryBoxLeavesThePageAsItFoundIt) {
  struct Case {
    const char* name;
    std::vector<KeyEvent> keys;
  };
  const KeyEvent F{'F'}, G{'G'}, L{'L'}, C{'C'}, Q{'Q'}, D{'D'}, S{'S'}, E{'E'};
  const std::vector<Case> cases = {
      {"each menu",
       {F, keys::kEsc, G, keys::kEsc, L, keys::kEsc, C, keys::kEsc, Q, keys::kEsc, D, keys::kEsc, S,
        keys::kEsc}},
      {"a walk along the bar",
       {F, keys::kRight, keys::kRight, keys::kRight, keys::kLeft, keys::kEsc}},
      {"limit dialog", {G, {'m'}, {'1'}, keys::kEsc}},
      {"title box", {L, {'v'}, {'x'}, keys::kEsc}},
      {"rules box", {L, {'g'}, keys::kDown, keys::kEsc}},
      {"colour set", {C, {'s'}, {'x'}, keys::kEsc}},
      {"colour picker", {C, {'a'}, {'l'}, keys::kEsc, {'a'}, keys::kEsc}},
      {"character picker", {L, {'c'}, {'d'}, keys::kEsc, {'c'}, keys::kEsc}},
      {"edit mode and Zap", {E, keys::Alt('z'), {'n'}, keys::kEsc}},
      {"edit pull-down", {E, keys::Alt('e'), keys::kEsc, keys::kEsc}},
      {"save dialog", {F, {'s'}, {'A'}, keys::kEsc}},
      {"file list without files", {F, {'l'}, {'x'}}},
      {"directory dialog", {F, {'c'}, keys::kEsc}},
      {"viewer not found", {L, {'a'}, {'x'}, keys::kEsc}},
  };
  auto home = std::filesystem::current_path();
  auto dir = std::filesystem::temp_directory_path() / ("kelmar-boxes-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  std::filesystem::current_path(dir);
  StartPastTitle();
  LayCells({{10, 5}, {11, 5}, {12, 5}, {40, 12}, {41, 12}, {40, 13}, {41, 13}});
  // The field and the numbers drawn, the population shown twice so it is no longer bright.
  for (const char* menu : {"L", "G", "G"}) {
    run_.Press(menu);
    if (*menu == 'L') {
      run_.Press("t");  // Tutor on and off again: two redraws of the field
      run_.Press("t");
    }
    run_.Press(keys::kEsc);
  }
  for (const Case& c : cases) {
    std::vector<std::uint8_t> before = Page();
    for (const KeyEvent& key : c.keys) run_.Press(key);
    EXPECT_EQ(FirstDifference(before, Page()), "") << c.name;
  }
  std::filesystem::current_path(home);
  std::filesystem::remove_all(dir);
}

}  // namespace
