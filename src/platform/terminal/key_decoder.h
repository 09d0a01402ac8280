// Turns the bytes a terminal sends for keys into PC keys: plain codes, extended keys with their
// BIOS scan codes, and the two keys the platform keeps for itself (Ctrl+S, Ctrl+L). Alt comes as
// an Esc before the letter or as the letter with its top bit set, one byte or UTF-8 encoded. Text
// the terminal brackets as a paste comes out whole, once its end has come, as the keys it types:
// printable ASCII, Enter for each line end (CR, LF or CRLF) and Tab; other control bytes and
// non-ASCII are dropped. A paste beyond kLargestPaste is read to its end without being kept.
// Mouse reports (SGR, and the older X10 and urxvt encodings) become mouse keys when the decoder
// is asked for them, and are dropped whole otherwise: a report never types a key.
// The answer to a status request comes out as a Status input wherever it falls, a paste included.
// Pure: no terminal, no clock. The caller reads the bytes and keeps the time.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/keyboard.h"
#include "platform/machine/machine.h"

namespace platform::terminal {

// A lone Esc and the start of a key sequence begin with the same byte; the rest of a sequence
// follows within a few milliseconds, a person's next key does not.
inline constexpr int kEscapeTimeoutMs = 25;
// A paste whose end marker never comes ends after this long without a byte.
inline constexpr int kPasteSilenceMs = 1000;

enum class InputKind : std::uint8_t {
  Key,         // a key for the program
  ScrollLock,  // Ctrl+S: terminals do not report the Scroll Lock key, so this toggles it
  Repaint,     // Ctrl+L: the screen got garbled, send it all again
  Paste,       // a whole paste: `text`, or nothing kept when it was `tooLarge`
  Status,      // the terminal's answer to a status request (ESC [ 0 n): it has shown our output
};

struct Input {
  InputKind kind = InputKind::Key;
  KeyEvent key;
  std::string text{};
  bool tooLarge = false;
};

struct KeyDecoder {
  std::vector<std::uint8_t> held{};  // the start of a sequence, waiting for the rest
  bool skipping = false;             // inside an overlong sequence we gave up on: drop to its end
  bool pasting = false;              // between ESC [ 200 ~ and ESC [ 201 ~ (bracketed paste)
  bool pastedCr = false;             // the last pasted byte was CR: an LF after it ends no line
  std::string pasted{};              // the keys of the paste so far
  std::size_t pasteBytes = 0;        // the bytes it brought, kept or not
  bool mouse = false;                // mouse reports become mouse keys, else they are dropped
  // The button last pressed: the X10 and urxvt encodings do not say which one went up.
  MouseButton lastPress = MouseButton::Left;
};

// Decodes `bytes` after whatever the decoder holds and appends what they mean to `out`.
// A sequence cut off at the end of `bytes` is held for the next call.
void DecodeKeys(KeyDecoder& decoder, std::span<const std::uint8_t> bytes, std::vector<Input>& out);

// Nothing more came within kEscapeTimeoutMs: what is held means what it says alone
// (ESC is the Esc key, ESC O is Alt+O, half a sequence is dropped). A lone ESC in a paste also
// ends the paste: a paste whose end marker never comes must not swallow the keyboard for good.
void DecodeTimeout(KeyDecoder& decoder, std::vector<Input>& out);

// Is a sequence begun and waiting for its rest (so the caller must time out)?
bool WaitingForMore(const KeyDecoder& decoder);

// Is a paste begun and not ended yet?
bool PasteOpen(const KeyDecoder& decoder);

// Nothing more came for kPasteSilenceMs inside a paste: it ends here, and what came of it is
// the paste. Keys after it are keys again.
void EndPaste(KeyDecoder& decoder, std::vector<Input>& out);

}  // namespace platform::terminal
