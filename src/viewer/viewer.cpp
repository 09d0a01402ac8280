#include "viewer/viewer.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/machine/machine.h"
#include "platform/video.h"

namespace viewer {
namespace {

// KELMAR's look: the menu bar's blue, the boxes' grey with red headings, the status line's red;
// on a monochrome screen, inverse bars around plain text with bright headings.
struct Look {
  std::uint8_t bar, page, heading, status;
};
constexpr Look kColourLook{0x17, 0x70, 0x74, 0x4F};
constexpr Look kMonoLook{0x70, 0x07, 0x0F, 0x70};

// The page: a frame on lines 2 to 24, text on lines 3 to 23 from column 4.
constexpr int kFirstTextLine = 3, kLastTextLine = 23;
constexpr int kShownLines = kLastTextLine - kFirstTextLine + 1;
constexpr int kTextColumn = 4;
constexpr int kScreenLines = 25;

using platform::kDownScan, platform::kEndScan, platform::kEscKey, platform::kHomeScan,
    platform::kPgDnScan, platform::kPgUpScan, platform::kUpScan;

// Straight into video memory, cut at the right edge: the page is ours alone.
void Put(int column, int line, std::string_view text, std::uint8_t attr) {
  std::uint8_t* video = platform::VideoMemory();
  for (char ch : text) {
    if (column > platform::kColumns) break;
    int offset = platform::CellOffset(column++, line);
    video[offset] = static_cast<std::uint8_t>(ch);
    video[offset + 1] = attr;
  }
}

void Blank(int line, std::uint8_t attr) {
  Put(1, line, std::string(platform::kColumns, ' '), attr);
}

void DrawFrame(std::uint8_t attr) {
  std::string edge(platform::kColumns - 2, '\xCD');
  Put(1, 2, "\xC9" + edge + "\xBB", attr);
  for (int line = 3; line < 24; ++line) {
    Blank(line, attr);
    Put(1, line, "\xBA", attr);
    Put(platform::kColumns, line, "\xBA", attr);
  }
  Put(1, 24, "\xC8" + edge + "\xBC", attr);
}

void DrawBars(const Look& look, int first, int total) {
  Blank(1, look.bar);
  Put(2, 1, "KELMAR - The Game of Life", platform::Bright(look.bar));
  Put(63, 1, "About LIFE...", look.bar);
  Blank(kScreenLines, look.status);
  Put(2, kScreenLines, "\x18\x19 PgUp PgDn Home End  move     Esc  back to KELMAR", look.status);
  int last = std::min(first + kShownLines, total);
  std::string where = "Lines " + std::to_string(first + 1) + "-" + std::to_string(last) + " of " +
                      std::to_string(total);
  Put(platform::kColumns - static_cast<int>(where.size()), kScreenLines, where, look.status);
}

void DrawPage(const Look& look, int first) {
  auto lines = Document();
  DrawFrame(look.page);
  for (int i = 0; i < kShownLines && first + i < static_cast<int>(lines.size()); ++i) {
    std::string_view text = lines[static_cast<std::size_t>(first + i)];
    bool heading = text.starts_with('#');
    if (heading) text.remove_prefix(1);
    Put(kTextColumn, kFirstTextLine + i, text, heading ? look.heading : look.page);
  }
  DrawBars(look, first, static_cast<int>(lines.size()));
}

// The first line shown after one key, kept within the document.
int Scroll(std::uint8_t scanCode, int first, int lastFirst) {
  switch (scanCode) {
    case kUpScan:
      first -= 1;
      break;
    case kDownScan:
      first += 1;
      break;
    case kPgUpScan:
      first -= kShownLines;
      break;
    case kPgDnScan:
      first += kShownLines;
      break;
    case kHomeScan:
      first = 0;
      break;
    case kEndScan:
      first = lastFirst;
      break;
    default:
      break;
  }
  return std::clamp(first, 0, lastFirst);
}

}  // namespace

int RunViewer() {
  platform::ResetMachine();
  bool mono = platform::StartupVideoMode() == platform::kMonochromeTextMode;
  const Look& look = mono ? kMonoLook : kColourLook;
  platform::SetCursorShape(0x20, 0);  // no cursor on a page that is only read
  int lastFirst = std::max(0, static_cast<int>(Document().size()) - kShownLines);
  int first = 0;
  for (;;) {
    DrawPage(look, first);
    platform::Key key = platform::ReadAnswerKey();  // pasted text is no command here either
    if (key.extended) {
      first = Scroll(key.code, first, lastFirst);
    } else if (key.code == kEscKey) {
      return 0;
    }
  }
}

}  // namespace viewer
