// The command dispatcher: a key from the main screen, once the run loop's key filter has let it
// pass, becomes what it stands for: a speed digit set, a menu of the bar opened and its choice
// carried out (walking to the neighbouring menus with Left and Right), edit mode entered, or a
// change to the field undone or redone. Called by the run loop (program/run_loop.cpp), for a key
// taken on the main screen and for Q or Ctrl+C at the end-of-run prompt; tests call it directly.
#pragma once

#include <cstdint>

namespace program {

// Turns a key typed on the main screen into a command. On return `key` is 'Q' when the user
// confirmed Quit, Space or 'X' unchanged, and 27 otherwise.
void DispatchCommand(std::uint8_t& key);

}  // namespace program
