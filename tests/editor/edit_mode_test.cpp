#include <gtest/gtest.h>

#include <vector>

#include "editor/edit_run.h"
#include "platform/backend.h"
#include "platform/video.h"
#include "support/keys.h"

namespace editor_tests {
namespace {

using namespace test_keys;
using testing_support::AttrAt;
using testing_support::CharAt;
using testing_support::ScreenText;

class EditModeTest : public EditRun {};

TEST_F(EditModeTest, EntersAtTheMiddleOfEachHeight) {
  struct Case {
    int rows, row;
  };
  for (Case c : {Case{21, 11}, Case{39, 20}, Case{46, 23}}) {
    platform::headless::Harness run;
    run.Start(EditProgram([rows = c.rows] { UseRows(rows); }));
    EXPECT_EQ(CursorSeen(), Expected(39, c.row)) << c.rows << " rows";
    run.Press(kEsc);
    EXPECT_TRUE(run.Finished());
  }
}

TEST_F(EditModeTest, MovesBeepAtTheEdgesAndShiftMovesStaySilent) {
  struct Case {
    const char* name;
    std::vector<KeyEvent> keys;
    int column, row;
    std::size_t beeps;
  };
  const KeyEvent sLeft = Shifted(kLeft), sRight = Shifted(kRight), sUp = Shifted(kUp),
                 sDown = Shifted(kDown);
  const Case cases[] = {
      {"one step each way", {kLeft, kUp, kRight, kRight, kDown, kDown}, 40, 12, 0},
      {"five steps each way", {sLeft, sUp}, 34, 6, 0},
      {"five steps right and down", {sRight, sDown}, 44, 16, 0},
      {"left at column 1", {kHome, kLeft}, 1, 11, 1},
      {"right at column 78", {kEnd, kRight}, 78, 11, 1},
      {"up at row 1", {kPgUp, kUp}, 39, 1, 1},
      {"down at the last row", {kPgDn, kDown}, 39, 21, 1},
      {"shift left at column 5", {kHome, kRight, kRight, kRight, kRight, sLeft}, 5, 11, 0},
      {"shift left at column 6", {kHome, kRight, kRight, kRight, kRight, kRight, sLeft}, 1, 11, 0},
      {"shift right at column 74", {kEnd, kLeft, kLeft, kLeft, kLeft, sRight}, 74, 11, 0},
      {"shift right at column 73", {kEnd, kLeft, kLeft, kLeft, kLeft, kLeft, sRight}, 78, 11, 0},
      {"shift up at row 5", {kPgUp, kDown, kDown, kDown, kDown, sUp}, 39, 5, 0},
      {"shift down at row 17", {kPgDn, kUp, kUp, kUp, kUp, sDown}, 39, 17, 0},
      {"shift down at row 16", {kPgDn, kUp, kUp, kUp, kUp, kUp, sDown}, 39, 21, 0},
      {"jumps again where they are",
       {kHome, kHome, kEnd, kEnd, kPgUp, kPgUp, kPgDn, kPgDn},
       78,
       21,
       0},
  };
  for (const Case& c : cases) {
    platform::headless::Harness run;
    run.Start(EditProgram());
    for (const KeyEvent& key : c.keys) run.Press(key);
    EXPECT_EQ(CursorSeen(), Expected(c.column, c.row)) << c.name;
    EXPECT_EQ(run.Backend().beeps, std::vector<std::uint16_t>(c.beeps, 100)) << c.name;
    // The cells the cursor passed over show what they showed before.
    EXPECT_EQ(CharAt(40 + 1, 11 + 2), c.column == 40 && c.row == 11 ? 0x02 : 0xFA) << c.name;
  }
}

TEST_F(EditModeTest, LettersAndDigitsDoNothingAtAll) {
  Start([] { LayCells({{39, 11}}); });
  // A mark on the status line shows whether anything was redrawn.
  display::VideoChar(76, 25) = '#';
  core::Plane before = core::World.CellGrid;
  Press("aZ5 x");
  EXPECT_EQ(CharAt(76, 25), '#');
  EXPECT_EQ(core::World.CellGrid, before);
  EXPECT_FALSE(run_.Finished());
  Press(kHome);
  EXPECT_EQ(CursorSeen(), Expected(1, 11));
}

// Keys sent together are all carried out; keys that came while a command ran are not; pasted
// text is no command (a pasted line end is no Enter, so no Ins): text that is no pattern is
// refused in a box that Esc closes.
TEST_F(EditModeTest, ABurstIsCarriedOutWholeTypeAheadIsDroppedAndAPasteIsNoCommand) {
  Start();
  run_.Press({kRight, kRight, kRight, kRight, kRight, kRight, kRight, kRight, kRight, kRight});
  EXPECT_EQ(CursorSeen(), Expected(49, 11));
  run_.Arrive(kLeft);
  run_.Press({kLeft, kLeft, kLeft});  // arrived while the first Left was carried out
  EXPECT_EQ(CursorSeen(), Expected(48, 11));
  run_.Paste("a\r\r");
  EXPECT_EQ(core::Run.Population, 0);
  EXPECT_NE(ScreenText(13).find("Press ESC"), std::string::npos);
  Press(kEsc);
  EXPECT_FALSE(run_.Finished());
  Press(kEnter);
  EXPECT_TRUE(Live(48, 11));
}

TEST_F(EditModeTest, InsEnterAndDelSetAndClearWithColoursAtOnce) {
  // A live cell right of the entry position, alone: dim under automatic colour.
  Start([] { LayCells({{40, 11}}); });
  EXPECT_EQ(AttrAt(41, 13), 0x07);
  Press(kIns);
  EXPECT_TRUE(Live(39, 11));
  EXPECT_EQ(core::Run.Population, 2);
  EXPECT_EQ(AttrAt(41, 13), 0x01);  // one neighbour now, shown without waiting for a step
  EXPECT_EQ(core::World.StepCounts, core::World.LiveCounts);
  EXPECT_EQ(ScreenText(25, 32, 36), "    2");

  Press(kIns);  // already live: nothing changes
  EXPECT_EQ(core::Run.Population, 2);

  Press(kDown);
  Press(kEnter);  // Enter is Ins
  EXPECT_TRUE(Live(39, 12));
  EXPECT_EQ(core::Run.Population, 3);

  Press(kDel);
  Press(kDel);
  EXPECT_FALSE(Live(39, 12));
  EXPECT_EQ(core::Run.Population, 2);
  EXPECT_EQ(core::World.StepCounts, core::World.LiveCounts);
  EXPECT_EQ(CursorSeen(), Expected(39, 12));
  EXPECT_EQ(core::Run.Generation, 0);
}

TEST_F(EditModeTest, InsAndDelForgetAPendingBlock) {
  for (KeyEvent key : {kIns, kDel}) {
    platform::headless::Harness run;
    run.Start(EditProgram([] { LayCells({{39, 11}}); }));
    run.Press(FunctionKey(7));
    run.Press(FunctionKey(8));
    run.Press(key);
    EXPECT_EQ(AttrAt(40, 13) & 0x80, 0) << "highlight gone";
    run.Press(kRight);
    run.Press(Alt('p'));
    EXPECT_EQ(Live(40, 11), false) << "nothing pasted";
  }
}

// A backend that passes everything on and notes what the cursor's cell shows at every sleep.
class WatchingBackend final : public platform::Backend {
 public:
  WatchingBackend(platform::Backend& inner, int column, int row)
      : inner_(inner), column_(column), row_(row) {}
  platform::Adapter DetectAdapter() override { return inner_.DetectAdapter(); }
  void Yield(platform::YieldKind kind) override { inner_.Yield(kind); }
  std::uint32_t Ticks() override { return inner_.Ticks(); }
  void SleepUntilTick(std::uint32_t tick) override {
    looks.emplace_back(CharAt(column_ + 1, row_ + 2), AttrAt(column_ + 1, row_ + 2));
    inner_.SleepUntilTick(tick);
  }
  bool PauseUntilTick(std::uint32_t tick) override { return inner_.PauseUntilTick(tick); }
  bool AwaitPresent() override { return inner_.AwaitPresent(); }
  bool PresentDue() override { return inner_.PresentDue(); }
  void PageChanged() override { inner_.PageChanged(); }
  void Sound(std::uint16_t hertz) override { inner_.Sound(hertz); }
  void NoSound() override { inner_.NoSound(); }
  platform::TimeOfDay GetTimeOfDay() override { return inner_.GetTimeOfDay(); }
  void Suspend(platform::ChildScreen screen) override { inner_.Suspend(screen); }
  void Resume() override { inner_.Resume(); }

