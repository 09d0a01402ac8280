#include "platform/keyboard.h"

#include <deque>

#include "platform/backend.h"

namespace platform {
namespace {

// The BIOS buffer holds 15 keys; further keys are dropped as on a PC.
constexpr std::size_t kBufferKeys = 15;

struct KeyboardState {
  std::deque<KeyEvent> buffer;
  bool scanCodePending = false;  // the second byte of an extended key is still to be read
  std::uint8_t pendingScanCode = 0;
  std::uint8_t shiftOfLastKey = 0;
  bool scrollLock = false;
};
KeyboardState keyboard;

bool KeyWaiting() {
  return keyboard.scanCodePending || !keyboard.buffer.empty();
}

}  // namespace

bool KeyPressed() {
  CurrentBackend().Yield(YieldKind::Poll);
  return KeyWaiting();
}

std::uint8_t ReadKey() {
  if (keyboard.scanCodePending) {
    keyboard.scanCodePending = false;
    return keyboard.pendingScanCode;
  }
  while (keyboard.buffer.empty()) CurrentBackend().Yield(YieldKind::Wait);
  KeyEvent key = keyboard.buffer.front();
  keyboard.buffer.pop_front();
  keyboard.shiftOfLastKey = key.shifted ? kLeftShift : 0;
  if (!key.extended) return key.code;
  keyboard.scanCodePending = true;
  keyboard.pendingScanCode = key.code;
  return 0;
}

void WaitForKeyPress() {
  while (!KeyWaiting()) CurrentBackend().Yield(YieldKind::Wait);
}

std::uint8_t ShiftFlags() {
  return static_cast<std::uint8_t>(keyboard.shiftOfLastKey |
                                   (keyboard.scrollLock ? kScrollLock : 0));
}

void PushKey(KeyEvent key) {
  if (keyboard.buffer.size() < kBufferKeys) keyboard.buffer.push_back(key);
}

void ToggleScrollLock() {
  keyboard.scrollLock = !keyboard.scrollLock;
}

void ResetKeyboard() {
  keyboard = KeyboardState{};
}

}  // namespace platform
