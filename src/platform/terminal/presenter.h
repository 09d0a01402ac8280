// Sends the text page to the terminal: only the cells that changed since the last time, the
// blink emulated, the cursor where the console left it, or a notice when the window is too small.
#pragma once

#include <array>
#include <cstdint>
#include <map>

#include "platform/terminal/cell_look.h"
#include "platform/video.h"

namespace platform::terminal {

// What the terminal shows in one cell of the page, as far as we know.
struct ShownCell {
  std::uint8_t character = 0;
  std::uint8_t attr = 0;
  bool dark = false;  // shown in the dark half of its blink
  bool known = false;
};

struct Presenter {
  ColourMode mode = ColourMode::Mono;
  std::array<ShownCell, kColumns * kMaxLines> shown{};
  bool noticeShown = false;  // the too-small notice, on which Ctrl+C quits
  bool blinkOnPage = false;  // a blinking cell is on the page: the blink needs a timer
  int cursorVisibility = -1;
  std::map<int, short> pairs;  // curses colour pair for each foreground-background
};

// A blink phase lasts about a quarter second, so cells blink about twice a second.
inline constexpr std::int64_t kBlinkPhaseNs = 266'666'667;

// Called once colours are known (curses started, adapter decided).
void StartPresenter(Presenter& presenter, ColourMode mode);

// Forget what the terminal shows (Ctrl+L, a resize, a new page height, back from a child):
// the next Present sends everything.
void ForgetScreen(Presenter& presenter);

// Brings the terminal up to date with video memory. `blinkDark` is the current blink half.
// True when a cell of the page was sent.
bool Present(Presenter& presenter, bool blinkDark);

}  // namespace platform::terminal
