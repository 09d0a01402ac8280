// The program's top: start-up, the run loop, the key filter, the command dispatcher, the
// end-of-run prompt and Quit. Only the entry point and tests include it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/video.h"

namespace core {

// Every piece of state to its start-up value, the text mode selected and the main screen drawn:
// menu bar, frame and empty field.
void StartUp();

// `kelmar FILE`: reads the pattern file before the terminal is taken, for a screen of this
// adapter and a terminal of `terminalLines` lines (0: unknown). Answers "" when the next
// RunKelmar is to start with it on the field, or a message naming the file and why it cannot.
std::string PrepareStartFile(const std::string& path, platform::Adapter adapter, int terminalLines);

// Runs KELMAR from start-up to Quit and answers the exit code (0, or the DOS error number when
// the start-up directory cannot be restored).
int RunKelmar();

// The run loop's key filter: Space toggles Running, W turns warp on, digits, W and the menu
// initials pass, an extended key (`key` 0, as a PC's first byte) becomes its `scanCode`, anything
// else becomes 'X'.
void FilterKey(std::uint8_t& key, std::uint8_t scanCode);

// Turns a key typed on the main screen into a command. On return `key` is 'Q' when the user
// confirmed Quit, Space or 'X' unchanged, and 27 otherwise.
void DispatchCommand(std::uint8_t& key);

}  // namespace core