  std::vector<std::pair<std::uint8_t, std::uint8_t>> looks;

 private:
  platform::Backend& inner_;
  int column_, row_;
};

TEST_F(EditModeTest, CursorBlinksOverALiveCellAndSleepsOverADeadOne) {
  struct Case {
    const char* name;
    bool tutor;
    std::pair<std::uint8_t, std::uint8_t> cell, glyph;
  };
  // A lone cell: a solid block under automatic colour, the "dies" mark 01h under the tutor;
  // with a 02h "survives" mark the glyph blinks as 01h instead.
  const Case cases[] = {
      {"plain", false, {0xDB, 0x07}, {0x02, 0x0F}},
      {"tutor, survivor", true, {0x02, 0x02}, {0x01, 0x0F}},
  };
  for (const Case& c : cases) {
    platform::headless::Harness run;
    WatchingBackend watching(run.Backend(), 39, 11);
    platform::InstallBackend(&watching);
    run.Start(EditProgram([tutor = c.tutor] {
      display::Screen.TutorMode = tutor;
      LayCells({{39, 11}});
      if (tutor) LayCells({{38, 11}, {40, 11}});  // two neighbours: survives
    }));
    ASSERT_GE(watching.looks.size(), 4u) << c.name;
    // Phases of one tick each: the cell itself, then the glyph.
    std::uint32_t ticks = run.Backend().Ticks();
    EXPECT_EQ(ticks, watching.looks.size()) << c.name;
    for (std::size_t i = 0; i < watching.looks.size(); ++i) {
      EXPECT_EQ(watching.looks[i], i % 2 == 0 ? c.cell : c.glyph) << c.name << " sleep " << i;
    }
    // Off the live cells the glyph stands still and the clock is left alone while waiting.
    run.Press(kDown);
    std::uint32_t settled = run.Backend().Ticks();
    run.RunUntil([] { return false; }, 200);
    EXPECT_EQ(run.Backend().Ticks(), settled) << c.name;
    EXPECT_EQ(CharAt(40, 14), 0x02);
    run.Press(kEsc);
    platform::InstallBackend(&run.Backend());
  }
}

TEST_F(EditModeTest, AltRTogglesTheRulerAndLeavesTheCursor) {
  Start();
  Press(Alt('r'));
  EXPECT_TRUE(display::Screen.RulerOn);
  EXPECT_EQ(ScreenText(2, 6, 6), "┬");
  EXPECT_EQ(CursorSeen(), Expected(39, 11));
  Press(Alt('r'));
  EXPECT_FALSE(display::Screen.RulerOn);
  EXPECT_EQ(ScreenText(2, 6, 6), "░");
}

TEST_F(EditModeTest, EscLeavesWithTheFieldRedrawnOnlyAfterABlockWasStarted) {
  struct Case {
    bool startBlock;
    std::uint8_t markAfter;
  };
  for (Case c : {Case{false, '#'}, Case{true, 0xFA}}) {
    std::uint8_t keyOnReturn = 0;
    platform::headless::Harness run;
    run.Start(EditProgram(nullptr, &keyOnReturn));
    if (c.startBlock) run.Press(FunctionKey(7));
    run.Press(kRight);
    display::VideoChar(10, 10) = '#';  // stands in for a catalogue label on the field
    run.Press(kEsc);
    EXPECT_TRUE(run.Finished());
    EXPECT_EQ(keyOnReturn, 27);
    EXPECT_EQ(CharAt(10, 10), c.markAfter) << c.startBlock;
    EXPECT_EQ(CharAt(41, 13), 0xFA) << "cursor taken away";
    EXPECT_EQ(AttrAt(40, 13), 0x08) << "no highlight left";
  }
}

std::string FindOnScreen(std::string_view text) {
  for (int line = 1; line <= 25; ++line) {
    if (ScreenText(line).find(text) != std::string::npos) return std::string(text);
  }
  return "";
}

TEST_F(EditModeTest, EditPullDown) {
  Start();
  Press(Alt('e'));
  EXPECT_EQ(FindOnScreen("ns cell INS/Rtn"), "ns cell INS/Rtn");
  Press("i");
  EXPECT_TRUE(Live(39, 11));
  EXPECT_EQ(FindOnScreen("ns cell INS/Rtn"), "");

  // Ruler, Left and Right keep the pull-down open; Esc closes it with nothing done.
  Press(Alt('e'));
  Press("r");
  EXPECT_TRUE(display::Screen.RulerOn);
  EXPECT_EQ(FindOnScreen("uler  ON   AltR"), "uler  ON   AltR");
  Press(kLeft);
  Press(kRight);
  EXPECT_EQ(FindOnScreen("uler  ON   AltR"), "uler  ON   AltR");
  EXPECT_EQ(CursorSeen(), Expected(39, 11));
  Press(kEsc);
  EXPECT_EQ(FindOnScreen("uler  ON   AltR"), "");
  EXPECT_FALSE(run_.Finished());
  EXPECT_EQ(CursorSeen(), Expected(39, 11));
  EXPECT_EQ(core::Run.Population, 1);

  // Another item acts as its key.
  Press(Alt('e'));
  Press("d");
  EXPECT_FALSE(Live(39, 11));
  Press(kEsc);
  EXPECT_TRUE(run_.Finished());
}

}  // namespace
}  // namespace editor_tests
