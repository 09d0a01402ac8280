#include "platform/printable.h"

#include <array>
#include <cstdint>

namespace platform {
namespace {

struct Range {
  char32_t first, last;
};

// Well-formed characters that are still no glyph: controls, and the ones that break lines or
// turn the text's direction, which could show a name as another.
constexpr std::array kHidden = {
    Range{0x00, 0x1F},     Range{0x7F, 0x9F},     Range{0x200E, 0x200F},
    Range{0x2028, 0x202E}, Range{0x2066, 0x2069},
};

// The second byte a lead byte allows, where it is narrower than 80h..BFh: this is what refuses
// overlong forms (E0, F0), surrogates (ED) and code points beyond U+10FFFF (F4).
struct Lead {
  int length;
  std::uint8_t low, high;
};

constexpr Lead LeadOf(std::uint8_t byte) {
  if (byte < 0x80) return {1, 0, 0};
  if (byte >= 0xC2 && byte <= 0xDF) return {2, 0x80, 0xBF};
  if (byte == 0xE0) return {3, 0xA0, 0xBF};
  if (byte == 0xED) return {3, 0x80, 0x9F};
  if (byte >= 0xE1 && byte <= 0xEF) return {3, 0x80, 0xBF};
  if (byte == 0xF0) return {4, 0x90, 0xBF};
  if (byte >= 0xF1 && byte <= 0xF3) return {4, 0x80, 0xBF};
  if (byte == 0xF4) return {4, 0x80, 0x8F};
  return {0, 0, 0};  // a continuation byte, C0h and C1h (only ever overlong), F5h and above
}

// The length of the printable character that starts `text`, or 0 when its first byte is to be
// shown as \xNN.
std::size_t PrintableLength(std::string_view text) {
  auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  Lead lead = LeadOf(byte(0));
  auto length = static_cast<std::size_t>(lead.length);
  if (length == 0 || length > text.size()) return 0;
  char32_t code = length == 1 ? byte(0) : byte(0) & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    std::uint8_t low = i == 1 ? lead.low : 0x80, high = i == 1 ? lead.high : 0xBF;
    if (byte(i) < low || byte(i) > high) return 0;
    code = code << 6 | (byte(i) & 0x3F);
  }
  for (Range hidden : kHidden) {
    if (code >= hidden.first && code <= hidden.last) return 0;
  }
  return length;
}

}  // namespace

std::string Printable(std::string_view text) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  std::string shown;
  shown.reserve(text.size());
  while (!text.empty()) {
    std::size_t length = PrintableLength(text);
    if (length == 0) {
      auto byte = static_cast<std::uint8_t>(text[0]);
      shown += {'\\', 'x', kDigits[byte >> 4], kDigits[byte & 15]};
      length = 1;
    } else {
      shown += text.substr(0, length);
    }
    text.remove_prefix(length);
  }
  return shown;
}

}  // namespace platform
