#include "viewer/viewer.h"

#include <gtest/gtest.h>

#include "platform/headless/headless.h"
#include "support/keys.h"
#include "support/screen.h"

namespace {

using namespace test_keys;
using testing_support::AllAttr;
using testing_support::ScreenText;

std::string Trimmed(std::string text) {
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

std::string Shown(int line) {
  return Trimmed(ScreenText(line, 4, 77));
}

// The document line `index` as the page shows it.
std::string Expected(std::size_t index) {
  std::string text(viewer::Document()[index]);
  return text.starts_with('#') ? text.substr(1) : text;
}

TEST(DocumentViewerTest, ScrollsThroughTheDocumentAndEscEndsIt) {
  platform::headless::Harness run;
  run.Start(viewer::RunViewer);
  std::size_t total = viewer::Document().size();
  EXPECT_EQ(Trimmed(ScreenText(1)),
            " KELMAR - The Game of Life" + std::string(36, ' ') + "About LIFE...");
  EXPECT_EQ(Shown(3), "KELMAR - THE GAME OF LIFE");
  EXPECT_TRUE(AllAttr(3, 4, 28, 0x74));  // a heading
  EXPECT_TRUE(AllAttr(5, 2, 79, 0x70));
  EXPECT_EQ(ScreenText(2, 1, 1), "╔");
  EXPECT_NE(ScreenText(25).find("Lines 1-21 of " + std::to_string(total)), std::string::npos);

  run.Press(kDown);
  EXPECT_EQ(Shown(3), Expected(1));
  run.Press(kPgDn);
  EXPECT_EQ(Shown(3), Expected(22));
  run.Press(kPgUp);
  run.Press(kUp);
  run.Press(kUp);  // not above the first line
  EXPECT_EQ(Shown(3), Expected(0));
  run.Press(kEnd);
  EXPECT_EQ(Shown(23), Expected(total - 1));
  run.Press(kPgDn);  // not below the last page
  EXPECT_EQ(Shown(23), Expected(total - 1));
  run.Press("x");
  run.Press(kHome);
  EXPECT_EQ(Shown(3), Expected(0));
  run.Press(kEsc);
  EXPECT_TRUE(run.Finished());
  EXPECT_EQ(run.ExitCode(), 0);
}

// The document as one text, lines joined by spaces so that a sentence reads across them.
std::string WholeDocument() {
  std::string all;
  for (std::string_view line : viewer::Document()) all += std::string(line) + " ";
  return all;
}

// Every key and menu of the program is named on the page.
TEST(DocumentViewerTest, TheDocumentCoversTheKeysMenusAndFiles) {
  std::string all = WholeDocument();
  for (const char* topic :
       {"THE RULES", "HISTORY", "THE FILE MENU", "THE GEN MENU", "THE LIFE MENU", "THE COLOUR MENU",
        "QUIT, DELAY AND SPACE", "EDIT MODE", "PATTERN FILES", "Ctrl+S", "Ctrl+L", "Alt+Z", "F7",
        "F8", ".LIF", "COMSPEC"}) {
    EXPECT_NE(all.find(topic), std::string::npos) << topic;
  }
}

// At the end-of-run prompt Space does not go on running: like Esc, it leaves the field at STOP.
TEST(DocumentViewerTest, TheEndOfRunPromptReadsAsTheProgramAnswersIt) {
  std::string all = WholeDocument();
  EXPECT_NE(all.find("Space or Esc returns to STOP, Q opens the Quit menu."), std::string::npos);
  EXPECT_EQ(all.find("Space goes on"), std::string::npos);
}

}  // namespace
