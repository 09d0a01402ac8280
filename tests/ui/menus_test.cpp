#include "ui/menus.h"

#include <gtest/gtest.h>

#include "platform/keyboard.h"
#include "program/dispatcher.h"
#include "program/run_loop.h"
#include "support/keys.h"
#include "support/program_run.h"
#include "support/screen.h"
#include "ui/menu_tables.h"

namespace {

using namespace test_keys;
using testing_support::AllAttr;
using testing_support::AttrAt;
using testing_support::AttrText;
using testing_support::LayCells;
using testing_support::ProgramRun;
using testing_support::ScreenText;

class MenuTest : public ProgramRun {};

TEST_F(MenuTest, FileMenuBoxUnderItsTitle) {
  run_.Start(program::RunKelmar);
  run_.Press(" ");  // the title box gives way to the File menu
  EXPECT_EQ(ScreenText(2, 2, 21), "╔══════════════════╗");
  EXPECT_EQ(ScreenText(3, 2, 21), "║ Load file        ║");
  EXPECT_EQ(ScreenText(7, 2, 21), "║ 1 Random life    ║");
  EXPECT_EQ(ScreenText(14, 2, 21), "║ Operating system ║");
  EXPECT_EQ(ScreenText(15, 2, 21), "╚══════════════════╝");
  // The highlighted item bright (0Fh), hot key included; the others inverse (70h), their hot
  // keys red on white (74h).
  const testing_support::AttrLegend legend{{'I', 0x70}, {'h', 0x0F}, {'k', 0x74}};
  EXPECT_EQ(AttrText(3, 2, 21, legend), "IIhhhhhhhhhhhhhhhhII");
  EXPECT_EQ(AttrText(4, 2, 21, legend), "IIkIIIIIIIIIIIIIIIII");
}

TEST_F(MenuTest, DelayMenuShowsItsMarksAndOpensOnTheDigitInForce) {
  StartPastTitle();
  run_.Press("3");  // speed 3 from the main screen
  run_.Press("D");
  EXPECT_EQ(ScreenText(4, 55, 74), "║ 1 «              ║");
  EXPECT_EQ(ScreenText(11, 55, 74), "║ 8 ««««««««       ║");
  EXPECT_EQ(ScreenText(13, 55, 74), "║ S Single step    ║");
  EXPECT_TRUE(AllAttr(6, 57, 72, 0x0F));  // item 4: digit 3
  run_.Press("s");                        // single step on an empty field: the prompt
  EXPECT_EQ(core::Run.Generation, 1);
  EXPECT_EQ(ScreenText(25, 1, 16), " Population - 0 ");
  EXPECT_EQ(ScreenText(1, 62, 62), "3");  // the digit stays as it was
}

TEST_F(MenuTest, HotKeysArrowsAndRememberedItems) {
  StartPastTitle();
  core::Run.Generation = 77;
  run_.Press("g");
  run_.Press(kUp);  // nothing above the first item
  EXPECT_TRUE(AllAttr(3, 20, 35, 0x0F));
  run_.Press({kDown, kDown});  // nothing below the last
  EXPECT_TRUE(AllAttr(4, 20, 35, 0x0F));
  run_.Press("r");  // lower-case hot key chooses at once
  EXPECT_EQ(core::Run.Generation, 0);
  EXPECT_EQ(ui::Menus.MenuCurrentItem[ui::GenMenu], 1);
  EXPECT_EQ(ScreenText(1, 19, 21), "Gen");
  EXPECT_EQ(AttrAt(20, 1), 0x17);  // the bar is back to no highlight
  run_.Press("L");
  run_.Press({kDown, kDown, kDown, kDown, kDown, kDown, kEnter});  // Game rules
  EXPECT_EQ(ScreenText(7, 28, 46), " RULES OF THE GAME ");
  run_.Press("x");  // any key closes the rules; the Life menu opens again on Game rules
  EXPECT_TRUE(AllAttr(9, 33, 48, 0x0F));
  run_.Press(kEsc);
  run_.Press("L");
  EXPECT_TRUE(AllAttr(9, 33, 48, 0x0F));  // Esc kept the remembered item
}

TEST_F(MenuTest, DynamicLabelsAndHighlightAdjustments) {
  StartPastTitle();
  run_.Press("L");
  EXPECT_EQ(ScreenText(3, 33, 48), "Char set DEFAULT");
  EXPECT_EQ(ScreenText(6, 33, 48), "Tutor        OFF");
  EXPECT_EQ(ScreenText(7, 33, 48), "Screen        25");
  EXPECT_EQ(ScreenText(8, 33, 48), "Border      DEAD");
  run_.Press("t");  // Tutor on, the menu opens again
  EXPECT_EQ(ScreenText(6, 33, 48), "Tutor         ON");
  run_.Press("b");
  EXPECT_EQ(ScreenText(8, 33, 48), "Border      WRAP");
  EXPECT_TRUE(core::World.WrapBorder);
  run_.Press(kEsc);
  ui::Menus.MenuCurrentItem[ui::LifeMenu] = 2;
  run_.Press("L");  // with Tutor on, items 1..3 give way to item 4
  EXPECT_TRUE(AllAttr(6, 33, 48, 0x0F));
  run_.Press(kEsc);
  run_.Press("S");
  EXPECT_EQ(ScreenText(3, 62, 77), "Status      STOP");
  run_.Press("s");  // Status flips and the menu stays open
  EXPECT_EQ(ScreenText(3, 62, 77), "Status        GO");
  EXPECT_TRUE(core::Run.Running);
  run_.Press(kEsc);
}

TEST_F(MenuTest, WalkingTheBarWrapsAndOnlyFileEditGenStopTheRun) {
  StartPastTitle();
  LayCells({{10, 5}, {11, 5}, {12, 5}});
  run_.Press("S");
  run_.Press("s");  // GO from the SPACE menu, menu still open
  run_.Press(kRight);
  EXPECT_EQ(ScreenText(1, 3, 6), "File");  // SPACE → File wraps
  EXPECT_FALSE(core::Run.Running);         // opening File stopped the run
  run_.Press(kLeft);
  EXPECT_EQ(ScreenText(1, 66, 70), "SPACE");
  EXPECT_TRUE(AllAttr(1, 66, 70, 0x0F));
  run_.Press("s");
  ASSERT_TRUE(core::Run.Running);
  run_.Press(kLeft);  // Delay, Quit, Colour, Life: none of them stops the run
  run_.Press(kLeft);
  run_.Press(kLeft);
  run_.Press(kLeft);
  EXPECT_EQ(ScreenText(1, 32, 35), "Life");
  EXPECT_TRUE(core::Run.Running);
  run_.Press(kLeft);  // Gen stops it
  EXPECT_FALSE(core::Run.Running);
  run_.Press(kLeft);  // Edit: only the title is highlighted, no box
  EXPECT_TRUE(AllAttr(1, 11, 14, 0x0F));
  EXPECT_EQ(ScreenText(2, 10, 12), "░░░");  // the frame shows: no box opened
  run_.Press(kLeft);
  EXPECT_EQ(ScreenText(2, 2, 21), "╔══════════════════╗");  // File again
  run_.Press(kEsc);
}

TEST_F(MenuTest, ScrollLockDragsTheBoxAndATallBoxIsPulledUpAfterTheSwitchBack) {
  StartPastTitle();
  run_.Press("L");
  run_.Press("s");  // 50 lines on VGA
  ASSERT_EQ(display::Settings.ScreenLines, 50);
  run_.Press(kEsc);
  platform::ToggleScrollLock();  // Ctrl+S in a terminal
  run_.Press("F");
  run_.Press({kPgDn, kEnd, kLeft});
  EXPECT_EQ(ScreenText(36, 60, 79), "╔══════════════════╗");
  EXPECT_EQ(ScreenText(49, 60, 79), "╚══════════════════╝");
  EXPECT_EQ(ui::Menus.MenuColumn[ui::FileMenu], 2);  // remembered only when the menu closes
  EXPECT_EQ(ScreenText(1, 3, 6), "File");            // Left moved the box, not to another menu
  run_.Press(kEsc);
  EXPECT_EQ(ui::Menus.MenuColumn[ui::FileMenu], 60);
  EXPECT_EQ(ui::Menus.MenuTopRow[ui::FileMenu], 36);
  platform::ToggleScrollLock();
  run_.Press("L");
  run_.Press("s");  // back to 25 lines
  run_.Press(kEsc);
  run_.Press("F");
  EXPECT_EQ(ui::Menus.MenuTopRow[ui::FileMenu], 11);
  EXPECT_EQ(ScreenText(24, 60, 79), "╚══════════════════╝");
  run_.Press({kHome, kPgUp, kEnd, kPgDn});  // ignored with Scroll Lock off
  EXPECT_EQ(ScreenText(24, 60, 79), "╚══════════════════╝");
  run_.Press(kEsc);
}

TEST_F(MenuTest, YesInTheQuitMenuAnswersQWithoutRedrawingTheBar) {
  run_.Start([] {
    program::StartUp();
    std::uint8_t key = 'Q';
    program::DispatchCommand(key);
    // Still highlighted: the bar is not redrawn on the way out.
    bool highlighted = display::VideoAttr(49, 1) == display::Settings.BrightAttr;
    return key == 'Q' && highlighted ? 0 : 1;
  });
  run_.Press("y");
  ASSERT_TRUE(run_.Finished());
  EXPECT_EQ(run_.ExitCode(), 0);
}

TEST(MonoAdapterMenu, ColourMenuNamesTheMonochromeAdapter) {
  platform::headless::Harness run({.adapter = platform::Adapter::Mono});
  run.Start(program::RunKelmar);
  run.Press(" ");
  run.Press(kEsc);
  run.Press("C");
  EXPECT_EQ(ScreenText(7, 41, 56), "Monochrome  HERC");
  EXPECT_TRUE(AllAttr(1, 40, 45, 0x70));  // the open title in inverse on the mono set
  run.Press("m");                         // does nothing on a monochrome adapter
  EXPECT_TRUE(display::Screen.MonoMode);
  EXPECT_EQ(ScreenText(7, 41, 56), "Monochrome  HERC");
}

}  // namespace
