// The file list and the directory dialog under the mouse.
#include <gtest/gtest.h>

#include "files/file_desk.h"
#include "files/files.h"
#include "platform/headless/headless.h"
#include "support/keys.h"
#include "support/screen.h"

namespace {

using files_tests::Type;
using namespace test_keys;
using testing_support::ScreenText;

// A click highlights a name, a second click on it chooses it (here for Delete, whose question
// names it); a click on a blank slot or between the columns does nothing.
TEST(FileMouseTest, AClickHighlightsANameAndASecondClickChoosesIt) {
  files_tests::TempDirectory dir;
  for (const char* name : {"ONE.LIF", "TWO.LIF", "THREE.LIF"}) files_tests::WriteBytes(name, {});
  platform::headless::Harness run;
  run.Start(files_tests::FileDesk());
  run.Press("D");
  const std::string second = files::Files.FileTable[1];
  const std::uint8_t selAttr = testing_support::AttrAt(1, 1);
  run.Click(5, 2);
  EXPECT_EQ(testing_support::AttrAt(1, 2), selAttr);
  EXPECT_NE(testing_support::AttrAt(1, 1), selAttr);
  run.Click(5, 9);   // a blank slot
  run.Click(18, 1);  // between the columns
  run.Click(30, 2);  // the second column: blank
  EXPECT_EQ(testing_support::AttrAt(1, 2), selAttr);
  EXPECT_EQ(ScreenText(24).find("Delete"), std::string::npos);
  run.Click(12, 2);  // the slot's last cell
  EXPECT_NE(ScreenText(24).find("Delete " + second + ".LIF (Y/N) ?"), std::string::npos);
  run.Press("N");
  EXPECT_EQ(files::Files.PickRow, 2);
}

// A report is no key: the first letter typed after one still replaces the path shown.
TEST(FileMouseTest, AMouseReportIsNoKeyInTheDirectoryDialog) {
  files_tests::TempDirectory dir;
  platform::headless::Harness run;
  run.Start(files_tests::FileDesk());
  run.Press("c");
  run.Click(40, 3);
  run.Wheel(true, 40, 3);
  Type(run, "sub");
  std::string shown = ScreenText(3, 31, 77);
  EXPECT_EQ(shown.substr(0, shown.find_last_not_of(' ') + 1), "SUB");
}

}  // namespace
