/*
 * Drives the editor by key and checks its block commands and the zap question through the cells,
 * the highlight and the status line. A block needs a start corner and then an end corner; paste,
 * move and clear act only on a complete block and use it up. Paste and move take the cursor as the
 * target's top-left corner, and the border mode decides whether cells past the edge fold or are
 * dropped. Zap empties the field after a typed confirmation and forgets the block whatever the
 * answer.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "editor/edit_run.h"
#include "platform/video.h"
#include "support/field.h"
#include "support/keys.h"

namespace editor_tests {
namespace {

using namespace test_keys;
using testing_support::AllAttr;
using testing_support::AttrAt;
using testing_support::ScreenText;

using testing_support::Cells;
using testing_support::LiveCells;

// Field cells shown with the blink bit set.
Cells Highlighted() {
  Cells marked;
  for (int column = 1; column <= 78; ++column) {
    for (int row = 1; row <= core::World.CellRows; ++row) {
      if (AttrAt(column + 1, row + 2) & 0x80) marked.insert({column, row});
    }
  }
  return marked;
}

// Both corners are included. The caller gives them in order: with left past right, or top past
// bottom, the set is empty.
Cells Rectangle(int left, int top, int right, int bottom) {
  Cells cells;
  for (int column = left; column <= right; ++column) {
    for (int row = top; row <= bottom; ++row) cells.insert({column, row});
  }
  return cells;
}

class BlocksTest : public EditRun {
 protected:
  // F7 sets the start corner at the cursor and F8 the end corner. The cursor stays on the end
  // corner, so a test that reads the highlight or pastes elsewhere moves it first.
  void Mark(std::pair<int, int> start, std::pair<int, int> end) {
    MoveTo(start.first, start.second);
    Press(FunctionKey(7));
    MoveTo(end.first, end.second);
    Press(FunctionKey(8));
  }
};

TEST_F(BlocksTest, CornersInEitherOrderMarkTheSameRectangle) {
  struct Case {
    const char* name;
    std::pair<int, int> start, end;
    Cells marked;
  };
  const Case cases[] = {
      {"one cell", {30, 8}, {30, 8}, {{30, 8}}},
      {"top-left first", {42, 12}, {45, 15}, Rectangle(42, 12, 45, 15)},
      {"bottom-right first", {45, 15}, {42, 12}, Rectangle(42, 12, 45, 15)},
      {"other diagonal", {45, 12}, {42, 15}, Rectangle(42, 12, 45, 15)},
  };
  Start();
  for (const Case& c : cases) {
    Mark(c.start, c.end);
    MoveTo(1, 1);  // the cursor off the block shows the whole highlight
    EXPECT_EQ(Highlighted(), c.marked) << c.name;
    // A new end corner rebuilds the rectangle from the same start.
    MoveTo(c.start.first + 1, c.start.second + 1);
    // F8 alone is enough, because the start corner outlives the first marking. For the first case
    // the block grows from (30, 8) alone to columns 30..31, rows 8..9.
    Press(FunctionKey(8));
    MoveTo(1, 1);
    EXPECT_EQ(Highlighted(),
              Rectangle(c.start.first, c.start.second, c.start.first + 1, c.start.second + 1))
        << c.name;
  }
}

TEST_F(BlocksTest, PasteMoveAndClearNeedAMarkedBlockAndUseItUp) {
  Start([] { LayCells({{10, 5}, {11, 6}}); });
  Press(FunctionKey(8));  // no start corner: nothing
  EXPECT_EQ(Highlighted(), Cells{});

  // A complete block is marked first, to show that the next F7 withdraws it and leaves a start
  // corner alone.
  Mark({10, 5}, {10, 5});
  Press(FunctionKey(7));  // a fresh start corner at (10, 5): started, not marked
  MoveTo(20, 10);
  // The cells are compared before and after, as a command without a complete block must neither
  // change the field nor drop the start corner.
  const Cells before = LiveCells();
  for (char command : {'p', 'm', 'c'}) {
    Press(Alt(command));
    EXPECT_EQ(LiveCells(), before) << command;
    EXPECT_EQ(Highlighted(), (Cells{{10, 5}})) << command;
  }

  Press(FunctionKey(8));  // now marked: 10..20 × 5..10
  MoveTo(30, 12);
  Press(Alt('p'));
  // The block's top-left corner lands on the cursor, so (10, 5) goes to (30, 12) and (11, 6) to
  // (31, 13).
  EXPECT_TRUE(Live(30, 12));
  EXPECT_TRUE(Live(31, 13));
  EXPECT_EQ(Highlighted(), Cells{});
  // The cursor moves to an empty place, where a second paste of the same block would show.
  MoveTo(50, 12);
  const Cells pasted = LiveCells();
  for (char command : {'p', 'm', 'c'}) {
    Press(Alt(command));
    EXPECT_EQ(LiveCells(), pasted) << "used up: " << command;
  }
}

// One command on the cells of kLaid: the corners in the order they are marked, the cursor when the
// command is pressed, and the full set of live cells expected afterwards.
struct CommandCase {
  const char* name;
  bool wrap;
  std::pair<int, int> start, end, cursor;
  char command;
  Cells after;
};

// A block at columns 10..12, rows 5..6, with a dead cell in each column and row; two live cells
// elsewhere, (21, 10) under the first paste's dead cell; and rows of cells for the folds: row 17
// live, live, dead, live, live at columns 10..14, column 5 live, dead, live at rows 18..20.
const Cells kLaid = {{10, 5},  {12, 5},  {11, 6},  {12, 6},  {21, 10}, {30, 15},
                     {10, 17}, {11, 17}, {13, 17}, {14, 17}, {5, 18},  {5, 20}};

// Gives the expected field as a change to a starting set. Removal comes last, so a cell in both
// lists ends up dead; adding a live cell or removing a dead one has no effect.
Cells With(Cells cells, std::initializer_list<std::pair<int, int>> add,
           std::initializer_list<std::pair<int, int>> remove = {}) {
  for (auto cell : add) cells.insert(cell);
  for (auto cell : remove) cells.erase(cell);
  return cells;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CommandCase. It makes a failure show the case's name.
void PrintTo(const CommandCase& c, std::ostream* out) {
  *out << c.name;
}

class BlockCommandTest : public BlocksTest, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(BlockCommandTest, FieldAfterwards) {
  const CommandCase& c = GetParam();
  // The border flag is captured by value, and the generation is set to a value other than zero so
  // that a command which resets or advances it is noticed.
  Start([wrap = c.wrap] {
    core::World.WrapBorder = wrap;
    core::Run.Generation = 42;
    for (auto [column, row] : kLaid) core::World.CellGrid[core::CellIndex(column, row)] = 1;
  });
  Mark(c.start, c.end);
  MoveTo(c.cursor.first, c.cursor.second);
  Press(Alt(c.command));
  EXPECT_EQ(LiveCells(), c.after);
  // The stored population and the number on the status line are checked separately, since the
  // first can be right while the second was not redrawn.
  EXPECT_EQ(core::Run.Population, c.after.size());
  std::string population = std::to_string(c.after.size());
  // The number is right-aligned in five places, so a population of 12 reads as three blanks and
  // 12. More than five digits would make the subtraction wrap round.
  EXPECT_EQ(ScreenText(25, 32, 36), std::string(5 - population.size(), ' ') + population);
  EXPECT_EQ(core::Run.Generation, 42);
  EXPECT_EQ(Highlighted(), Cells{});
  // A command leaves the cursor where it was pressed, even when part of the block is folded or
  // dropped.
  EXPECT_EQ(CursorSeen(), Expected(c.cursor.first, c.cursor.second));
}

// The first paste shifts the block by (10, 5): its dead cell (11, 5) lands on (21, 10) and kills
// it. Five columns pasted at 76 reach 80; under WRAP 79 and 80 fold to 1 and 2, under DEAD they
// are lost. A move clears its source even where the target is cut off, so the move into the corner
// turns four live cells into two.
INSTANTIATE_TEST_SUITE_P(
    Blocks, BlockCommandTest,
    ::testing::Values(
        // Dead block cells kill what lies under them.
        CommandCase{"paste",
                    false,
                    {10, 5},
                    {12, 6},
                    {20, 10},
                    'p',
                    With(kLaid, {{20, 10}, {22, 10}, {21, 11}, {22, 11}}, {{21, 10}})},
        // The target shows the block as it was, not a smear of its first column.
        CommandCase{"paste onto itself, one right",
                    false,
                    {10, 5},
                    {12, 6},
                    {11, 5},
                    'p',
                    With(kLaid, {{11, 5}, {13, 5}, {13, 6}}, {{12, 5}, {11, 6}})},
        CommandCase{"move one right",
                    false,
                    {12, 6},
                    {10, 5},
                    {11, 5},
                    'm',
                    With(kLaid, {{11, 5}, {13, 5}, {13, 6}}, {{10, 5}, {12, 5}, {11, 6}})},
        CommandCase{"move up and left over itself",
                    false,
                    {10, 5},
                    {12, 6},
                    {9, 4},
                    'm',
                    With(kLaid, {{9, 4}, {11, 4}, {10, 5}, {11, 5}}, {{12, 5}, {11, 6}, {12, 6}})},
        CommandCase{"clear",
                    false,
                    {10, 5},
                    {12, 6},
                    {40, 15},
                    'c',
                    With(kLaid, {}, {{10, 5}, {12, 5}, {11, 6}, {12, 6}})},
        CommandCase{"WRAP folds columns",
                    true,
                    {10, 17},
                    {14, 17},
                    {76, 8},
                    'p',
                    With(kLaid, {{76, 8}, {77, 8}, {1, 8}, {2, 8}})},
        CommandCase{"DEAD drops columns past 78",
                    false,
                    {10, 17},
                    {14, 17},
                    {76, 8},
                    'p',
                    With(kLaid, {{76, 8}, {77, 8}})},
        CommandCase{"WRAP folds rows",
                    true,
                    {5, 18},
                    {5, 20},
                    {20, 20},
                    'p',
                    With(kLaid, {{20, 20}, {20, 1}})},
        CommandCase{"DEAD drops rows past the last",
                    false,
                    {5, 18},
                    {5, 20},
                    {20, 20},
                    'p',
                    With(kLaid, {{20, 20}})},
        CommandCase{"DEAD move into the corner",
                    false,
                    {10, 17},
                    {14, 18},
                    {77, 21},
                    'm',
                    With(kLaid, {{77, 21}, {78, 21}}, {{10, 17}, {11, 17}, {13, 17}, {14, 17}})}),
    [](const ::testing::TestParamInfo<CommandCase>& param) {
      // Test names may not hold spaces or punctuation, so only letters and digits are kept. The
      // names must still differ after that.
      std::string name;
      for (const char* p = param.param.name; *p != '\0'; ++p) {
        // The cast matters because isalnum is undefined for negative values, which a plain char
        // may hold.
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
      }
      return name;
    });

TEST_F(BlocksTest, ZapAsksAndAnswersInEitherCase) {
  struct Case {
    platform::KeyEvent answer;
    bool zapped;
  };
  const Case cases[] = {
      {{'Y'}, true}, {{'y'}, true}, {{'N'}, false}, {{'n'}, false}, {kEsc, false},
  };
  for (const Case& c : cases) {
    // Each answer gets a program of its own, so a zapped field does not carry over to the next
    // case.
    platform::headless::Harness run;
    run.Start(EditProgram([] {
      LayCells({{30, 10}, {31, 10}, {32, 10}});
      core::Run.Generation = 77;
    }));
    const std::string underBox = ScreenText(12, 27, 54);
    run.Press(Alt('z'));
    run.Press("x");  // swallowed, like every key but Y, N and Esc
    run.Press(kDown);
    EXPECT_EQ(ScreenText(12, 27, 54), "╔══════ Are you sure ? ════╗");
    EXPECT_EQ(ScreenText(13, 27, 54), "║ Zap population (Y/N) ?   ║");
    EXPECT_EQ(ScreenText(14, 27, 54), "╚══════════════════════════╝");
    EXPECT_TRUE(AllAttr(13, 27, 54, 0x4F));
    EXPECT_TRUE(platform::CursorVisible());
    run.Press(c.answer);
    // The cursor shows only while the question is open, so its disappearance tells that the answer
    // was taken.
    EXPECT_FALSE(platform::CursorVisible());
    // After a zap, row 10 must look like the empty row above it; after a refusal, the covered
    // cells must be back.
    EXPECT_EQ(ScreenText(12, 27, 54), c.zapped ? ScreenText(11, 27, 54) : underBox);
    EXPECT_EQ(core::Run.Population, c.zapped ? 0 : 3);
    EXPECT_EQ(LiveCells().empty(), c.zapped);
    EXPECT_EQ(ScreenText(25, 32, 36), c.zapped ? "    0" : "    3");
    // Zap empties the field but does not restart the generation count.
    EXPECT_EQ(core::Run.Generation, 77);
    EXPECT_EQ(CursorSeen(), Expected(39, 11));
    EXPECT_FALSE(run.Finished());
  }
}

// A pasted "y" answers nothing; the question waits for a key typed.
TEST_F(BlocksTest, APasteDoesNotAnswerTheZapQuestion) {
  Start([] { LayCells({{30, 10}, {31, 10}, {32, 10}}); });
  Press(Alt('z'));
  // The text has a y at both ends and a carriage return between, so it would confirm the zap if
  // pasted keys counted as answers.
  run_.Paste("yes\ry");
  EXPECT_EQ(ScreenText(13, 27, 54), "║ Zap population (Y/N) ?   ║");
  EXPECT_EQ(core::Run.Population, 3);
  Press("n");
  EXPECT_EQ(core::Run.Population, 3);
  // The typed n closes the box, which shows that the paste had neither answered the question nor
  // blocked it.
  EXPECT_EQ(ScreenText(13, 27, 54).find("Zap"), std::string::npos);
}

TEST_F(BlocksTest, ZapForgetsTheBlockAndItsHighlightWhateverTheAnswer) {
  Start([] { LayCells({{10, 5}}); });
  Mark({10, 5}, {12, 6});
  Press(Alt('z'));
  // Refusing keeps the cells, so what is checked next is the loss of the block alone.
  Press("n");
  EXPECT_EQ(Highlighted(), Cells{});
  MoveTo(30, 12);
  Press(Alt('p'));
  // Had the block survived, its live corner (10, 5) would have been pasted here.
  EXPECT_FALSE(Live(30, 12));
}

}  // namespace
}  // namespace editor_tests
