#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/keys.h"
#include "support/program_run.h"
#include "support/screen.h"

namespace {

using namespace test_keys;
using testing_support::AllAttr;
using testing_support::AttrAt;
using testing_support::CharAt;
using testing_support::LayCells;
using testing_support::ProgramRun;
using testing_support::ScreenText;

class RunLoopTest : public ProgramRun {};

std::string Repeat(const char* glyph, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += glyph;
  return s;
}

// A row of `n` glyphs between two edge characters.
std::string Edged(const char* left, const char* glyph, int n, const char* right) {
  std::string s = left;
  s += Repeat(glyph, n);
  return s + right;
}

TEST_F(RunLoopTest, StartUpShowsTheTitleBoxOverTheMainScreen) {
  run_.Start(program::RunKelmar);
  EXPECT_EQ(ScreenText(10, 21, 60), "            THE GAME OF LIFE            ");
  EXPECT_TRUE(AllAttr(10, 21, 60, 0x17));
  EXPECT_EQ(ScreenText(13, 21, 60), "               VERSION 1.0              ");
  EXPECT_TRUE(AllAttr(13, 21, 60, 0x74));
  EXPECT_EQ(ScreenText(8, 19, 62), Edged("╔", "═", 42, "╗"));
  EXPECT_EQ(ScreenText(18, 19, 62), Edged("╚", "═", 42, "╝"));
  EXPECT_TRUE(AllAttr(12, 20, 61, 0x70));
  // Whatever key closes it, extended keys included, the File menu opens next.
  run_.Press(platform::headless::kDown);
  EXPECT_EQ(ScreenText(3, 2, 21), "║ Load file        ║");
  EXPECT_EQ(ScreenText(1, 3, 6), "File");
  EXPECT_TRUE(AllAttr(1, 3, 6, 0x0F));
  EXPECT_EQ(ScreenText(10, 22, 60), Repeat("·", 39));
}

// Pasted text answers nothing: not the box any key closes, not the Quit menu's question. It goes
// whole, so what follows is a key again.
TEST_F(RunLoopTest, APasteClosesNoBoxAndAnswersNoMenu) {
  run_.Start(program::RunKelmar);
  run_.Paste("y\r ");
  EXPECT_EQ(ScreenText(10, 21, 60), "            THE GAME OF LIFE            ");
  run_.Press(kSpace);
  run_.Press(kEsc);  // the File menu that follows the title
  run_.Press("Q");
  const std::string quitMenu = ScreenText(3, 40, 70);
  run_.Paste("y\rY");
  EXPECT_FALSE(run_.Finished());
  EXPECT_EQ(ScreenText(3, 40, 70), quitMenu);
  run_.Press(kEsc);
  EXPECT_FALSE(run_.Finished());
}

// The key that closes the title box does nothing else; a key sent in the same write is typed.
TEST_F(RunLoopTest, AKeySentWithTheOneThatClosesTheTitleBoxIsTyped) {
  run_.Start(program::RunKelmar);
  run_.Press({kSpace, kEsc});  // Space closes the box, Esc the File menu that follows it
  EXPECT_EQ(ScreenText(3, 2, 21), Repeat("·", 20));
  EXPECT_FALSE(core::Run.Running);
}

TEST_F(RunLoopTest, MainScreenAfterTheTitleBox) {
  StartPastTitle();
  EXPECT_EQ(ScreenText(1),
            "  File    Edit    Gen 99999    Life    Colour   Quit   Delay 0   SPACE STOP/GO  ");
  EXPECT_EQ(ScreenText(2), Repeat("░", 80));
  EXPECT_EQ(ScreenText(3), Edged("1", "·", 78, "1"));
  EXPECT_EQ(ScreenText(12), Edged("░", "·", 78, "░"));
  EXPECT_EQ(ScreenText(23), Edged("c", "·", 78, "c"));
  EXPECT_EQ(ScreenText(24), Repeat("░", 80));
  EXPECT_EQ(ScreenText(25),
            " Generation     0   Population     0     SPACEBAR Stop/Start" + std::string(20, ' '));
  EXPECT_TRUE(AllAttr(12, 2, 79, 0x08));  // dead cells dark grey under automatic colour
  EXPECT_TRUE(AllAttr(25, 1, 40, 0x4F));
  EXPECT_EQ(core::Run.Generation, 0);
  EXPECT_FALSE(core::Run.Running);
}

TEST_F(RunLoopTest, EmptyFieldStopsAtOnceWithABlinkingPopulation) {
  StartPastTitle();
  run_.Press(kSpace);
  EXPECT_EQ(core::Run.Generation, 0);
  EXPECT_EQ(ScreenText(25, 1, 16), " Population - 0 ");
  EXPECT_TRUE(AllAttr(25, 15, 16, 0x4F | 0x80));
  EXPECT_EQ(ScreenText(25, 41, 59), " SPACEBAR Continue ");
  EXPECT_TRUE(AllAttr(25, 41, 49, 0x1F));
  EXPECT_TRUE(AllAttr(25, 50, 59, 0x17));
  // Other keys are swallowed; Esc continues to STOP with the status line back.
  run_.Press("xyz5");
  EXPECT_EQ(core::Run.DelayTicks, 0);
  EXPECT_EQ(ScreenText(25, 1, 16), " Population - 0 ");
  run_.Press(kEsc);
  EXPECT_EQ(ScreenText(25, 1, 12), " Generation ");
  EXPECT_EQ(ScreenText(1, 72, 75), "STOP");
}

TEST_F(RunLoopTest, LimitReachedWithAStillLifeAndAgainAtOnceOnTheNextGo) {
  StartPastTitle();
  LayCells({{10, 10}, {11, 10}, {10, 11}, {11, 11}});
  core::Run.MaxGenerations = 5;
  run_.Press(kSpace);
  EXPECT_EQ(core::Run.Generation, 5);
  EXPECT_EQ(ScreenText(25, 1, 35), " Maximum number of generations - 5 ");
  EXPECT_TRUE(AllAttr(25, 34, 35, 0xCF));
  run_.Press(kSpace);  // back to STOP
  EXPECT_FALSE(core::Run.Running);
  EXPECT_EQ(ScreenText(25, 1, 12), " Generation ");
  run_.Press(kSpace);  // GO again: the prompt at once, no step
  EXPECT_EQ(core::Run.Generation, 5);
  EXPECT_EQ(ScreenText(25, 1, 33), " Maximum number of generations - ");
}

TEST_F(RunLoopTest, DyingOnTheLimitStepNamesThePopulation) {
  StartPastTitle();
  LayCells({{30, 10}});
  core::Run.MaxGenerations = 1;
  run_.Press(kSpace);
  EXPECT_EQ(core::Run.Generation, 1);
  EXPECT_EQ(core::Run.StopReason, core::kStopDiedOut);
  EXPECT_EQ(ScreenText(25, 1, 16), " Population - 0 ");
}

TEST_F(RunLoopTest, RunsAtTheChosenSpeedAndAKeyTakesThePlaceOfAStep) {
  StartPastTitle();
  LayCells({{10, 5}, {11, 5}, {12, 5}});  // a blinker runs for ever
  run_.Press("4");
  EXPECT_EQ(ScreenText(1, 62, 62), "4");
  std::uint32_t start = run_.Backend().Ticks();
  run_.Press(kSpace);
  ASSERT_TRUE(core::Run.Running);
  EXPECT_EQ(ScreenText(1, 77, 78), "GO");
  EXPECT_TRUE(AllAttr(1, 77, 78, 0x2F));
  ASSERT_TRUE(run_.RunUntil([] { return core::Run.Generation >= 10; }));
  // Eight ticks before every generation.
  EXPECT_GE(run_.Backend().Ticks() - start, 8u * 10u);
  EXPECT_EQ(core::Run.Population, 3);

  std::int32_t before = core::Run.Generation;
  run_.Press("0");  // handled in place of a step; the run goes on
  ASSERT_TRUE(core::Run.Running);
  EXPECT_EQ(core::Run.DelayTicks, 0);
  ASSERT_TRUE(run_.RunUntil([before] { return core::Run.Generation > before; }));
  run_.Press(kSpace);
  EXPECT_FALSE(core::Run.Running);
  std::int32_t stopped = core::Run.Generation;
  run_.Press("123");
  EXPECT_EQ(core::Run.Generation, stopped);
  EXPECT_EQ(ScreenText(1, 72, 75), "STOP");
}

// Pasted text is never taken as commands: not on the main screen, not at the end-of-run prompt.
// Keys sent together are commands like keys typed one by one.
TEST_F(RunLoopTest, APasteOnTheMainScreenDoesNothingAndAKeyBurstIsTyped) {
  StartPastTitle();
  std::vector<std::string> before = testing_support::ScreenLines(1, 25);
  run_.Paste(" 5q\rfE");
  EXPECT_FALSE(run_.Finished());
  EXPECT_FALSE(core::Run.Running);
  EXPECT_EQ(core::Run.DelayTicks, 0);
  EXPECT_EQ(testing_support::ScreenLines(1, 25), before);  // no menu, no edit mode

  run_.Press(kSpace);  // the empty field stops at once: the prompt
  ASSERT_EQ(ScreenText(25, 1, 16), " Population - 0 ");
  run_.Paste(" q");
  EXPECT_EQ(ScreenText(25, 1, 16), " Population - 0 ");
  EXPECT_EQ(ScreenText(3, 48, 53), "······");  // no Quit menu
  run_.Press(kEsc);

  run_.Press("4Gm250\r");  // speed 4, then the limit dialog, typed and confirmed
  EXPECT_EQ(core::Run.DelayTicks, 8);
  EXPECT_EQ(core::Run.MaxGenerations, 250);
  EXPECT_EQ(ScreenText(1, 23, 27), "  250");
}

TEST_F(RunLoopTest, LowerCaseQQuitsWithTheStartUpDirectoryAndModeBack) {
  std::filesystem::path start = std::filesystem::current_path();
  StartPastTitle();
  std::filesystem::current_path(std::filesystem::temp_directory_path());
  run_.Press("q");
  EXPECT_EQ(ScreenText(3, 48, 67), "║ No               ║");
  run_.Press("y");
  ASSERT_TRUE(run_.Finished());
  EXPECT_EQ(run_.ExitCode(), 0);
  EXPECT_EQ(std::filesystem::current_path(), start);
  EXPECT_TRUE(platform::CursorVisible());
  EXPECT_EQ(ScreenText(1), std::string(80, ' '));
}

TEST_F(RunLoopTest, QAtTheEndOfRunPromptQuits) {
  StartPastTitle();
  run_.Press(kSpace);
  ASSERT_EQ(core::Run.StopReason, core::kStopDiedOut);
  run_.Press("Q");
  run_.Press("n");  // No: back to the prompt
  EXPECT_EQ(ScreenText(25, 1, 16), " Population - 0 ");
  run_.Press("Q");
  run_.Press("Y");
  EXPECT_TRUE(run_.Finished());
}

// Ctrl+C arrives as code 3 in raw mode: Q on the main screen and at the prompt, nothing in menus.
TEST_F(RunLoopTest, CtrlCOpensTheQuitMenuOnTheMainScreenAndAtThePrompt) {
  constexpr const char* kCtrlC = "\x03";
  constexpr const char* kQuitMenuNo = "║ No               ║";
  StartPastTitle();
  run_.Press(kCtrlC);
  EXPECT_EQ(ScreenText(3, 48, 67), kQuitMenuNo);
  run_.Press("n");
  run_.Press("l");
  std::string lifeMenu = ScreenText(4);
  run_.Press(kCtrlC);
  EXPECT_EQ(ScreenText(4), lifeMenu);
  EXPECT_NE(ScreenText(3, 48, 67), kQuitMenuNo);
  run_.Press(kEsc);
  run_.Press(kSpace);
  ASSERT_EQ(core::Run.StopReason, core::kStopDiedOut);
  run_.Press(kCtrlC);
  EXPECT_EQ(ScreenText(3, 48, 67), kQuitMenuNo);
  run_.Press("y");
  ASSERT_TRUE(run_.Finished());
  EXPECT_EQ(run_.ExitCode(), 0);
}

}  // namespace
