// The error box as the user reads it: a message too long for one line is broken at its spaces,
// a word too long for a line is broken where the line ends, and only text beyond the box's last
// line is left out, which its "..." says.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "program/run_loop.h"
#include "support/screen.h"
#include "ui/menus.h"

namespace {

using testing_support::ScreenText;

// The text lines inside the box shown for `message`, "Press ESC" and the frame checked.
std::vector<std::string> BoxLines(const std::string& message) {
  platform::headless::Harness run;
  run.Start([message] {
    program::StartUp();
    ui::ShowErrorBox(message);
    return 0;
  });
  std::vector<std::string> lines;
  int left = 0;
  while (left < 80 && ScreenText(11, left + 1, left + 1) != "╔") ++left;
  ++left;
  int right = left;
  while (right < 80 && ScreenText(11, right, right) != "╗") ++right;
  EXPECT_NE(ScreenText(11).find(" ERROR "), std::string::npos);
  int line = 12;
  for (; line < 25 && ScreenText(line, left + 2, left + 10) != "Press ESC"; ++line) {
    std::string text = ScreenText(line, left + 2, right - 2);
    text.erase(text.find_last_not_of(' ') + 1);
    lines.push_back(text);
  }
  EXPECT_EQ(ScreenText(line + 1, left, left), "╚") << "the frame closes under the prompt";
  run.Press(platform::headless::kEsc);
  EXPECT_TRUE(run.Finished());
  return lines;
}

TEST(ErrorBox, LongMessagesBreakAtSpacesAndOnlyWhatCannotFitIsLeftOut) {
  std::string longWord = "'" + std::string(100, 'x') + "'";
  std::string words;
  for (int i = 0; i < 200; ++i) words += "abcd ";
  std::string fifteen = words.substr(0, 74);  // what a line holds of them
  struct Case {
    std::string message;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"Cannot save OLD.LIF - disc full", {"Cannot save OLD.LIF - disc full"}},
      {"Cannot paste - the pattern is 1000000 x 1000000 cells, larger than the 78 x 21 field",
       {"Cannot paste - the pattern is 1000000 x 1000000 cells, larger than the 78 x", "21 field"}},
      {"Cannot paste - unknown header item " + longWord + " here",
       {"Cannot paste - unknown header item", longWord.substr(0, 76),
        longWord.substr(76) + " here"}},
      {words,
       {fifteen, fifteen, fifteen, fifteen, fifteen, fifteen, fifteen,
        fifteen.substr(0, 73) + "..."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_EQ(BoxLines(c.message), c.lines);
  }
}

}  // namespace
