// Menus and dialogs: the pull-down menus, the limit dialog and the information boxes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ui {

// The eight pull-down menus, numbered in menu-bar order.
enum MenuNumber : std::uint8_t {
  FileMenu = 0,
  EditMenu = 1,
  GenMenu = 2,
  LifeMenu = 3,
  ColourMenu = 4,
  QuitMenu = 5,
  DelayMenu = 6,
  SpaceMenu = 7,
};

// Opens one menu as a box under the bar and lets the user pick. On return `key` holds the chosen
// item's result code, 27 for Esc, or '<' / '>' for Left / Right (Scroll Lock off). The screen
// under the box is restored. Callers empty the keyboard buffer first.
void RunMenu(std::uint8_t menu, std::uint8_t& key);

// The one-line dialog that sets the generation limit (1..99999, above the current generation).
void MaxGenerationsDialog(std::int32_t& limit);
void NumberToText(std::string& text, std::int32_t value);

// The title box (at start-up and from Version details) and the rules box; any key closes them.
void ShowTitleBox();
void ShowRules();

// A failure in words ("Cannot save OLD.LIF - disc full"), in a StatusAttr box over the dimmed
// screen, with "Press ESC": only Esc closes it. A long message takes more lines, broken at spaces.
// Saves and restores slot 1 itself, so the caller must have restored its own screen first.
void ShowErrorBox(std::string_view message);

// Menu state (remembered items and box positions) to its start-up value.
void ResetMenus();

}  // namespace ui
