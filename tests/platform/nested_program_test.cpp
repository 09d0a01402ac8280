// A program run nested in another, as the browser page runs its document viewer: it resets the
// machine for itself, and the caller gets its machine back as a child program in a process of its
// own would leave it.
#include <gtest/gtest.h>

#include <vector>

#include "platform/console.h"
#include "platform/headless/headless.h"
#include "platform/keyboard.h"
#include "platform/machine/machine.h"
#include "platform/video.h"

namespace {

// What the machine looked like to a program at one moment.
struct Look {
  std::vector<std::uint8_t> page;
  int lines = 0, column = 0, line = 0;
  std::uint8_t attr = 0, shift = 0;
  bool cursorShown = false;
  bool operator==(const Look&) const = default;
};

Look LookNow() {
  const std::uint8_t* page = platform::VideoMemory();
  return {{page, page + platform::kPageBytes},
          platform::PageLines(),
          platform::CursorScreenColumn(),
          platform::CursorScreenLine(),
          platform::TextAttr(),
          platform::ShiftFlags(),
          platform::CursorVisible()};
}

Look nestedSaw;  // the machine as the nested program had it once reset

// A program of its own: resets the machine, hides the cursor, turns Scroll Lock on, reads a key
// and leaves one unread.
int Nested() {
  platform::ResetMachine();
  platform::SetCursorShape(0x20, 0);
  platform::Write("NESTED");
  platform::ToggleScrollLock();
  nestedSaw = LookNow();
  platform::ReadWholeKey();
  platform::PushKey({.code = 'n'});
  return 7;
}

TEST(NestedProgram, TheCallersFiftyLinePageConsoleAndKeyboardComeBack) {
  platform::headless::Harness run;  // VGA: the 8 x 8 font gives 50 lines
  Look before, after, windowCorner;
  int code = -1;
  platform::Key typedAhead{};
  bool moreKeys = true;
  run.Start([&] {
    platform::SetTextMode(platform::kColourTextMode, true);
    platform::Window(5, 10, 60, 45);
    platform::GotoXY(3, 4);
    platform::SetTextAttr(0x1E);
    platform::Write("KEPT");
    platform::SetCursorShape(0, 7);  // a block
    platform::PushKey({.code = 'a'});
    before = LookNow();
    code = platform::RunNestedProgram(Nested);
    after = LookNow();
    platform::GotoXY(1, 1);
    windowCorner = LookNow();
    typedAhead = platform::ReadWholeKey();
    moreKeys = platform::KeyPressed();
    return 0;
  });
  // The nested program has a fresh 25-line machine of its own, its screen is presented.
  EXPECT_EQ(nestedSaw.lines, 25);
  EXPECT_FALSE(nestedSaw.cursorShown);
  EXPECT_EQ(nestedSaw.shift & platform::kScrollLock, platform::kScrollLock);
  EXPECT_FALSE(run.Finished());
  run.Press("x");

  ASSERT_TRUE(run.Finished());
  EXPECT_EQ(code, 7);
  EXPECT_EQ(before.lines, 50);
  EXPECT_TRUE(after == before) << "lines " << after.lines << ", cursor " << after.column << ","
                               << after.line << ", attr " << int(after.attr) << ", shift "
                               << int(after.shift) << ", shown " << after.cursorShown;
  EXPECT_EQ(windowCorner.column, 5);  // the console window too
  EXPECT_EQ(windowCorner.line, 10);
  EXPECT_EQ(typedAhead.code, 'a');  // the caller's key waited; the nested program's went with it
  EXPECT_FALSE(moreKeys);
}

}  // namespace
