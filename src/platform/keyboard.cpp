#include "platform/keyboard.h"

#include <string>
#include <utility>

#include "platform/backend.h"
#include "platform/machine/machine.h"
#include "platform/machine_state.h"

namespace platform {
namespace state {
KeyboardState keyboard;
}  // namespace state
using state::keyboard;
using state::Waiting;

namespace {

// The BIOS buffer holds 15 keys; further keys are dropped as on a PC. A paste is one entry
// however long, and is never dropped: it arrives whole or not at all.
constexpr std::size_t kBufferKeys = 15;

// Not part of the reset: a backend may hold numbered keys across a restart of the program.
std::uint32_t burstsGiven = 0;

bool KeyWaiting() {
  return !keyboard.buffer.empty();
}

bool IsPaste(const Waiting& waiting) {
  return !waiting.text.empty();
}

// The front entry's next key, taken off the buffer.
KeyEvent TakeFront() {
  Waiting& front = keyboard.buffer.front();
  KeyEvent key = front.key;
  if (IsPaste(front)) {
    key.code = static_cast<std::uint8_t>(front.text[front.next++]);
    if (front.next < front.text.size()) return key;
  }
  keyboard.buffer.pop_front();
  return key;
}

// Is the front entry the rest of the paste the key last read came in? Keys are read from the
// front, so a paste begun there is the one that key came in.
bool RestOfPasteWaiting() {
  return !keyboard.buffer.empty() && IsPaste(keyboard.buffer.front()) &&
         keyboard.buffer.front().next > 0;
}

// Throws away the rest of the paste the key last read came in (nothing when that key was typed).
void DropRestOfPaste() {
  if (RestOfPasteWaiting()) keyboard.buffer.pop_front();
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

Key ReadWholeKey() {
  while (keyboard.buffer.empty()) CurrentBackend().Yield(YieldKind::Wait);
  KeyEvent key = TakeFront();
  keyboard.shiftOfLastKey = key.shifted ? kLeftShift : 0;
  keyboard.lastBurst = key.burst;
  return {key.code, key.extended, key.pasted, key.mouse};
}

Key ReadCommandKey() {
  Key key = ReadWholeKey();
  if (key.pasted) DropRestOfPaste();
  return key;
}

Key ReadAnswerKey() {
  for (;;) {
    Key key = ReadCommandKey();
    if (!key.pasted) return key;
  }
}

Key ReadTextKey() {
  for (;;) {
    Key key = ReadWholeKey();
    if (!key.pasted || (!key.extended && key.code != kEnterKey)) return key;
    DropRestOfPaste();
  }
}

std::string ReadPastedText(Key first) {
  std::string text;
  for (Key key = first;; key = ReadWholeKey()) {
    if (!key.extended) text += key.code == kEnterKey ? '\n' : static_cast<char>(key.code);
    if (!RestOfPasteWaiting()) return text;
  }
}

void WaitForKeyPress() {
  while (!KeyWaiting()) CurrentBackend().Yield(YieldKind::Wait);
}

std::uint8_t ShiftFlags() {
  return static_cast<std::uint8_t>(keyboard.shiftOfLastKey |
                                   (keyboard.scrollLock ? kScrollLock : 0));
}

void FlushTypeAhead() {
  while (KeyPressed() && keyboard.buffer.front().key.burst != keyboard.lastBurst) {
    keyboard.buffer.pop_front();  // an extended key goes whole, and so does a paste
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
  if (keyboard.buffer.size() < kBufferKeys) keyboard.buffer.push_back({key, {}, 0});
}

void PushPaste(std::string text, std::uint32_t burst, bool tooLarge) {
  if (burst == 0) burst = NewBurst();
  if (tooLarge || text.size() > kLargestPaste) {
    keyboard.buffer.push_back(
        {{.code = kPasteRefusedScan, .extended = true, .pasted = true, .burst = burst}, {}, 0});
  } else if (!text.empty()) {
    keyboard.buffer.push_back({{.pasted = true, .burst = burst}, std::move(text), 0});
  }
}

void ToggleScrollLock() {
  keyboard.scrollLock = !keyboard.scrollLock;
}

void ResetKeyboard() {
  keyboard = state::KeyboardState{};
}

}  // namespace platform
