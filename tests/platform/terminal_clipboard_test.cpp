/*
 * Checks the clipboard sequence sent to a terminal by taking it apart again: a pattern is written
 * as RLE, wrapped, stripped of its frame and decoded by a small Base64 reader kept here, so the
 * encoder is not tested against itself.
 */
#include <gtest/gtest.h>

#include <string>

#include "formats/formats.h"
#include "platform/terminal/clipboard_sequence.h"

namespace {

using platform::terminal::Base64;
using platform::terminal::ClipboardSequence;

std::string FromBase64(std::string_view text) {
  const std::string digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  unsigned bits = 0;
  int held = 0;
  for (char c : text) {
    if (c == '=') break;
    // Expects only characters of the alphabet, as find has no digit for others. "TQ==" gives 19 <<
    // 6 | 16 = 1232 with 12 bits held; 1232 >> 4 is 77, 'M'.
    bits = bits << 6 | static_cast<unsigned>(digits.find(c));
    held += 6;
    if (held >= 8) {
      held -= 8;
      out += static_cast<char>((bits >> held) & 0xFF);
    }
  }
  return out;
}

TEST(TerminalClipboardTest, Base64PadsTheLastGroup) {
  EXPECT_EQ(Base64(""), "");
  EXPECT_EQ(Base64("M"), "TQ==");
  EXPECT_EQ(Base64("Ma"), "TWE=");
  EXPECT_EQ(Base64("Man"), "TWFu");
  EXPECT_EQ(Base64("\xff\xfe\x01"), "//4B");
}

// The bytes a terminal gets: OSC 52 for the clipboard, whose payload is the RLE as written.
TEST(TerminalClipboardTest, TheSequenceCarriesTheRleWhole) {
  formats::Pattern glider;
  glider.width = 3;
  glider.height = 3;
  for (auto [c, r] : {std::pair{1, 0}, {2, 1}, {0, 2}, {1, 2}, {2, 2}}) {
    formats::MakeLive(glider, c, r);
  }
  std::string rle = formats::WriteRle(glider);
  std::string sequence = ClipboardSequence(rle);
  ASSERT_TRUE(sequence.starts_with("\x1b]52;c;"));
  ASSERT_TRUE(sequence.ends_with("\x07"));
  // The frame is seven bytes in front, ESC ]52;c; and one BEL behind, hence size minus 8.
  std::string payload = FromBase64(sequence.substr(7, sequence.size() - 8));
  EXPECT_EQ(payload, "x = 3, y = 3, rule = B3/S23\nbo$2bo$3o!\n");
}

}  // namespace
