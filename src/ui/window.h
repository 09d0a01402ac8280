// The window toolkit every box is built from: saved screens, double-line frames, dimmed rows,
// type-ahead disposal, the shift and lock readers, and one keystroke applied to a typed line.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace ui {

// Three saved-screen slots, each empty or owning a copy of the whole 8000-byte page. Every
// dialog uses slot 1 and never nests saves.
inline constexpr int kScreenSlotCount = 3;
using SavedScreen = std::array<std::uint8_t, 8000>;
struct WindowState {
  std::array<std::unique_ptr<SavedScreen>, kScreenSlotCount> ScreenSlots;
};
inline constinit WindowState Windows{};

void SaveScreen(int slot);     // slot 1..3
void RestoreScreen(int slot);  // writes the copy back and empties the slot

// A double-line frame around (left, top)–(right, bottom) in `attr`; the inside is untouched.
// The full-screen console window must be in force.
void DrawBox(int left, int top, int right, int bottom, std::uint8_t attr);

// Every cell of screen rows first..last to DimAttr, characters kept.
void DimRows(int first, int last);

// Discards the keys typed while the program was busy (FlushTypeAhead); the rest of the burst of
// the key being handled stays to be typed.
void FlushKeyboard();

// Waits for any key (or click) and discards it, so it has no other effect; keys typed before the
// wait began do not count, keys that came in the same burst after it are typed as usual. For the
// boxes that any key closes.
void WaitForAnyKey();

// One keystroke applied to `text` (at most maxLen characters) and echoed at the console cursor:
// Backspace deletes, printable ASCII appends, everything else does nothing.
void LineInput(std::uint8_t key, std::string& text, std::size_t maxLen);

// Type-ahead discarded before every read, until Esc. For the error boxes: a key meant for the
// dialog underneath must not close a message the user has not read.
void WaitForEsc();

bool ScrollLockOn();
bool LeftShiftDown();
bool RightShiftDown();

// The full-screen console window (columns 1..80, lines 1..ScreenLines).
void FullScreenWindow();

// Clears the rectangle in `attr` through a console window, then the full-screen window again.
void ClearRectangle(int left, int top, int right, int bottom, std::uint8_t attr);

void ResetWindows();

}  // namespace ui
