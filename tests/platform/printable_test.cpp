// Text from outside on its way to the terminal: what prints passes, every other byte is \xNN.
#include "platform/printable.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

// Each row pairs raw text with the exact string Printable must return, so it checks which bytes
// are escaped and also the form of the escape, two upper-case hex digits.
TEST(Printable, HostileBytesAreShownAndCharactersPass) {
  struct Case {
    const char* what;
    // A std::string so that a row can hold a NUL: built with length 3, "a\0b" keeps all its bytes,
    // where a bare literal would end at the a.
    std::string text, shown;
  };
  // Some literals are split because a hex escape takes every hex digit that follows: "\x9b2J" in
  // one piece would read 9b2 as one number. The rows sit on both sides of each border: C2 80 is
  // escaped and C2 A0 passes, F4 90 80 80 is escaped and F4 8F BF BD passes.
  const Case cases[] = {
      {"plain text", "plain text", "plain text"},
      {"OSC 52 clipboard write", "\x1b]52;c;cm0gLXJmIH4K\a.rle",
       "\\x1B]52;c;cm0gLXJmIH4K\\x07.rle"},
      {"OSC 2 retitle", "\x1b]2;title\a", "\\x1B]2;title\\x07"},
      {"CSI sequence", "\x1b[2J\x1b[31mred", "\\x1B[2J\\x1B[31mred"},
      {"tab, newline, CR, DEL", "a\tb\nc\rd\x7f", "a\\x09b\\x0Ac\\x0Dd\\x7F"},
      {"C1 CSI as a raw byte",
       "a\x9b"
       "2J",
       "a\\x9B2J"},
      {"C1 CSI as UTF-8",
       "a\xc2\x9b"
       "2J",
       "a\\xC2\\x9B2J"},
      {"C1 NEL and the first C1 as UTF-8", "\xc2\x85\xc2\x80", "\\xC2\\x85\\xC2\\x80"},
      {"overlong CSI, three bytes", "\xe0\x80\x9b", "\\xE0\\x80\\x9B"},
      {"overlong CSI, two bytes", "\xc0\x9b\xc1\xbf", "\\xC0\\x9B\\xC1\\xBF"},
      {"overlong ESC, four bytes", "\xf0\x80\x80\x9b", "\\xF0\\x80\\x80\\x9B"},
      {"lone continuation bytes", "\x80x\xbf", "\\x80x\\xBF"},
      {"a character cut short at the end", "ok\xe2\x96", "ok\\xE2\\x96"},
      {"a character cut short by ESC", "\xe2\x1b[m", "\\xE2\\x1B[m"},
      {"surrogates", "\xed\xa0\x80\xed\xbf\xbf", "\\xED\\xA0\\x80\\xED\\xBF\\xBF"},
      {"beyond U+10FFFF", "\xf4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
      {"bytes that never start a character", "\xf5\xff\xfe", "\\xF5\\xFF\\xFE"},
      {"bidirectional override", "a\xe2\x80\xaeZ", "a\\xE2\\x80\\xAEZ"},
      {"line separator",
       "a\xe2\x80\xa8"
       "b",
       "a\\xE2\\x80\\xA8b"},
      {"accents, blocks, the last plane", "caf\xc3\xa9 \xe2\x96\x88 \xf4\x8f\xbf\xbd \xc2\xa0",
       "caf\xc3\xa9 \xe2\x96\x88 \xf4\x8f\xbf\xbd \xc2\xa0"},
      {"the first of each length", "\xc2\xa1\xe0\xa0\x80\xf0\x90\x80\x80",
       "\xc2\xa1\xe0\xa0\x80\xf0\x90\x80\x80"},
      {"a NUL inside", std::string("a\0b", 3), "a\\x00b"},
      {"escapes are shown as they are", "\\x1B", "\\x1B"},
  };
  for (const Case& c : cases) {
    // The row's name goes into the failure message, since all rows share this one check.
    EXPECT_EQ(Printable(c.text), c.shown) << c.what;
  }
}

}  // namespace
}  // namespace platform
