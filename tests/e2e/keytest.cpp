// A test program for the terminal backend: every key it reads goes into a log on the page, so a
// test driving it through tmux can see what each key sequence became (and which were pasted).
// Ctrl+Q quits; Ctrl+O runs $KELMAR_KEYTEST_CHILD as a child program, the way the shell command
// does.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/backend.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/machine/machine.h"
#include "platform/terminal/terminal.h"
#include "platform/video.h"

namespace {

constexpr int kLogTop = 5;

void Poke(int column, int line, std::uint8_t character, std::uint8_t attr) {
  std::uint8_t* vram = platform::VideoMemory();
  vram[platform::CellOffset(column, line)] = character;
  vram[platform::CellOffset(column, line) + 1] = attr;
}

std::string Hex(std::uint8_t value) {
  char text[3];
  std::snprintf(text, sizeof text, "%02X", value);
  return text;
}

// Line 1 a title, line 2 glyphs and colours to look at, the rest a log of keys.
void DrawPage() {
  platform::Write("KELMAR key test (Ctrl+Q quits)");
  constexpr std::uint8_t kGlyphs[] = {0x01, 0x02, 0x03, 0x1E, 0x1F, 0xB0, 0xDB, 0xFA, 0xF9, 0x00};
  int column = 1;
  for (std::uint8_t glyph : kGlyphs) Poke(column++, 2, glyph, 0x07);
  Poke(12, 2, 'Y', 0x1E);  // yellow on blue
  Poke(13, 2, 'B', 0x8C);  // blinking light red
  platform::Window(1, kLogTop, platform::kColumns, platform::PageLines());
}

void RunChild() {
  const char* child = std::getenv("KELMAR_KEYTEST_CHILD");
  if (child == nullptr) return;
  platform::CurrentBackend().Suspend(platform::ChildScreen::AsItWas);
  int status = std::system(child);
  (void)status;
  platform::CurrentBackend().Resume();
  platform::Write("child done\r\n");
}

// Each line numbered, so that the same key twice makes two different lines.
void LogKey(const platform::Key& key) {
  static int count = 0;
  char number[8];
  std::snprintf(number, sizeof number, "%03d ", ++count % 1000);
  platform::Write(number);
  platform::Write((key.extended ? "X " : "K ") + Hex(key.code));
  std::uint8_t flags = platform::ShiftFlags();
  if ((flags & (platform::kLeftShift | platform::kRightShift)) != 0) platform::Write(" shift");
  if ((flags & platform::kScrollLock) != 0) platform::Write(" scroll");
  if (key.pasted) platform::Write(" pasted");
  platform::Write("\r\n");
}

int KeyTest() {
  platform::ResetMachine();
  DrawPage();
  for (;;) {
    platform::Key key = platform::ReadWholeKey();
    if (!key.extended && key.code == 17) return 0;
    if (!key.extended && key.code == 15) {
      RunChild();
      continue;
    }
    LogKey(key);
  }
}

}  // namespace

int main() {
  return platform::terminal::RunWithTerminal(KeyTest);
}
