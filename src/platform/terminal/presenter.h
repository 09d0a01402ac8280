// Sends the text page to the terminal: only the cells that changed since the last time, the
// blink emulated, the cursor where the console left it, or a notice when the window is too small.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <vector>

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

inline constexpr std::uint32_t kNoKey = 0xFFFFFFFF;

struct Presenter {
  ColourMode mode = ColourMode::Mono;
  std::array<ShownCell, kColumns * kMaxLines> shown{};
  bool noticeShown = false;  // the too-small notice, on which Ctrl+C quits
  bool blinkOnPage = false;  // a blinking cell is on the page: the blink needs a timer
  int cursorVisibility = -1;
  std::map<int, short> pairs;  // curses colour pair for each foreground-background
  // Frames cut into pieces for a slow link: the page as last looked at, the look at which each
  // cell waiting changed last (0: it does not wait), the look after the last key, where the waiting
  // cells take up again, and what the last present sent and left.
  std::array<ShownCell, kColumns * kMaxLines> seen{};
  std::array<std::uint32_t, kColumns * kMaxLines> pendingSince{};
  std::uint32_t looks = 0;
  std::uint32_t urgentFrom = kNoKey;
  int resumeAt = 0;
  std::size_t bytesGuessed = 0;
  bool cellsLeft = false;
  // The cells each present sends, those a key changed and the rest: kept for their room, so that
  // a frame allocates nothing.
  std::vector<int> urgentCells;
  std::vector<int> waitingCells;
};

// A blink phase lasts about a quarter second, so cells blink about twice a second.
inline constexpr std::int64_t kBlinkPhaseNs = 266'666'667;

// A key came: what the next looks find changed goes before older changes still waiting.
void KeyCame(Presenter& presenter);

// Called once colours are known (curses started, adapter decided).
void StartPresenter(Presenter& presenter, ColourMode mode);

// Forget what the terminal shows (Ctrl+L, a resize, a new page height, back from a child):
// the next Present sends everything.
void ForgetScreen(Presenter& presenter);

// Brings the terminal up to date with video memory, or as many of the cells that differ as fit
// in about `maxBytes` (bytesGuessed says what they came to by a rough count, cellsLeft whether
// some still wait). `blinkDark` is the current blink half. True when a cell of the page was sent.
bool Present(Presenter& presenter, bool blinkDark,
             std::size_t maxBytes = std::numeric_limits<std::size_t>::max());

}  // namespace platform::terminal
