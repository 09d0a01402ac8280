// The window's title: outside text escaped and cut before the backend sees it, and the bytes a
// terminal that takes titles is sent.
#include "platform/window_title.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/headless/headless.h"
#include "platform/terminal/title_sequence.h"

namespace {

using platform::terminal::Charset;
using platform::terminal::TitleOn;

TEST(WindowTitle, ANameIsEscapedAndCutBetweenCharacters) {
  platform::headless::Harness run;
  platform::SetWindowTitle("Gun\x1b]0;evil\x07\x9b");
  std::string longName;
  for (int i = 0; i < 100; ++i) longName += "é";  // 200 bytes, 2 to a character
  platform::SetWindowTitle(longName);
  const std::vector<std::string>& titles = run.Backend().titles;
  ASSERT_EQ(titles.size(), 2u);
  EXPECT_EQ(titles[0], "Gun\\x1B]0;evil\\x07\\x9B");
  EXPECT_EQ(titles[1].size(), 120u);
  EXPECT_EQ(titles[1], longName.substr(0, 120));
}

TEST(WindowTitle, TheTitleIsSavedAndShownInTheTerminalsOwnSet) {
  struct Case {
    const char* title;
    Charset set;
    std::string bytes;
  } const cases[] = {
      {"Acorn", Charset::Utf8, "\x1b[22;0t\x1b]2;Acorn\x07"},
      {"Café ½ → ∞", Charset::Utf8, "\x1b[22;0t\x1b]2;Café ½ → ∞\x07"},
      {"Café ½ → ∞", Charset::Latin1, "\x1b[22;0t\x1b]2;Caf\xe9 \xbd ? ?\x07"},
      {"Café ½ → ∞", Charset::Ascii, "\x1b[22;0t\x1b]2;Caf? ? ? ?\x07"},
      {"", Charset::Utf8, "\x1b[22;0t\x1b]2;\x07"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    EXPECT_EQ(TitleOn(c.title, c.set), c.bytes);
  }
}

}  // namespace
