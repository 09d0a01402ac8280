// The program's top: start-up, the run loop, the key filter, the end-of-run prompt and Quit; the
// command dispatcher it hands keys to is program/dispatcher.h. Only the entry point and tests
// include it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/video.h"

namespace program {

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

}  // namespace program
