// The pickers under the mouse: a click on a colour's name or on a character chooses it; clicks
// elsewhere, releases and the wheel choose nothing.
#include <gtest/gtest.h>

#include "appearance/appearance.h"
#include "display/screen.h"
#include "platform/headless/headless.h"
#include "program/run_loop.h"
#include "support/keys.h"

namespace {

using platform::MouseAction;
using platform::headless::Harness;
using platform::headless::Mouse;
using namespace test_keys;

TEST(PickerMouseTest, AClickOnAColourNameChoosesItAndNothingElseDoes) {
  Harness run;
  std::uint8_t key = 0;
  run.Start([&key] {
    program::StartUp();
    appearance::PickCellColour('L', key);
    return 0;
  });
  run.Click(2, 1);   // black is listed, never chosen
  run.Click(40, 5);  // right of the names
  run.Press(Mouse(MouseAction::Release, 2, 5));
  run.Press(Mouse(MouseAction::WheelDown, 2, 5, platform::MouseButton::None));
  run.Press(Mouse(MouseAction::Press, 2, 5, platform::MouseButton::Right));
  ASSERT_FALSE(run.Finished());
  run.Click(2, 5);  // entry 4, on line 5
  ASSERT_TRUE(run.Finished());
  EXPECT_EQ(key, platform::kEnterKey);
  EXPECT_EQ(display::Settings.LiveAttr, 0x04);
}

TEST(PickerMouseTest, AClickOnACharacterChoosesItAndTheGapsChooseNothing) {
  Harness run;
  std::uint8_t code = 'A';
  bool chosen = false;
  run.Start([&code, &chosen] {
    program::StartUp();
    appearance::ShowCharTable();
    chosen = appearance::PickCellChar(code);
    return 0;
  });
  run.Click(3, 2);    // between two codes
  run.Click(2, 3);    // the marks' line
  run.Click(80, 14);  // past the last code, 255 at (32, 14)
  run.Click(2, 1);
  ASSERT_FALSE(run.Finished());
  run.Click(2 + 2 * 3, 2 + 2 * 2);  // code 83
  ASSERT_TRUE(run.Finished());
  EXPECT_TRUE(chosen);
  EXPECT_EQ(code, 83);
}

}  // namespace
