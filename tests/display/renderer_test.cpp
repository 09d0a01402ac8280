/*
 * Checks how cells turn into characters and attributes when the field is drawn. DrawGrid takes the
 * look of a cell from its state, its neighbour count and the options in display::Screen and
 * display::Settings, while FillField paints the dead look over the field without regard to the
 * cells. Cells written straight into the plane need a recount before drawing, because the colours
 * and the tutor digits come from the counts.
 */
#include <gtest/gtest.h>

#include "support/fresh_program.h"
#include "support/screen.h"

namespace {

using testing_support::AttrAt;
using testing_support::CharAt;
using testing_support::FreshProgram;
using testing_support::LayCells;

class RendererTest : public FreshProgram {
 protected:
  // A horizontal blinker at columns 10..12 of row 5: centre 2 neighbours, ends 1, and the cells
  // above and below the centre will be born.
  void LayBlinker() { LayCells({{10, 5}, {11, 5}, {12, 5}}); }
  static std::uint8_t CellChar(int c, int r) { return CharAt(c + 1, r + 2); }
  static std::uint8_t CellAttr(int c, int r) { return AttrAt(c + 1, r + 2); }
};

struct Look {
  std::uint8_t ch, attr;
};

TEST_F(RendererTest, LooksOfABlinkerUnderEveryOptionSet) {
  struct Case {
    const char* name;
    bool mono, autoColour, tutor;
    // One look for each kind of cell in the blinker picture; other is a dead cell with no live
    // neighbours.
    Look centre, end, birth, other;
  };
  // In tutor mode a live cell's character code is its neighbour count, so the centre shows 02h and
  // the ends 01h. A coming birth differs from other dead cells only in tutor mode.
  const Case cases[] = {
      {"colour auto", false, true, false, {0xDB, 0x02}, {0xDB, 0x01}, {0xFA, 0x08}, {0xFA, 0x08}},
      {"colour auto tutor",
       false,
       true,
       true,
       {0x02, 0x02},
       {0x01, 0x01},
       {0xF9, 0x03},
       {0xFA, 0x08}},
      {"colour plain", false, false, false, {0xDB, 0x0F}, {0xDB, 0x0F}, {0xFA, 0x08}, {0xFA, 0x08}},
      {"colour plain tutor",
       false,
       false,
       true,
       {0x02, 0x0F},
       {0x01, 0x0F},
       {0xF9, 0x0F},
       {0xFA, 0x08}},
      {"mono auto", true, true, false, {0xDB, 0x0F}, {0xDB, 0x07}, {0xFA, 0x07}, {0xFA, 0x07}},
      {"mono auto tutor", true, true, true, {0x02, 0x0F}, {0x01, 0x07}, {0xF9, 0x0F}, {0xFA, 0x07}},
  };
  // Laid once for all cases, since drawing does not advance the generation.
  LayBlinker();
  for (const Case& c : cases) {
    display::Screen.MonoMode = c.mono;
    // The mode flag and the attribute set are separate state, and both are switched so that they
    // agree before the grid is drawn.
    if (c.mono)
      display::UseMonoAttributes();
    else
      display::UseColourAttributes();
    display::Screen.AutoColour = c.autoColour;
    display::Screen.TutorMode = c.tutor;
    display::DrawGrid();
    auto check = [&](const char* what, int col, int row, Look want) {
      EXPECT_EQ(CellChar(col, row), want.ch) << c.name << ": " << what;
      EXPECT_EQ(CellAttr(col, row), want.attr) << c.name << ": " << what;
    };
    check("centre", 11, 5, c.centre);
    check("end", 10, 5, c.end);
    check("birth", 11, 4, c.birth);
    check("other dead", 40, 15, c.other);
  }
}

TEST_F(RendererTest, AutoColourFollowsTheNeighbourCountTable) {
  // A live cell at (40, 10) with n live neighbours around it, for n = 0..8.
  const std::pair<int, int> around[] = {{39, 9},  {40, 9},  {41, 9},  {39, 10},
                                        {41, 10}, {39, 11}, {40, 11}, {41, 11}};
  // The first n entries of the list are made live, so n = 0 leaves the cell alone and n = 8
  // surrounds it completely.
  for (int n = 0; n <= 8; ++n) {
    core::ResetWorld();
    core::World.CellGrid[core::CellIndex(40, 10)] = 1;
    for (int i = 0; i < n; ++i)
      core::World.CellGrid[core::CellIndex(around[i].first, around[i].second)] = 1;
    // DrawGrid colours by the stored counts, which are out of date after the direct writes above.
    core::RecountAll();
    display::DrawGrid();
    EXPECT_EQ(CellAttr(40, 10), display::AutoColourTable[n]) << n << " neighbours";
  }
}

TEST_F(RendererTest, TutorShowsThePlainDotWhateverTheDeadCharacter) {
  LayBlinker();
  // A blank dead character makes the difference visible: tutor mode still shows the dot, and the
  // blank returns once it is off.
  display::Settings.DeadChar = ' ';
  display::Screen.TutorMode = true;
  display::DrawGrid();
  EXPECT_EQ(CellChar(40, 15), 0xFA);
  display::Screen.TutorMode = false;
  display::DrawGrid();
  EXPECT_EQ(CellChar(40, 15), ' ');
}

TEST_F(RendererTest, FillFieldPaintsEveryCellAndNothingElse) {
  display::Settings.DeadChar = '.';
  display::Settings.DeadAttr = 0x05;
  display::FillField();
  EXPECT_EQ(CellChar(1, 1), '.');
  EXPECT_EQ(CellAttr(78, 21), 0x05);
  EXPECT_EQ(CharAt(1, 3), '1');   // the frame's mark is untouched
  EXPECT_NE(CharAt(2, 24), '.');  // the bottom frame row too
}

}  // namespace
