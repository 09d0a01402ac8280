// Menus, dialogs and commands: the command dispatcher and the information boxes.
#pragma once

#include <cstdint>

namespace ui {

// Turns a key typed on the main screen into a command. On return `key` is 'Q' when the user
// confirmed Quit, Space or 'X' unchanged, and 27 otherwise.
void DispatchCommand(std::uint8_t& key);

// The title box (at start-up and from Version details) and the rules box; any key closes them.
void ShowTitleBox();
void ShowRules();

}  // namespace ui
