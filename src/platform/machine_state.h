// What the machine holds for the program running on it: the adapter's page and cursor, the
// console, the keyboard. Plain data, owned by video.cpp, console.cpp and keyboard.cpp; gathered
// here so that a program nested in another (RunNestedProgram) can have the caller's kept aside.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>

#include "platform/machine/machine.h"
#include "platform/video.h"

namespace platform::state {

// The adapter: its page of video memory, the page height of the mode and the cursor's scan
// lines (bit 5 of the start line hides it).
struct VideoState {
  std::array<std::uint8_t, kPageBytes> page{};
  int pageLines = 25;
  std::uint8_t cursorStart = 6;
  std::uint8_t cursorEnd = 7;
};

struct ConsoleState {
  int left = 1, top = 1, right = kColumns, bottom = 25;  // window, screen coordinates
  int column = 1, line = 1;                              // cursor, screen coordinates
  std::uint8_t attr = 0x07;
};

// A key waiting in the BIOS buffer, or a whole paste: `key` then stands for its keys (pasted,
// its burst) and `text` holds them, `next` the one to be read.
struct Waiting {
  KeyEvent key;
  std::string text{};
  std::size_t next = 0;
};

struct KeyboardState {
  std::deque<Waiting> buffer;
  std::uint8_t shiftOfLastKey = 0;
  std::uint32_t lastBurst = 0;  // 0: no key read yet, so every waiting key is type-ahead
  bool scrollLock = false;
};

extern VideoState video;
extern ConsoleState console;
extern KeyboardState keyboard;

}  // namespace platform::state
