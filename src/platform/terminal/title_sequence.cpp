/*
 * Builds the bytes that save the window's title and show a new one, going character by character
 * because the charset is asked about code points, not bytes.
 */
#include "platform/terminal/title_sequence.h"

#include <curses.h>
#include <term.h>

namespace platform::terminal {
namespace {

// The length of the UTF-8 sequence that `lead` starts (well formed: the text is escaped).
std::size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead < 0xE0) return 2;
  if (lead < 0xF0) return 3;
  return 4;
}

char32_t Decode(std::string_view bytes) {
  if (bytes.size() == 1) return static_cast<unsigned char>(bytes[0]);
  // The mask keeps the lead byte's payload: for three bytes 0x7F >> 3 is 0x0F, so E2 82 AC gives
  // 0x2, then 0x82, then 0x20AC.
  char32_t value = static_cast<unsigned char>(bytes[0]) & (0x7F >> bytes.size());
  for (std::size_t i = 1; i < bytes.size(); ++i) {
    value = (value << 6) | (static_cast<unsigned char>(bytes[i]) & 0x3F);
  }
  return value;
}

}  // namespace

bool TakesTitles() {
  // tigetflag gives -1 for a name that is no boolean capability and 0 for an absent one: both mean
  // no.
  return tigetflag(const_cast<char*>("XT")) > 0;
}

std::string TitleOn(std::string_view title, Charset set) {
  // The save comes first and pushes each time: without kTitleBack before a second call, our own
  // title would be saved too.
  std::string bytes = "\x1b[22;0t\x1b]2;";
  for (std::size_t at = 0; at < title.size();) {
    std::size_t length =
        std::min(SequenceLength(static_cast<unsigned char>(title[at])), title.size() - at);
    char32_t character = Decode(title.substr(at, length));
    if (SetHas(set, character)) {
      AppendEncoded(bytes, character, set);
    } else {
      bytes += '?';
    }
    at += length;
  }
  bytes += '\x07';
  return bytes;
}

}  // namespace platform::terminal
