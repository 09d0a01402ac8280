// The BIOS keyboard: a small type-ahead buffer of keys read whole, each saying what it is
// (extended, pasted, a mouse report), and the shift-flag byte at 0040:0017.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// The codes the program reads: ordinary keys as themselves, extended keys (0 and then the scan
// code on a PC) as one of the BIOS scan codes below.
inline constexpr std::uint8_t kBackspaceKey = 8, kEnterKey = 13, kEscKey = 27;
inline constexpr std::uint8_t kCtrlCKey = 3;  // a byte in raw mode, not a signal
inline constexpr std::uint8_t kHomeScan = 0x47, kUpScan = 0x48, kPgUpScan = 0x49, kLeftScan = 0x4B,
                              kRightScan = 0x4D, kEndScan = 0x4F, kDownScan = 0x50,
                              kPgDnScan = 0x51, kInsScan = 0x52, kDelScan = 0x53;
inline constexpr std::uint8_t kF1Scan = 0x3B, kF2Scan = 0x3C, kF3Scan = 0x3D, kF4Scan = 0x3E,
                              kF5Scan = 0x3F, kF6Scan = 0x40, kF7Scan = 0x41, kF8Scan = 0x42,
                              kF9Scan = 0x43, kF10Scan = 0x44;
inline constexpr std::uint8_t kBackTabScan = 0x0F;  // Shift+Tab
// No key has it: the code of a mouse report, so that readers with no use for the mouse skip it
// like any extended key they do not know.
inline constexpr std::uint8_t kMouseScan = 0xFF;
// No key has it either: a paste larger than kLargestPaste, read to its end and not kept. It
// comes marked pasted, in place of the paste's text.
inline constexpr std::uint8_t kPasteRefusedScan = 0xFE;
// A paste is kept whole up to this many bytes, far beyond any pattern the field can hold.
inline constexpr std::size_t kLargestPaste = std::size_t{1} << 20;

// Alt+letter gives the scan code of the letter's key: the keyboard's rows, not the alphabet.
inline constexpr std::uint8_t kAltLetterScans[26] = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

// The scan code of Alt+`letter`, in either case (Alt+E 12h).
constexpr std::uint8_t AltScanCode(char letter) {
  return kAltLetterScans[(letter | 0x20) - 'a'];
}

// A letter in upper case, every other code as it is: how the program reads its keys.
constexpr std::uint8_t UpperCase(std::uint8_t key) {
  return key >= 'a' && key <= 'z' ? static_cast<std::uint8_t>(key - 'a' + 'A') : key;
}

inline constexpr std::uint8_t kRightShift = 0x01;
inline constexpr std::uint8_t kLeftShift = 0x02;
inline constexpr std::uint8_t kScrollLock = 0x10;

// Is a key waiting? Yields to the platform first: the page is presented (at most about 60 times
// a second) and pending input is taken in. Called once per pass by the run loop.
bool KeyPressed();

// Sleeps until the tick counter reaches `tick` or a key is waiting, presenting what was drawn
// within a frame; answers whether a key is waiting. The run loop's pause before a generation,
// so that a key typed during it is answered at once.
bool PauseUntilTick(std::uint32_t tick);

// Waits until the page is on the screen or a key is waiting: one present a frame, and none
// while the terminal has not taken the last. The run loop's pace at speed 0, so that every
// generation is seen.
void AwaitPresent();

// What a mouse report says: a button pressed, released or held while the mouse moved, or a
// wheel step; at a cell of the page (column, line from 1, as GotoXY counts them).
enum class MouseAction : std::uint8_t { Press, Release, Drag, WheelUp, WheelDown };
enum class MouseButton : std::uint8_t { Left, Middle, Right, None };
struct MouseReport {
  MouseAction action = MouseAction::Press;
  MouseButton button = MouseButton::Left;
  int column = 0;
  int line = 0;
};

// Is the report a click: the left button going down (where the user points, something is chosen)?
constexpr bool IsClick(const MouseReport& report) {
  return report.action == MouseAction::Press && report.button == MouseButton::Left;
}

// A key read whole, with what it is: an ordinary key's code, or an extended key's scan code with
// `extended` set; `pasted` when it came in a paste (bracketed paste); and when it is a mouse
// report (the extended key kMouseScan), what the mouse did.
struct Key {
  std::uint8_t code = 0;
  bool extended = false;
  bool pasted = false;
  std::optional<MouseReport> mouse{};
};

// Waits for a key and reads it whole, pasted or not. Presents the page before it blocks;
// ShiftFlags then describes this key. Called by edit mode, which takes a paste as a pattern
// (ReadPastedText); every other screen reads its keys through one of the readers below.
Key ReadWholeKey();

// The readers that keep pasted text from acting, one for each kind of screen. A paste arrives
// whole: its keys are waiting from its first on.
// ReadCommandKey: for the screens where keys are commands (main screen, end-of-run prompt).
// Pasted text is no command: a pasted key comes back with the rest of its paste gone, for the
// caller to take as none.
// ReadAnswerKey: for questions, confirmations, menus and the boxes any key closes. A pasted key
// answers nothing: it goes, with the rest of its paste, and the next key is read.
// ReadTextKey: for one-line text fields, lists and pickers. Pasted text is typed up to its first
// line end; that line end and the rest of the paste go, so the user confirms with a real Enter.
Key ReadCommandKey();
Key ReadAnswerKey();
Key ReadTextKey();

// The paste the pasted key `first` came in, read from that key to the paste's end, as text: the
// keys it types, a line end ('\n') for each Enter. Edit mode lays a paste as a pattern with it.
std::string ReadPastedText(Key first);

// Blocks until a key is waiting, without reading it (sleeping, never spinning). Used by edit
// mode's blinking cursor.
void WaitForKeyPress();

// Throws away keys typed while the program was busy: waiting keys are dropped while they came in
// another burst than the key last read, up to the first key of that key's burst. So the rest of
// a paste or of keys sent in one go is typed in order, and key repeat that piled up during a long
// command is not. Called before the program waits for a decision (FlushKeyboard).
void FlushTypeAhead();

// The shift-flag byte: bit 0 right Shift, bit 1 left Shift (set for a key that came with Shift,
// until the next key is read), bit 4 Scroll Lock.
std::uint8_t ShiftFlags();

}  // namespace platform
