#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/video.h"
#include "program/program.h"
#include "support/keys.h"
#include "support/program_run.h"
#include "support/screen.h"

namespace {

using namespace test_keys;
using testing_support::ProgramRun;
using testing_support::ScreenText;

using Page = std::vector<std::uint8_t>;
constexpr int kSpeedColumn = 62;

// The page below the menu bar, and the menu bar without its speed field: what a warped run and
// a stepped run must show alike.
Page ShownPage() {
  const std::uint8_t* vram = platform::VideoMemory();
  Page page(vram, vram + platform::CellOffset(1, 26));
  page[platform::CellOffset(kSpeedColumn, 1)] = '?';
  return page;
}

// The generation the status line shows, or -1 when it shows something else (the prompt).
int ShownGeneration() {
  if (ScreenText(25, 1, 12) != " Generation ") return -1;
  return std::stoi(ScreenText(25, 13, 17));
}

struct Look {
  const char* name;
  const char* settings;  // keys typed on the main screen before the field is laid
};

// Random life, with the limit at `limit`, in the look that `settings` chooses.
void LayRandomField(platform::headless::Harness& run, const Look& look, int limit) {
  run.Press(look.settings);
  run.Press("F1");
  core::Run.MaxGenerations = limit;
}

// The main screen, past the title box and the File menu.
void StartPastTitle(platform::headless::Harness& run) {
  run.Start(program::RunKelmar);
  run.Press(" ");
  run.Press(kEsc);
}

class WarpTest : public ProgramRun {};

// Whatever warp shows, a generation-by-generation run showed at that generation: cells,
// characters, colours, tutor marks and the population's brightness; and both end alike.
TEST(WarpLook, ShowsWhatSteppingShowsAndEndsAlike) {
  const Look looks[] = {
      {"dead border, automatic colour", ""},
      {"wrap border", "LB\x1b"},
      {"tutor, fixed colours",
       "LT\x1b"
       "CA\x1b"},
  };
  constexpr int kLimit = 1500;
  for (const Look& look : looks) {
    SCOPED_TRACE(look.name);
    std::map<int, Page> stepped;
    Page steppedEnd;
    {
      platform::headless::Harness run;
      StartPastTitle(run);
      LayRandomField(run, look, kLimit);
      run.Arrive(kSpace);
      run.RunUntil([&] {
        int shown = ShownGeneration();
        if (shown >= 0 && core::Run.Running) stepped.emplace(shown, ShownPage());
        return core::Run.StopReason != core::kStopNone;
      });
      steppedEnd = ShownPage();
      EXPECT_EQ(run.Backend().frames, kLimit) << "speed 0 presents every generation";
    }
    platform::headless::Harness run;
    StartPastTitle(run);
    LayRandomField(run, look, kLimit);
    run.Arrive({KeyEvent{'W'}, kSpace});
    int compared = 0, mismatched = 0;
    run.RunUntil([&] {
      int shown = ShownGeneration();
      if (shown > 0 && core::Run.Running) {
        ++compared;
        if (stepped.count(shown) == 0 || stepped[shown] != ShownPage()) ++mismatched;
      }
      return core::Run.StopReason != core::kStopNone;
    });
    EXPECT_EQ(mismatched, 0) << "of " << compared << " looks";
    EXPECT_GT(compared, 0);
    EXPECT_EQ(core::Run.Generation, kLimit);
    EXPECT_EQ(ShownPage(), steppedEnd);
    EXPECT_EQ(ScreenText(1, kSpeedColumn, kSpeedColumn), "W");
    EXPECT_GT(program::Program.WarpChunk, 1) << "generations ran undrawn between frames";
  }
}

TEST_F(WarpTest, KeysDuringWarp) {
  StartPastTitle();
  run_.Press(
      "LB\x1b"
      "F1");
  run_.Press("W ");
  auto generationAbove = [](int n) { return [n] { return core::Run.Generation > n; }; };
  ASSERT_TRUE(run_.RunUntil(generationAbove(200)));
  EXPECT_TRUE(core::Run.Warp);
  EXPECT_EQ(ScreenText(1, kSpeedColumn, kSpeedColumn), "W");

  // A menu that does not stop the run leaves warp running once it closes.
  run_.Press("L");
  EXPECT_EQ(ScreenText(1, 32, 35), "Life");
  int before = core::Run.Generation;
  run_.Press(kEsc);
  ASSERT_TRUE(run_.RunUntil(generationAbove(before + 100)));
  EXPECT_TRUE(core::Run.Running);

  // Space stops, on the generation the screen shows.
  run_.Press(" ");
  EXPECT_FALSE(core::Run.Running);
  EXPECT_EQ(ShownGeneration(), core::Run.Generation);

  // Single step steps one generation and keeps warp.
  before = core::Run.Generation;
  run_.Press("DS");
  EXPECT_EQ(core::Run.Generation, before + 1);
  run_.Press(kEsc);
  EXPECT_TRUE(core::Run.Warp);

  // A digit, typed or chosen in the Delay menu, leaves warp; F11 (scan code 57h) is no W.
  run_.Press("3");
  EXPECT_FALSE(core::Run.Warp);
  EXPECT_EQ(ScreenText(1, kSpeedColumn, kSpeedColumn), "3");
  run_.Press(platform::headless::Extended(0x57));
  EXPECT_FALSE(core::Run.Warp);
  run_.Press("W");
  EXPECT_EQ(ScreenText(1, kSpeedColumn, kSpeedColumn), "W");
  run_.Press("D5");
  EXPECT_FALSE(core::Run.Warp);
  EXPECT_EQ(core::Run.DelayTicks, 10);
  EXPECT_EQ(ScreenText(1, kSpeedColumn, kSpeedColumn), "5");

  // A pasted W is no command.
  run_.Paste("W");
  EXPECT_FALSE(core::Run.Warp);
}

}  // namespace
