/*
 * Gives the menus and dialogs their common tools: saved screens, frames, cleared areas, line
 * editing and waiting for keys. A box is normally shown by saving the screen to a slot, clearing
 * and drawing, waiting, and then restoring the same slot. Drawing uses screen coordinates, which
 * hold only while the console window is the full screen, so ClearRectangle returns to that window
 * when done.
 */
#include "ui/window.h"

#include <algorithm>
#include <cassert>

#include "display/screen.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/video.h"

namespace ui {
namespace {

constexpr std::uint8_t kTopLeft = 201, kTopRight = 187, kBottomLeft = 200, kBottomRight = 188;
constexpr std::uint8_t kHorizontal = 205, kVertical = 186;

void PutAt(int column, int line, std::uint8_t ch) {
  platform::GotoXY(column, line);
  platform::Write(ch);
}

}  // namespace

// Slots count from 1 and hold one screen each, so a slot must be restored before it is saved
// again. Only the screen's cells are kept; the console window, cursor and text attribute are left
// for the caller to set.
void SaveScreen(int slot) {
  assert(slot >= 1 && slot <= kScreenSlotCount);
  auto& saved = Windows.ScreenSlots.at(static_cast<std::size_t>(slot - 1));
  assert(!saved && "saves do not nest: the slot still holds a screen");
  saved = std::make_unique<SavedScreen>();
  std::copy_n(display::Video(), saved->size(), saved->begin());
}

// Frees the slot after copying, which lets the next SaveScreen use it; a second restore in a row
// has nothing to draw.
void RestoreScreen(int slot) {
  assert(slot >= 1 && slot <= kScreenSlotCount);
  auto& saved = Windows.ScreenSlots.at(static_cast<std::size_t>(slot - 1));
  assert(saved && "a restore without its save");
  if (!saved) return;  // nothing saved: leave the screen alone rather than paint garbage
  std::copy(saved->begin(), saved->end(), display::Video());
  saved.reset();
}

// Draws the frame alone and leaves the inside as it is. The corners must be at least one column
// and one line apart, and attr stays the console's text attribute afterwards.
void DrawBox(int left, int top, int right, int bottom, std::uint8_t attr) {
  assert(left >= 1 && left < right && right <= platform::kColumns);
  assert(top >= 1 && top < bottom && bottom <= display::Settings.ScreenLines);
  platform::SetTextAttr(attr);
  PutAt(left, top, kTopLeft);
  for (int column = left + 1; column < right; ++column) PutAt(column, top, kHorizontal);
  PutAt(right, top, kTopRight);
  for (int line = top + 1; line < bottom; ++line) {
    PutAt(left, line, kVertical);
    PutAt(right, line, kVertical);
  }
  PutAt(left, bottom, kBottomLeft);
  for (int column = left + 1; column < right; ++column) PutAt(column, bottom, kHorizontal);
  if (right == platform::kColumns && bottom == display::Settings.ScreenLines) {
    // Writing the last cell of the screen through the console would scroll the page.
    display::VideoChar(right, bottom) = kBottomRight;
    // The direct write bypasses the console's text attribute, so the colour is stored separately.
    display::VideoAttr(right, bottom) = attr;
  } else {
    PutAt(right, bottom, kBottomRight);
  }
}

// Changes attributes only, so the text stays readable; nothing happens when first is greater than
// last.
void DimRows(int first, int last) {
  for (int line = first; line <= last; ++line) {
    for (int column = 1; column <= platform::kColumns; ++column) {
      display::VideoAttr(column, line) = display::Settings.DimAttr;
    }
  }
}

void FlushKeyboard() {
  platform::FlushTypeAhead();
}

// Changes the text and its echo together, at the cursor. Other keys, a Backspace on empty text and
// characters beyond maxLen are ignored without a sign.
void LineInput(std::uint8_t key, std::string& text, std::size_t maxLen) {
  // The text may start longer than maxLen (a path shown for editing): it can only shrink then.
  assert(maxLen >= 1);
  if (key == platform::kBackspaceKey) {
    if (text.empty()) return;
    text.pop_back();
    // Steps back, overwrites the character with a blank and steps back again, since \b alone only
    // moves the cursor.
    platform::Write("\b \b");
  } else if (key >= 32 && key <= 126) {
    if (text.size() >= maxLen) return;
    text.push_back(static_cast<char>(key));
    platform::Write(key);
  }
}

void WaitForAnyKey() {
  // Keys typed before the box appeared would otherwise close it unread.
  FlushKeyboard();
  platform::Key key = platform::ReadAnswerKey();
  // A click is a key here; the mouse's other reports (the release of the click that opened the
  // box among them) are not.
  while (key.mouse && !platform::IsClick(*key.mouse)) {
    key = platform::ReadAnswerKey();
  }
  FlushKeyboard();
}

void WaitForEsc() {
  platform::Key key;
  do {
    FlushKeyboard();
    // An extended key carries a scan code, which must not be compared with the code of Esc.
    key = platform::ReadAnswerKey();
  } while (key.extended || key.code != platform::kEscKey);
}

bool ScrollLockOn() {
  return (platform::ShiftFlags() & platform::kScrollLock) != 0;
}
bool LeftShiftDown() {
  return (platform::ShiftFlags() & platform::kLeftShift) != 0;
}
bool RightShiftDown() {
  return (platform::ShiftFlags() & platform::kRightShift) != 0;
}

// Reads the line count at each call, so it follows a change between the 25-line and taller
// screens.
void FullScreenWindow() {
  platform::Window(1, 1, platform::kColumns, display::Settings.ScreenLines);
}

// Clears by shrinking the console window to the rectangle, and leaves attr set for the text
// written next.
void ClearRectangle(int left, int top, int right, int bottom, std::uint8_t attr) {
  platform::Window(left, top, right, bottom);
  platform::SetTextAttr(attr);
  platform::ClrScr();
  FullScreenWindow();
}

// Also discards any screen still held in a slot, without drawing it.
void ResetWindows() {
  Windows = {};
}

}  // namespace ui
