/*
 * Keeps the text page, its line count and the cursor shape in one shared `video` state, which
 * drawing code writes through VideoMemory() and a backend reads to present; adapter and timing
 * questions go to the current backend.
 */
#include "platform/video.h"

#include "platform/backend.h"
#include "platform/console.h"
#include "platform/machine_state.h"

namespace platform {
namespace state {
constinit VideoState video;
}  // namespace state
using state::video;

std::uint8_t* VideoMemory() {
  return video.page.data();
}

bool PresentDue() {
  return CurrentBackend().PresentDue();
}

Adapter DetectAdapter() {
  return CurrentBackend().DetectAdapter();
}

std::uint8_t StartupVideoMode() {
  return DetectAdapter() == Adapter::Mono ? 7 : 3;
}

void SetTextMode(std::uint8_t mode, bool font8x8) {
  video.pageLines = 25;
  if (font8x8 && mode != kMonochromeTextMode) {
    // An adapter that is neither EGA nor VGA keeps the 25 lines set above.
    Adapter adapter = DetectAdapter();
    if (adapter == Adapter::Ega) video.pageLines = 43;
    if (adapter == Adapter::Vga) video.pageLines = 50;
  }
  for (int i = 0; i < kPageBytes; i += 2) {
    video.page[i] = ' ';
    video.page[i + 1] = 0x07;
  }
  // The BIOS shows its default underline cursor after a mode set.
  video.cursorStart = mode == kMonochromeTextMode ? 11 : 6;
  video.cursorEnd = mode == kMonochromeTextMode ? 12 : 7;
  // Must follow the choice of pageLines, which gives the window its height.
  Window(1, 1, kColumns, video.pageLines);
  SetTextAttr(StartupTextAttr());
  CurrentBackend().PageChanged();
}

int PageLines() {
  return video.pageLines;
}

void SetCursorShape(std::uint8_t start, std::uint8_t end) {
  video.cursorStart = start;
  video.cursorEnd = end;
}

bool CursorVisible() {
  return (video.cursorStart & 0x20) == 0;
}

}  // namespace platform
