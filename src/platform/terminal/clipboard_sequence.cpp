/*
 * Wraps text in a clipboard escape sequence and writes it to standard output: SendToClipboard
 * calls ClipboardSequence, which calls Base64.
 */
#include "platform/terminal/clipboard_sequence.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

namespace platform::terminal {

std::string Base64(std::string_view bytes) {
  constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t at = 0; at < bytes.size(); at += 3) {
    std::size_t taken = std::min<std::size_t>(3, bytes.size() - at);
    std::uint32_t group = 0;
    for (std::size_t i = 0; i < 3; ++i) {
      std::uint32_t byte = i < taken ? static_cast<std::uint8_t>(bytes[at + i]) : 0;
      group = group << 8 | byte;
    }
    for (std::size_t i = 0; i < 4; ++i) {
      // One byte fills two digits, two fill three, and '=' pads the rest: "A" gives "QQ==".
      out += i <= taken ? kDigits[(group >> (18 - 6 * i)) & 0x3F] : '=';
    }
  }
  return out;
}

std::string ClipboardSequence(std::string_view text) {
  return "\x1b]52;c;" + Base64(text) + "\x07";
}

void SendToClipboard(std::string_view text) {
  std::string bytes = ClipboardSequence(text);
  std::size_t at = 0;
  while (at < bytes.size()) {
    ssize_t written = write(STDOUT_FILENO, bytes.data() + at, bytes.size() - at);
    // A signal came before any byte went out: the same bytes are tried again.
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;  // a terminal that takes nothing gets nothing
    // write may take only part; the next call goes on from there.
    at += static_cast<std::size_t>(written);
  }
}

}  // namespace platform::terminal
