// The machine's wiring behind the program's back: the power-on reset and the keyboard's input
// side. Only the backends, the programs' start-up and tests call these; the program's subsystems
// see the keyboard through keyboard.h alone.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/keyboard.h"

namespace platform {

// The whole PC to its power-on state: page, console, keyboard buffer, cursor. Called by the
// program's start-up so that every run (and every test) starts fresh.
void ResetMachine();

// A program's entry: runs it from start to end on the machine, answers its exit code.
using Program = int (*)();

// Runs `program` nested in the one running, as a child program of its own: it starts on the
// machine as the caller left it (and resets it, as a program does), and when it ends the caller's
// page, page height, cursor, console and keyboard (buffer, Scroll Lock) are back as they were, as
// after a child in a process of its own. Called by RunChildProgram for a program the backend
// runs itself; answers the program's exit code.
int RunNestedProgram(Program program);

// Backends: a key arrives. `extended` keys carry their scan code in `code`. Keys that arrived
// together (one read of the terminal, one paste) share a `burst` from NewBurst; 0 makes the key a
// burst of its own. A mouse report is the extended key kMouseScan with the report in `mouse`.
struct KeyEvent {
  std::uint8_t code = 0;
  bool extended = false;
  bool shifted = false;
  bool pasted = false;
  std::uint32_t burst = 0;
  std::optional<MouseReport> mouse{};
};
std::uint32_t NewBurst();
void PushKey(KeyEvent key);
// Backends: a bracketed paste arrives whole, as the keys it types (printable ASCII, Tab, Enter
// for each line end), in one burst. One larger than kLargestPaste, or `tooLarge` because the
// backend stopped keeping it, arrives as kPasteRefusedScan alone.
void PushPaste(std::string text, std::uint32_t burst, bool tooLarge = false);
// A child program had the terminal: every key still waiting, even one that came with the key
// last read, was typed before the program was ready again. Called after a child program.
void ForgetLastBurst();
void ToggleScrollLock();
void ResetKeyboard();

}  // namespace platform
