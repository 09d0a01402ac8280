/*
 * Drives the generation-limit prompt with simulated keys and checks the screen text,
 * core::Run.MaxGenerations and the beeps the backend records. Each test first gets past the title,
 * because OpenDialog types its menu keys at the main screen. Tests that need a certain generation
 * or limit set core::Run before opening the dialog, so that it starts from those values.
 */
#include <gtest/gtest.h>

#include "support/keys.h"
#include "support/program_run.h"
#include "support/screen.h"

namespace {

using namespace test_keys;
using testing_support::AllAttr;
using testing_support::ProgramRun;
using testing_support::ScreenText;

class LimitDialogTest : public ProgramRun {
 protected:
  void OpenDialog() {
    run_.Press("G");
    run_.Press("m");
  }
  // Six columns for at most five digits, so expected values are padded with blanks to six
  // characters.
  std::string Field() { return ScreenText(3, 52, 57); }
  std::vector<std::uint16_t>& Beeps() { return run_.Backend().beeps; }
};

TEST_F(LimitDialogTest, BoxPromptAndEnterKeepingTheLimit) {
  StartPastTitle();
  OpenDialog();
  EXPECT_EQ(ScreenText(2, 18, 58), "╔═══════════════════════════════════════╗");
  EXPECT_EQ(ScreenText(3, 20, 51), "MAXIMUM NUMBER OF GENERATIONS - ");
  EXPECT_EQ(Field(), "99999 ");
  EXPECT_TRUE(AllAttr(3, 19, 57, 0x70));
  EXPECT_TRUE(platform::CursorVisible());
  run_.Press(kEnter);
  EXPECT_EQ(core::Run.MaxGenerations, 99999);
  EXPECT_FALSE(platform::CursorVisible());
  EXPECT_EQ(ScreenText(3, 20, 22), "···");  // the field is back under the box
}

TEST_F(LimitDialogTest, TypingReplacesThenAppendsAndASixthDigitIsDropped) {
  StartPastTitle();
  OpenDialog();
  run_.Press("12");
  EXPECT_EQ(Field(), "12    ");
  run_.Press(kBackspace);
  // Backspace left "1"; 3456 makes it 13456, x is ignored and 7 would be the sixth digit.
  run_.Press("3456x7");
  EXPECT_EQ(Field(), "13456 ");
  EXPECT_TRUE(Beeps().empty());
  run_.Press(kEnter);
  EXPECT_EQ(core::Run.MaxGenerations, 13456);
  EXPECT_EQ(ScreenText(1, 23, 27), "13456");
}

// A pasted number fills the field up to its line end and confirms nothing; a real Enter does.
TEST_F(LimitDialogTest, APasteFillsTheFieldAndOnlyARealEnterConfirms) {
  StartPastTitle();
  OpenDialog();
  run_.Paste("250\r9\r");
  EXPECT_EQ(Field(), "250   ");
  EXPECT_EQ(core::Run.MaxGenerations, 99999);
  run_.Press(kEnter);
  EXPECT_EQ(core::Run.MaxGenerations, 250);
}

TEST_F(LimitDialogTest, RefusalBeepsShowsTheOldValueAndTheNextDigitReplacesIt) {
  StartPastTitle();
  core::Run.Generation = 40;
  core::Run.MaxGenerations = 500;
  OpenDialog();
  // A new limit must lie above the current generation: with 40 reached, 40 itself is refused and
  // 41 is the lowest accepted.
  for (const char* refused : {"40", "0", "7"}) {
    run_.Press(refused);
    run_.Press(kEnter);
    EXPECT_EQ(Beeps().back(), 100) << refused;
    EXPECT_EQ(Field(), "500   ") << refused;
    EXPECT_EQ(core::Run.MaxGenerations, 500) << refused;
  }
  run_.Press({kBackspace, kBackspace, kBackspace, kEnter});  // empty counts as 0
  EXPECT_EQ(Field(), "500   ");
  run_.Press("41");
  run_.Press(kEnter);
  EXPECT_EQ(core::Run.MaxGenerations, 41);
}

TEST_F(LimitDialogTest, EscAfterARefusalKeepsTheLimitAndOnlyEscLeavesAtTheTop) {
  StartPastTitle();
  // No five-digit number exceeds 99999, so Enter is refused both on the untouched value and on the
  // same number retyped.
  core::Run.Generation = 99999;
  core::Run.MaxGenerations = 99999;
  OpenDialog();
  run_.Press(kEnter);
  run_.Press("99999");
  run_.Press(kEnter);
  EXPECT_EQ(Beeps().size(), 2u);
  EXPECT_EQ(ScreenText(3, 20, 51), "MAXIMUM NUMBER OF GENERATIONS - ");
  run_.Press(kEsc);
  EXPECT_EQ(core::Run.MaxGenerations, 99999);
  EXPECT_EQ(ScreenText(3, 20, 22), "···");
}

}  // namespace
