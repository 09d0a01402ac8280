// The PC text screen: video memory, text modes, cursor shape and the adapter.
#pragma once

#include <cstdint>

namespace platform {

inline constexpr int kColumns = 80;
inline constexpr int kMaxLines = 50;
inline constexpr int kPageBytes = kColumns * kMaxLines * 2;  // 8000

// Byte offset of screen line `line`, column `column` (both from 1): character, then attribute.
constexpr int CellOffset(int column, int line) {
  return (line - 1) * 160 + (column - 1) * 2;
}

// Attribute bits: bit 3 brightens the foreground, bit 7 blinks the cell.
inline constexpr std::uint8_t kBrightBit = 0x08;
inline constexpr std::uint8_t kBlinkBit = 0x80;

constexpr std::uint8_t Bright(std::uint8_t attr) {
  return static_cast<std::uint8_t>(attr | kBrightBit);
}
constexpr std::uint8_t Normal(std::uint8_t attr) {
  return static_cast<std::uint8_t>(attr & ~kBrightBit);
}
constexpr std::uint8_t Blinking(std::uint8_t attr) {
  return static_cast<std::uint8_t>(attr | kBlinkBit);
}

inline constexpr std::uint8_t kColourTextMode = 3;      // 80 × 25 colour
inline constexpr std::uint8_t kMonochromeTextMode = 7;  // 80 × 25 monochrome adapter

enum class Adapter : std::uint8_t { Vga, Ega, Cga, Mono };

// The 8000-byte text page. Every drawing routine writes here; the backend presents it to the
// screen whenever the program yields (key test, key read, wait).
std::uint8_t* VideoMemory();

// Is the next present due (about a sixtieth of a second since the last)? Asked by the run loop
// in warp, which draws the page only just before it is presented.
bool PresentDue();

// Which adapter the program runs on. Called once at start-up by the screen set-up.
Adapter DetectAdapter();

// The BIOS video mode at start-up: 7 on a monochrome adapter, 3 otherwise.
std::uint8_t StartupVideoMode();

// Selects text mode 3 (80 × 25 colour), 7 (80 × 25 monochrome), or 3 with the 8 × 8 font
// (43 lines on EGA, 50 on VGA). Like the BIOS: clears the page, resets the console window to
// the whole page and shows the cursor again. Called at start-up, by the height switch and at exit.
void SetTextMode(std::uint8_t mode, bool font8x8 = false);

// Lines of the page in the current text mode (25, 43 or 50).
int PageLines();

// BIOS video service 01h: cursor scan lines; bit 5 of `start` hides the cursor.
void SetCursorShape(std::uint8_t start, std::uint8_t end);
bool CursorVisible();

}  // namespace platform
