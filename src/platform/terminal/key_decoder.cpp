#include "platform/terminal/key_decoder.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

namespace platform::terminal {
namespace {

using Bytes = std::span<const std::uint8_t>;

constexpr std::uint8_t kEsc = kEscKey;  // the terminal's ESC byte, and the key's code

// ESC [ n ~ for n = 0..21: the VT220 editing keys and function keys; 0 is no key.
constexpr std::array<std::uint8_t, 22> kTildeKeys = {
    0,        kHomeScan, kInsScan, kDelScan, kEndScan, kPgUpScan, kPgDnScan, kHomeScan,
    kEndScan, 0,         0,        kF1Scan,  kF2Scan,  kF3Scan,   kF4Scan,   kF5Scan,
    0,        kF6Scan,   kF7Scan,  kF8Scan,  kF9Scan,  kF10Scan};

// How a step through the bytes went: `used` bytes make one input (or nothing, when swallowed);
// used == 0 means the bytes so far are the start of something longer.
struct Step {
  std::size_t used = 0;
  std::optional<Input> input;
};

constexpr Step kNeedMore{};

Step Plain(std::size_t used, std::uint8_t code) {
  return {used, Input{InputKind::Key, {code}}};
}
Step Extended(std::size_t used, std::uint8_t scan, bool shifted = false) {
  return {used, Input{InputKind::Key, {scan, true, shifted}}};
}
Step Mouse(std::size_t used, const MouseReport& report) {
  return {used, Input{InputKind::Key, {.code = kMouseScan, .extended = true, .mouse = report}}};
}
Step Swallow(std::size_t used) {
  return {used, std::nullopt};
}

bool IsLetter(std::uint8_t b) {
  return (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z');
}

Step AltLetter(std::size_t used, std::uint8_t letter) {
  bool upper = letter <= 'Z';
  return Extended(used, AltScanCode(static_cast<char>(letter)), upper);
}

// The parameters of a CSI or SS3 sequence: "1;2" gives first 1, modifier 2. A modifier is
// 1 + a bit mask with Shift in bit 0 (xterm).
struct Params {
  int first = 0;
  int modifier = 1;
  bool valid = true;
};

Params ParseParams(Bytes text) {
  Params params;
  int values[2] = {0, 1};
  int index = 0;
  for (std::uint8_t b : text) {
    if (b == ';') {
      if (++index > 1) return params;  // a third field: keep what we have
      values[1] = 0;
    } else if (b >= '0' && b <= '9') {
      values[index] = values[index] * 10 + (b - '0');
      if (values[index] > 999) params.valid = false;
    } else {
      params.valid = false;  // private markers (<, =, >, ?) belong to reports, not to keys
    }
  }
  params.first = values[0];
  params.modifier = values[1];
  return params;
}

bool Shifted(const Params& params) {
  return params.modifier >= 2 && ((params.modifier - 1) & 1);
}

// Keys named by the final letter, shared by CSI (ESC [ 1 ; 2 A) and SS3 (ESC O A).
std::uint8_t LetterKey(std::uint8_t final) {
  switch (final) {
    case 'A':
      return kUpScan;
    case 'B':
      return kDownScan;
    case 'C':
      return kRightScan;
    case 'D':
      return kLeftScan;
    case 'H':
      return kHomeScan;
    case 'F':
      return kEndScan;
    case 'P':
      return kF1Scan;
    case 'Q':
      return kF2Scan;
    case 'R':
      return kF3Scan;
    case 'S':
      return kF4Scan;
    default:
      return 0;
  }
}

// ESC [ ... final. rxvt ends shifted keys with '$' (ESC [ 2 $) and names Shift+arrows by small
// letters (ESC [ a); the Linux console sends F1..F5 as ESC [ [ A..E.
Step ParseCsi(Bytes s, bool final) {
  if (s.size() < 3) return final ? Swallow(s.size()) : kNeedMore;
  if (s[2] == '[') {
    if (s.size() < 4) return final ? Swallow(s.size()) : kNeedMore;
    if (s[3] >= 'A' && s[3] <= 'E')
      return Extended(4, static_cast<std::uint8_t>(kF1Scan + s[3] - 'A'));
    return Swallow(4);
  }
  std::size_t i = 2;
  while (i < s.size() && s[i] >= 0x20 && s[i] <= 0x3F && s[i] != '$') ++i;
  if (i == s.size()) return final ? Swallow(s.size()) : kNeedMore;
  std::uint8_t last = s[i];
  if (last != '$' && (last < 0x40 || last > 0x7E)) return Swallow(i);  // broken off: drop it
  Params params = ParseParams(s.subspan(2, i - 2));
  std::size_t used = i + 1;
  if (!params.valid) return Swallow(used);
  if (last == '~' || last == '$' || last == '^' || last == '@') {
    std::uint8_t key =
        params.first < static_cast<int>(kTildeKeys.size()) ? kTildeKeys[params.first] : 0;
    if (key == 0) return Swallow(used);
    return Extended(used, key, last == '$' || Shifted(params));
  }
  if (last >= 'a' && last <= 'd') {
    constexpr std::array<std::uint8_t, 4> kRxvtShifted = {kUpScan, kDownScan, kRightScan,
                                                          kLeftScan};
    return Extended(used, kRxvtShifted[last - 'a'], true);
  }
  if (last == 'Z') return Extended(used, kBackTabScan, true);
  // ESC [ 0 n (ready) or ESC [ 3 n (a fault): either way it has come through everything before.
  if (last == 'n' && used == 4 && (s[2] == '0' || s[2] == '3')) {
    return {used, Input{InputKind::Status, {}}};
  }
  std::uint8_t key = LetterKey(last);
  if (key == 0) return Swallow(used);
  return Extended(used, key, Shifted(params));
}

// ESC O final: cursor keys in application mode, F1..F4, Home/End; some terminals put a
// modifier digit before the final (ESC O 2 P).
Step ParseSs3(Bytes s, bool final) {
  if (s.size() < 3) return final ? AltLetter(2, 'O') : kNeedMore;
  std::size_t i = 2;
  while (i < s.size() && ((s[i] >= '0' && s[i] <= '9') || s[i] == ';')) ++i;
  if (i == s.size()) return final ? Swallow(s.size()) : kNeedMore;
  std::uint8_t last = s[i];
  if (i == 2 && (last < 0x40 || last > 0x7E)) return AltLetter(2, 'O');  // Alt+O, then a key
  Params params = ParseParams(s.subspan(2, i - 2));
  if (i > 2 && params.first > 1 && params.modifier == 1) params.modifier = params.first;
  std::size_t used = i + 1;
  if (last == 'M') return Plain(used, 13);  // keypad Enter
  std::uint8_t key = LetterKey(last);
  if (key == 0) return Swallow(used);
  return Extended(used, key, Shifted(params));
}

Step ParseEscape(Bytes s, bool final) {
  if (s.size() < 2) return final ? Plain(1, kEsc) : kNeedMore;
  std::uint8_t next = s[1];
  if (next == '[') return ParseCsi(s, final);
  if (next == 'O') return ParseSs3(s, final);
  if (IsLetter(next)) return AltLetter(2, next);
  // Esc and then a control key (or another Esc): two keys, typed quickly or sent together.
  if (next < 0x20 || next == 0x7F) return Plain(1, kEsc);
  // Alt with a non-ASCII character: drop the Esc, the character is read on its own.
  if (next >= 0x80) return Swallow(1);
  return Swallow(2);  // Alt with a digit or a sign: the PC has no such keys here
}

// How many continuation bytes a UTF-8 lead byte promises (0: not a lead).
std::size_t Utf8Tail(std::uint8_t b) {
  if (b >= 0xC2 && b <= 0xDF) return 1;
  if (b >= 0xE0 && b <= 0xEF) return 2;
  if (b >= 0xF0 && b <= 0xF4) return 3;
  return 0;
}

// A terminal that sends Alt as the meta bit (a stock xterm) sets the top bit of the letter:
// Alt+e is E5h, or U+00E5 encoded (C3 A5) where the locale is UTF-8. Answers the letter, or 0.
std::uint8_t MetaLetter(std::uint32_t character) {
  if (character < 0xC0 || character > 0xFF) return 0;
  auto plain = static_cast<std::uint8_t>(character & 0x7F);
  return IsLetter(plain) ? plain : 0;
}

// Bytes with the top bit set: a UTF-8 character (dropped: the PC keyboard has no such keys,
// unless it is a letter with the meta bit) or a meta-bit letter in an 8-bit locale.
Step ParseHighByte(Bytes s, bool final) {
  std::uint8_t b = s[0];
  std::size_t tail = Utf8Tail(b);
  if (tail > 0) {
    std::size_t have = 1;
    while (have < s.size() && have <= tail && s[have] >= 0x80 && s[have] <= 0xBF) ++have;
    if (have == tail + 1) {
      std::uint32_t character = tail == 1 ? ((b & 0x1Fu) << 6) | (s[1] & 0x3Fu) : 0;
      if (std::uint8_t letter = MetaLetter(character)) return AltLetter(have, letter);
      return Swallow(have);
    }
    if (have == s.size() && !final) return kNeedMore;
  }
  if (std::uint8_t letter = MetaLetter(b)) return AltLetter(1, letter);
  return Swallow(1);
}

Step ParseOne(Bytes s, bool final) {
  std::uint8_t b = s[0];
  if (b == kEsc) return ParseEscape(s, final);
  if (b >= 0x80) return ParseHighByte(s, final);
  switch (b) {
    case 0:
      return Swallow(1);  // Ctrl+Space: nothing the program reads
    case 8:
    case 127:
      return Plain(1, kBackspaceKey);
    case 10:
    case 13:
      return Plain(1, kEnterKey);
    case 12:
      return {1, Input{InputKind::Repaint, {}}};
    case 19:
      return {1, Input{InputKind::ScrollLock, {}}};
    default:
      return Plain(1, b);
  }
}

// Bracketed paste: the terminal sends its markers around pasted text.
constexpr std::string_view kPasteStart = "\x1b[200~", kPasteEnd = "\x1b[201~";
constexpr std::string_view kStatusAnswer = "\x1b[0n";

enum class Match : std::uint8_t { No, Begun, Whole };

// Do the bytes begin with `marker`, or with the start of it?
Match BeginsWith(Bytes s, std::string_view marker) {
  std::size_t n = std::min(s.size(), marker.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (s[i] != static_cast<std::uint8_t>(marker[i])) return Match::No;
  }
  return n == marker.size() ? Match::Whole : Match::Begun;
}

// One byte of a paste, kept as the key it types while the paste is within kLargestPaste.
void KeepPasted(KeyDecoder& decoder, std::uint8_t b) {
  bool afterCr = decoder.pastedCr;
  decoder.pastedCr = b == '\r';
  if (++decoder.pasteBytes > kLargestPaste) {
    if (!decoder.pasted.empty()) std::string().swap(decoder.pasted);  // no use holding it
    return;
  }
  if (b == '\r' || (b == '\n' && !afterCr)) {
    decoder.pasted += static_cast<char>(kEnterKey);
  } else if (b == '\t' || (b >= 0x20 && b <= 0x7E)) {
    decoder.pasted += static_cast<char>(b);
  }
}

void FinishPaste(KeyDecoder& decoder, std::vector<Input>& out) {
  bool tooLarge = decoder.pasteBytes > kLargestPaste;
  if (tooLarge || !decoder.pasted.empty()) {
    out.push_back({InputKind::Paste, {.pasted = true}, std::move(decoder.pasted), tooLarge});
  }
  decoder.pasted.clear();
  decoder.pasteBytes = 0;
  decoder.pasting = false;
}

// Inside a paste: the text up to the next ESC taken in one go (a paste may be megabytes), then
// the end marker. Answers the bytes used; 0 when an ESC may begin the end marker and more must
// come. The text is typed, never taken as keys that command.
std::size_t TakePasted(KeyDecoder& decoder, Bytes s, bool final, std::vector<Input>& out) {
  std::size_t text = 0;
  while (text < s.size() && s[text] != kEsc) KeepPasted(decoder, s[text++]);
  if (text > 0) return text;
  Match end = BeginsWith(s, kPasteEnd);
  if (end == Match::Whole) {
    FinishPaste(decoder, out);
    return kPasteEnd.size();
  }
  // The terminal answers while the pasted text still comes: the answer is no part of it.
  Match status = BeginsWith(s, kStatusAnswer);
  if (status == Match::Whole) {
    out.push_back({InputKind::Status, {}});
    return kStatusAnswer.size();
  }
  if ((end == Match::Begun || status == Match::Begun) && !final) return 0;
  if (final && s.size() == 1) {  // a lone Esc: the user wants out of a paste that never ended
    FinishPaste(decoder, out);
    out.push_back({InputKind::Key, {kEsc}});
    return 1;
  }
  KeepPasted(decoder, kEsc);  // counted, and dropped as any control byte
  return 1;
}

// The button byte of an SGR report: bits 0-1 the button, 32 motion with it held, 64 the wheel
// (0 up, 1 down; 2 and 3 tilt sideways); 4, 8 and 16 are Shift, Alt and Ctrl, which change
// nothing here.
std::optional<MouseReport> MouseFromButtons(int buttons, bool released) {
  int button = buttons & 3;
  if (buttons >= 128) return std::nullopt;  // buttons 8 to 11: no meaning here
  if ((buttons & 64) != 0) {
    if (released || button > 1) return std::nullopt;
    return MouseReport{button == 0 ? MouseAction::WheelUp : MouseAction::WheelDown,
                       MouseButton::None};
  }
  if (button == 3) return std::nullopt;  // motion with no button held: never asked for
  MouseAction action = MouseAction::Press;
  if (released) action = MouseAction::Release;
  if ((buttons & 32) != 0) action = MouseAction::Drag;
  return MouseReport{action, static_cast<MouseButton>(button)};
}

// ESC [ < b ; x ; y M (pressed, or moved) or m (released), x and y counted from 1.
Step ParseMouse(Bytes s, bool final) {
  constexpr std::size_t kStart = 3;
  int values[3] = {0, 0, 0};
  int index = 0;
  bool digits = false;
  for (std::size_t i = kStart; i < s.size(); ++i) {
    std::uint8_t b = s[i];
    if (b >= '0' && b <= '9') {
      values[index] = std::min(values[index] * 10 + (b - '0'), 100000);
      digits = true;
    } else if (b == ';' && index < 2 && digits) {
      ++index;
      digits = false;
    } else if ((b == 'M' || b == 'm') && index == 2 && digits) {
      auto report = MouseFromButtons(values[0], b == 'm');
      if (!report || values[1] < 1 || values[2] < 1) return Swallow(i + 1);
      report->column = values[1];
      report->line = values[2];
      return Mouse(i + 1, *report);
    } else {
      return ParseCsi(s, final);  // not a report after all: dropped as any unknown sequence
    }
  }
  return final ? Swallow(s.size()) : kNeedMore;
}

constexpr std::string_view kMouseStart = "\x1b[<";

// A report of the X10 and urxvt encodings: the button code (less its offset of 32) as in SGR,
// except that 3 in the low bits is a release of whichever button was down.
Step LegacyMouse(KeyDecoder& decoder, std::size_t used, int code, int column, int line) {
  bool released = (code & (64 | 32 | 3)) == 3;
  if (released) code = (code & ~3) | static_cast<int>(decoder.lastPress);
  auto report = MouseFromButtons(code, released);
  if (!report || column < 1 || line < 1 || !decoder.mouse) return Swallow(used);
  if (report->action == MouseAction::Press) decoder.lastPress = report->button;
  report->column = column;
  report->line = line;
  return Mouse(used, *report);
}

// ESC [ M b x y: three bytes, each the value plus 32 (X10 and normal tracking, the encoding of
// terminals without SGR reports).
constexpr std::string_view kX10MouseStart = "\x1b[M";
constexpr std::size_t kX10ReportLength = kX10MouseStart.size() + 3;

Step ParseX10Mouse(KeyDecoder& decoder, Bytes s, bool final) {
  if (s.size() < kX10ReportLength) return final ? Swallow(s.size()) : kNeedMore;
  auto value = [&](std::size_t i) { return static_cast<int>(s[kX10MouseStart.size() + i]) - 32; };
  if (value(0) < 0) return Swallow(kX10ReportLength);
  return LegacyMouse(decoder, kX10ReportLength, value(0), value(1), value(2));
}

// ESC [ b ; x ; y M in decimal (urxvt), b with its offset of 32. Nothing when the bytes are
// some other sequence.
std::optional<Step> ParseUrxvtMouse(KeyDecoder& decoder, Bytes s) {
  int values[3] = {0, 0, 0};
  int index = 0;
  for (std::size_t i = 2; i < s.size(); ++i) {
    std::uint8_t b = s[i];
    if (b >= '0' && b <= '9') {
      values[index] = std::min(values[index] * 10 + (b - '0'), 100000);
    } else if (b == ';' && index < 2) {
      ++index;
    } else if (b == 'M' && index == 2 && values[0] >= 32) {
      return LegacyMouse(decoder, i + 1, values[0] - 32, values[1], values[2]);
    } else {
      return std::nullopt;
    }
  }
  return std::nullopt;
}

Step ParseNext(KeyDecoder& decoder, Bytes s, bool final) {
  if (decoder.mouse && BeginsWith(s, kMouseStart) == Match::Whole) return ParseMouse(s, final);
  if (BeginsWith(s, kX10MouseStart) == Match::Whole) return ParseX10Mouse(decoder, s, final);
  if (s.size() > 2 && s[0] == kEsc && s[1] == '[' && s[2] >= '0' && s[2] <= '9') {
    if (auto report = ParseUrxvtMouse(decoder, s)) return *report;
  }
  if (BeginsWith(s, kPasteStart) == Match::Whole) {
    decoder.pasting = true;
    decoder.pastedCr = false;
    decoder.pasted.clear();
    decoder.pasteBytes = 0;
    return Swallow(kPasteStart.size());
  }
  return ParseOne(s, final);
}

// A sequence that has not ended after this many bytes is not one we know: drop it.
constexpr std::size_t kLongestSequence = 32;

// Drops the rest of a sequence too long to hold, up to and with its final byte.
std::size_t SkipRest(KeyDecoder& decoder, Bytes s) {
  std::size_t i = 0;
  while (i < s.size() && s[i] >= 0x20 && s[i] <= 0x3F) ++i;
  if (i < s.size()) {
    decoder.skipping = false;
    if (s[i] >= 0x40 && s[i] <= 0x7E) ++i;
  }
  return i;
}

void Drain(KeyDecoder& decoder, bool final, std::vector<Input>& out) {
  std::vector<std::uint8_t>& held = decoder.held;
  std::size_t at = decoder.skipping ? SkipRest(decoder, held) : 0;
  while (at < held.size()) {
    if (decoder.pasting) {
      std::size_t used = TakePasted(decoder, Bytes(held).subspan(at), final, out);
      if (used == 0) break;
      at += used;
      continue;
    }
    Step step = ParseNext(decoder, Bytes(held).subspan(at), final);
    if (step.used == 0) {
      if (held.size() - at > kLongestSequence) {
        at = held.size();
        decoder.skipping = true;
      }
      break;
    }
    if (step.input) out.push_back(*step.input);
    at += step.used;
  }
  held.erase(held.begin(), held.begin() + static_cast<std::ptrdiff_t>(at));
}

}  // namespace

void DecodeKeys(KeyDecoder& decoder, std::span<const std::uint8_t> bytes, std::vector<Input>& out) {
  decoder.held.insert(decoder.held.end(), bytes.begin(), bytes.end());
  Drain(decoder, false, out);
}

void DecodeTimeout(KeyDecoder& decoder, std::vector<Input>& out) {
  Drain(decoder, true, out);
  decoder.held.clear();
  decoder.skipping = false;
}

bool WaitingForMore(const KeyDecoder& decoder) {
  return !decoder.held.empty();
}

bool PasteOpen(const KeyDecoder& decoder) {
  return decoder.pasting;
}

void EndPaste(KeyDecoder& decoder, std::vector<Input>& out) {
  if (decoder.pasting) FinishPaste(decoder, out);
}

}  // namespace platform::terminal
