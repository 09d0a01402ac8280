// Edit mode run on the headless harness: start-up, the test's cells and settings, the field and
// the edit status line drawn, then EditMode until Esc.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <utility>

#include "core/run_control.h"
#include "core/world.h"
#include "display/screen.h"
#include "editor/editor.h"
#include "platform/headless/headless.h"
#include "program/run_loop.h"
#include "support/field.h"
#include "support/screen.h"
#include "ui/window.h"

namespace editor_tests {

using platform::KeyEvent;

// Edit mode after start-up and `layout` (the test's cells and settings), run until Esc; the key
// it returns with goes to `keyOnReturn` when one is given.
inline std::function<int()> EditProgram(std::function<void()> layout = nullptr,
                                        std::uint8_t* keyOnReturn = nullptr) {
  return [layout = std::move(layout), keyOnReturn] {
    program::StartUp();
    if (layout) layout();
    ui::FullScreenWindow();  // the height may have changed
    core::RecountAll();
    core::CountPopulation();
    display::DrawFrame(display::Screen.BorderChar);
    display::DrawGrid();
    display::DrawEditStatusLine();
    display::UpdateStatusNumbers();
    std::uint8_t key = 'E';
    editor::EditMode(key);
    if (keyOnReturn) *keyOnReturn = key;
    return 0;
  };
}

using testing_support::LayCells;
using testing_support::Live;
using testing_support::UseRows;

class EditRun : public ::testing::Test {
 protected:
  void Start(std::function<void()> layout = nullptr) { run_.Start(EditProgram(std::move(layout))); }

  void Press(KeyEvent key) { run_.Press(key); }
  void Press(std::string_view keys) {
    // One at a time, as a person types them; run_.Press sends keys as one burst.
    for (char ch : keys) run_.Press(std::string_view(&ch, 1));
  }
  void PressTimes(KeyEvent key, int times) {
    for (int i = 0; i < times; ++i) run_.Press(key);
  }

  // From anywhere to (column, row) with plain cursor keys.
  void MoveTo(int column, int row) {
    Press(platform::headless::kHome);
    PressTimes(platform::headless::kRight, column - 1);
    Press(platform::headless::kPgUp);
    PressTimes(platform::headless::kDown, row - 1);
  }

  static int StatusLine() { return display::Settings.ScreenLines; }

  // The cursor as the user sees it: the one glyph on the field and the position on the status
  // line.
  static std::string CursorSeen() {
    std::string where;
    int glyphs = 0;
    for (int row = 1; row <= core::World.CellRows; ++row) {
      for (int column = 1; column <= 78; ++column) {
        auto ch = testing_support::CharAt(column + 1, row + 2);
        if ((ch == 0x02 || ch == 0x01) && testing_support::AttrAt(column + 1, row + 2) == 0x0F) {
          ++glyphs;
          where = std::to_string(column) + "," + std::to_string(row);
        }
      }
    }
    std::string status = testing_support::ScreenText(StatusLine(), 74, 80);
    return (glyphs == 1 ? where : std::to_string(glyphs) + " glyphs") + " |" + status + "|";
  }

  static std::string Expected(int column, int row) {
    char status[16];
    std::snprintf(status, sizeof status, " %2d,%2d ", column, row);
    return std::to_string(column) + "," + std::to_string(row) + " |" + status + "|";
  }

  std::size_t Beeps() { return run_.Backend().beeps.size(); }

  platform::headless::Harness run_;
};

}  // namespace editor_tests
