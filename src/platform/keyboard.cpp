#include "platform/keyboard.h"

#include <deque>

#include "platform/backend.h"
#include "platform/machine.h"
#include "platform/mouse_key.h"

namespace platform {
namespace {

// The BIOS buffer holds 15 keys; further keys are dropped as on a PC.
constexpr std::size_t kBufferKeys = 15;

struct KeyboardState {
  std::deque<KeyEvent> buffer;
  bool scanCodePending = false;  // the second byte of an extended key is still to be read
  std::uint8_t pendingScanCode = 0;
  std::uint8_t shiftOfLastKey = 0;
  bool lastKeyPasted = false;
  bool lastKeyMouse = false;
  MouseReport lastMouse{};
  std::uint32_t lastBurst = 0;  // 0: no key read yet, so every waiting key is type-ahead
  bool scrollLock = false;
};
KeyboardState keyboard;
// Not part of the reset: a backend may hold numbered keys across a restart of the program.
std::uint32_t burstsGiven = 0;

bool KeyWaiting() {
  return keyboard.scanCodePending || !keyboard.buffer.empty();
}

}  // namespace

bool KeyPressed() {
  CurrentBackend().Yield(YieldKind::Poll);
  return KeyWaiting();
}

// Input that is no key (a Scroll Lock toggle) does not end these waits.
bool PauseUntilTick(std::uint32_t tick) {
  while (!KeyWaiting() && !CurrentBackend().PauseUntilTick(tick)) {
  }
  return KeyWaiting();
}

void AwaitPresent() {
  while (!KeyWaiting() && !CurrentBackend().AwaitPresent()) {
  }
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
  keyboard.lastKeyPasted = key.pasted;
  keyboard.lastKeyMouse = key.mouse;
  if (key.mouse) keyboard.lastMouse = ReportOf(key);
  keyboard.lastBurst = key.burst;
  if (!key.extended) return key.code;
  keyboard.scanCodePending = true;
  keyboard.pendingScanCode = key.code;
  return 0;
}

Key ReadWholeKey() {
  std::uint8_t code = ReadKey();
  if (code == 0) return {ReadKey(), true};
  return {code, false};
}

bool LastKeyMouse() {
  return keyboard.lastKeyMouse;
}

MouseReport LastMouse() {
  return keyboard.lastMouse;
}

bool LastKeyPasted() {
  return keyboard.lastKeyPasted;
}

bool PastedKeyWaiting() {
  if (!keyboard.lastKeyPasted || keyboard.scanCodePending) return false;
  while (!KeyPressed()) {
    if (!CurrentBackend().PasteUnderway()) return false;
  }
  const KeyEvent& next = keyboard.buffer.front();
  return next.pasted && next.burst == keyboard.lastBurst;
}

void WaitForKeyPress() {
  while (!KeyWaiting()) CurrentBackend().Yield(YieldKind::Wait);
}

std::uint8_t ShiftFlags() {
  return static_cast<std::uint8_t>(keyboard.shiftOfLastKey |
                                   (keyboard.scrollLock ? kScrollLock : 0));
}

void FlushTypeAhead() {
  keyboard.scanCodePending = false;  // the tail of a key already taken, never a key of its own
  while (KeyPressed() && keyboard.buffer.front().burst != keyboard.lastBurst) {
    keyboard.buffer.pop_front();  // an extended key goes whole: it is one entry
  }
}

std::uint32_t NewBurst() {
  return ++burstsGiven;
}

void ForgetLastBurst() {
  keyboard.lastBurst = 0;
}

void PushKey(KeyEvent key) {
  if (key.burst == 0) key.burst = NewBurst();
  if (keyboard.buffer.size() < kBufferKeys) keyboard.buffer.push_back(key);
}

void ToggleScrollLock() {
  keyboard.scrollLock = !keyboard.scrollLock;
}

void ResetKeyboard() {
  keyboard = KeyboardState{};
}

}  // namespace platform
