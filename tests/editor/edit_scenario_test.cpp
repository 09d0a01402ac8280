#include <gtest/gtest.h>

#include "support/keys.h"
#include "support/program_run.h"
#include "support/screen.h"

namespace {

using namespace test_keys;
using testing_support::ProgramRun;
using testing_support::ScreenText;

class EditScenarioTest : public ProgramRun {};

TEST_F(EditScenarioTest, EOnTheMainScreenEditsUntilEsc) {
  StartPastTitle();
  run_.Press("E");
  EXPECT_EQ(ScreenText(25, 41, 53), " ALT-E Help  ");
  EXPECT_EQ(ScreenText(25, 74, 79), " 39,11");
  run_.Press(kIns);
  run_.Press(kRight);
  run_.Press(kIns);
  run_.Press("q");  // a letter is nothing in edit mode, Quit least of all
  EXPECT_FALSE(run_.Finished());
  EXPECT_EQ(ScreenText(25, 32, 36), "    2");
  EXPECT_EQ(ScreenText(25, 74, 79), " 40,11");
  run_.Press(kEsc);
  EXPECT_EQ(ScreenText(25, 41, 60), " SPACEBAR Stop/Start");
  EXPECT_EQ(ScreenText(13, 40, 41), "██");  // the cursor is gone, the cells stay
  EXPECT_EQ(core::Run.Population, 2);
  EXPECT_EQ(core::Run.Generation, 0);
}

}  // namespace
