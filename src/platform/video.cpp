#include "platform/video.h"

#include <array>

#include "platform/backend.h"
#include "platform/console.h"

namespace platform {
namespace {

std::array<std::uint8_t, kPageBytes> page{};
int pageLines = 25;
std::uint8_t cursorStart = 6;
std::uint8_t cursorEnd = 7;

}  // namespace

std::uint8_t* VideoMemory() {
  return page.data();
}

Adapter DetectAdapter() {
  return CurrentBackend().DetectAdapter();
}

std::uint8_t StartupVideoMode() {
  return DetectAdapter() == Adapter::Mono ? 7 : 3;
}

void SetTextMode(std::uint8_t mode, bool font8x8) {
  pageLines = 25;
  if (font8x8 && mode != kMonochromeTextMode) {
    Adapter adapter = DetectAdapter();
    if (adapter == Adapter::Ega) pageLines = 43;
    if (adapter == Adapter::Vga) pageLines = 50;
  }
  for (int i = 0; i < kPageBytes; i += 2) {
    page[i] = ' ';
    page[i + 1] = 0x07;
  }
  // The BIOS shows its default underline cursor after a mode set.
  cursorStart = mode == kMonochromeTextMode ? 11 : 6;
  cursorEnd = mode == kMonochromeTextMode ? 12 : 7;
  Window(1, 1, kColumns, pageLines);
  SetTextAttr(StartupTextAttr());
  CurrentBackend().PageChanged();
}

int PageLines() {
  return pageLines;
}

void SetCursorShape(std::uint8_t start, std::uint8_t end) {
  cursorStart = start;
  cursorEnd = end;
}

bool CursorVisible() {
  return (cursorStart & 0x20) == 0;
}

}  // namespace platform
