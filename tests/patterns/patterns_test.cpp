/*
 * Lays patterns straight into the global core::World and core::Run, without going through the
 * menus, and compares the result with a rule worked out in the test or with a drawn picture. The
 * fill and cell tests set the field height, fill the plane with live cells, lay a pattern, then
 * read back cells, population and generation. The screen tests go through ChoosePage, which
 * repeats the menu's steps in order, and compare whole lines of text. One table, kPages, feeds the
 * cell, label and tall-field tests, so a page's expected look is kept in one place.
 */
#include "patterns/patterns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "support/fresh_program.h"
#include "support/screen.h"

namespace {

using testing_support::AttrAt;
using testing_support::FreshProgram;
using testing_support::Live;
using testing_support::ScreenText;
using testing_support::UseRows;

class PatternsTest : public FreshProgram {
 protected:
  // Every plane byte outside columns 1..78 and rows 1..CellRows.
  static int LiveOutsideField() {
    // The limit follows the current CellRows, so row 22 counts as outside in a 21-row field but as
    // inside in a 46-row one. The height must therefore be set before this is called.
    int live = 0;
    for (int column = 0; column < core::kPlaneColumns; ++column) {
      for (int row = 0; row < core::kPlaneRows; ++row) {
        bool inside = column >= 1 && column <= 78 && row >= 1 && row <= core::World.CellRows;
        if (!inside && core::World.CellGrid[core::CellIndex(column, row)] != 0) ++live;
      }
    }
    return live;
  }
};

// Code 5 fills the odd rows, 6 the odd columns and 7 the cells whose column and row add up to an
// even number. All three must clear whatever was there, set the population themselves and leave
// the generation alone.
TEST_F(PatternsTest, LineFillsInEveryHeight) {
  struct Case {
    char code;
    int rows;
    int population;
  };
  // Code 5 in 21 rows has 11 odd rows of 78 cells, 858. Codes 6 and 7 fill 39 cells in every row,
  // so 21 rows give 819. The two share their totals at every height, and at 46 rows code 5 gives
  // 1794 as well, so the population alone can't tell the patterns apart.
  const Case cases[] = {
      {'5', 21, 858},  {'5', 39, 1560}, {'5', 46, 1794}, {'6', 21, 819},  {'6', 39, 1521},
      {'6', 46, 1794}, {'7', 21, 819},  {'7', 39, 1521}, {'7', 46, 1794},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("code ") + c.code + ", rows " + std::to_string(c.rows));
    UseRows(c.rows);
    // Starting from a full plane shows up any cell the pattern fails to clear, which an empty
    // plane would hide.
    core::World.CellGrid.fill(1);  // the border ring and the rows below the field included
    core::Run.Generation = 500;
    patterns::LayPattern(c.code);
    EXPECT_EQ(core::Run.Population, c.population);
    EXPECT_EQ(core::Run.Generation, 500);
    EXPECT_EQ(LiveOutsideField(), 0);
    int live = 0;
    for (int column = 1; column <= 78; ++column) {
      for (int row = 1; row <= c.rows; ++row) {
        bool want = c.code == '5'   ? row % 2 == 1
                    : c.code == '6' ? column % 2 == 1
                                    : (column + row) % 2 == 0;
        // Compares cell by cell and stops at the first wrong one, so a broken fill doesn't report
        // thousands of cells.
        ASSERT_EQ(Live(column, row), want) << column << "," << row;
        live += want ? 1 : 0;
      }
    }
    // The sum was taken from the rule, not from the field, so this checks the table's number
    // against the rule itself.
    EXPECT_EQ(live, c.population);
  }
}

// The last row follows the odd-row rule in both cases: row 21 is odd and live, while row 46 is
// even and dead, leaving 45 as the lowest live row.
TEST_F(PatternsTest, BottomRowIsLikeAnyOther) {
  UseRows(21);
  patterns::LayPattern('5');
  EXPECT_TRUE(Live(40, 21));
  UseRows(46);
  patterns::LayPattern('5');
  EXPECT_TRUE(Live(40, 45));
  EXPECT_FALSE(Live(40, 46));
}

TEST_F(PatternsTest, RandomFillCountsWhatItMadeLiveAndIsSeededFromTheClock) {
  for (int rows : {21, 46}) {
    UseRows(rows);
    core::World.CellGrid.fill(1);
    patterns::LayPattern('1');
    EXPECT_EQ(LiveOutsideField(), 0);
    core::Plane first = core::World.CellGrid;
    // LayPattern's own total has to be saved here, because CountPopulation overwrites
    // Run.Population with a fresh count of the cells.
    std::uint16_t population = core::Run.Population;
    core::CountPopulation();
    EXPECT_EQ(core::Run.Population, population);
    // Roughly half the field, far from empty or full.
    EXPECT_GT(population, 78 * rows / 3);
    // For 21 rows the field has 1638 cells and the population must lie strictly between 546 and
    // 1092; for 46 rows, between 1196 and 2392.
    EXPECT_LT(population, 78 * rows * 2 / 3);
    // Reseeded on every use: the same moment gives the same field, a hundredth later another.
    patterns::LayPattern('1');
    // The whole planes are compared, since two different random fields could have the same
    // population.
    EXPECT_EQ(core::World.CellGrid, first);
    // The clock comes from the installed backend, so a second one whose time differs only in the
    // last part is enough to change the seed.
    platform::headless::HeadlessBackend later({.timeOfDay = {12, 0, 0, 1}});
    platform::InstallBackend(&later);
    patterns::LayPattern('1');
    // The fixture's backend must go back in before the end of this pass: the later one is a local
    // of the loop body, and the next height would otherwise read the clock through a dangling
    // pointer.
    platform::InstallBackend(&backend_);
    EXPECT_NE(core::World.CellGrid, first);
  }
}

// Codes without a pattern leave the three cells, their count and the generation as they were. The
// lower-case l is among them because codes are case-sensitive: the capital L is the one used after
// loading.
TEST_F(PatternsTest, ClearAndUnknownCodes) {
  testing_support::LayCells({{5, 5}, {6, 5}, {7, 5}});
  core::Run.Generation = 77;
  for (char code : {'8', 'X', 'l', '\0'}) {
    patterns::LayPattern(code);
    EXPECT_EQ(core::Run.Population, 3) << code;
    EXPECT_TRUE(Live(6, 5));
    EXPECT_EQ(core::Run.Generation, 77);
  }
  // A live corner of the ring, outside the field, shows that code 0 empties the entire plane and
  // not just the visible cells. Unlike L, it keeps the generation at 77.
  core::World.CellGrid[core::CellIndex(0, 0)] = 1;
  patterns::LayPattern('0');
  EXPECT_EQ(core::Run.Population, 0);
  EXPECT_EQ(core::World.CellGrid, core::Plane{});
  EXPECT_EQ(core::Run.Generation, 77);
}

// Code L lays no cells of its own. It takes the plane as it stands, counts the field and starts
// the generation again from 0.
TEST_F(PatternsTest, LoadFixUpCountsOnlyTheFieldAndResetsTheGeneration) {
  core::World.CellGrid[core::CellIndex(0, 5)] = 1;  // border ring, as a file may hold
  // In the 21-row field row 22 is the ring's bottom row, so this cell and the next are not
  // counted. Only (10, 21) and (1, 1) lie inside, which makes the population 2.
  core::World.CellGrid[core::CellIndex(79, 22)] = 1;
  core::World.CellGrid[core::CellIndex(10, 22)] = 1;
  core::World.CellGrid[core::CellIndex(10, 21)] = 1;
  core::World.CellGrid[core::CellIndex(1, 1)] = 1;
  core::Run.Generation = 300;
  core::Plane before = core::World.CellGrid;
  patterns::LayPattern('L');
  EXPECT_EQ(core::Run.Population, 2);
  EXPECT_EQ(core::Run.Generation, 0);
  // The ring cells are left out of the count but not erased, so the plane must be byte for byte
  // what it was.
  EXPECT_EQ(core::World.CellGrid, before);
}

// ---- The catalogue ----------------------------------------------------------------------------

using Picture = std::array<std::string_view, 20>;

// Position of the first letter in field coordinates; the text runs on to the right from there. Its
// length is used as a number of screen cells, so it must be plain ASCII.
struct Label {
  int column, row;
  std::string_view text;
};

struct ScreenRow {
  int row;
  std::string_view text;  // field columns 1..78 as shown, live cells as the default block
};

// Everything expected of one catalogue page. The cells and the screen rows are separate because
// labels and lines exist only on the screen and may never appear as live cells in the plane.
struct Page {
  const char* name;
  char code;
  // Draws the page's names and lines over a field already on the screen; it must run after the
  // grid is drawn.
  void (*label)();
  int population;
  // Row 1 comes first and O is a live cell, so field cell (c, r) is cells[r - 1][c - 1]. Rows from
  // 21 down have no picture and must be dead.
  Picture cells;
  std::vector<Label> labels;
  std::vector<ScreenRow> rows;  // with the labels and lines drawn, 21-row field
  // Field columns whose vertical line runs to the bottom of the field at any height. Lines that
  // stop at a horizontal one are not listed: on the page for code 3, columns 10, 20, 40 and 50 end
  // at row 10, while 15, 30, 45 and 60 go on.
  std::vector<int> fullHeightColumns;
};

// When a page changes, its population, picture, labels and screen rows have to change together. In
// the screen rows a label hides the field beneath it, and the line characters meet in crossings
// and corners that must match exactly.
const Page kPages[] = {
    {"Still life",
     '2',
     patterns::LabelStillLife,
     99,
     {{
         "..............................................................................",  // 1
         "....O........OO........OO.....................................................",  // 2
         "...O.O......O..O......O..O........O...........................................",  // 3
         "...O.O.......O.O......O..O.......O.O.......OO.......O.OO............O.........",  // 4
         "....O.........O........OO.........O........OO.......OO.O...........O.O........",  // 5
         "...................................................................O.O........",  // 6
         "....................................................................O.........",  // 7
         "..............................................................................",  // 8
         "...............................................................OO.......OO....",  // 9
         "..............................................................O..O.....O..O...",  // 10
         "...............................................................OO.......OO....",  // 11
         ".................................O............................................",  // 12
         "...O............................O.O........O........OO..............O.........",  // 13
         "..O.O.........O........OO........O.O......O.O.......O.O............O.O........",  // 14
         "...O.O.......O.O.......O.O........O.O......O.O.......O.O...........O.O........",  // 15
         "....O.........OO........OO.........O........OO........OO............O.........",  // 16
         "..............................................................................",  // 17
         "..............................................................................",  // 18
         "..............................................................................",  // 19
         "..............................................................................",  // 20
     }},
     {{2, 8, "Beehive"},
      {13, 8, "Loaf"},
      {24, 8, "Pond"},
      {34, 8, "Tub"},
      {43, 8, "Block"},
      {53, 8, "Snake"},
      {3, 19, "Barge"},
      {13, 19, "Boat"},
      {23, 19, "Ship"},
      {33, 19, "Long"},
      {33, 20, "Barge"},
      {43, 19, "Long"},
      {43, 20, "Boat"},
      {53, 19, "Long"},
      {53, 20, "Ship"},
      {65, 19, "Honey Farm"}},
     {
         {1, "·········│·········│·········│·········│·········│·········│··················"},
         {8, "·Beehive·│··Loaf···│···Pond··│···Tub···│··Block··│··Snake··│··················"},
         {10, "─────────┼─────────┼─────────┼─────────┼─────────┼─────────┤··█··█·····█··█···"},
         {19, "··Barge··│··Boat···│··Ship···│··Long···│··Long···│··Long···│····Honey Farm····"},
         {20, "·········│·········│·········│··Barge··│··Boat···│··Ship···│··················"},
         {21, "·········│·········│·········│·········│·········│·········│··················"},
     },
     {10, 20, 30, 40, 50, 60}},
    {"Life cycles 1",
     '3',
     patterns::LabelLifeCycles1,
     174,
     {{
         "..............................................................................",  // 1
         "..........................................OO.OO...............................",  // 2
         "..............OO.......O..................OO.OO...............................",  // 3
         "....O.........OO........OO.......OOO.......O.O..................OOO...OOO.....",  // 4
         "....O.......OO........OO........OOO......O.O.O.O..............................",  // 5
         "....O.......OO..........O................O.O.O.O..............O....O.O....O...",  // 6
         ".........................................OO...OO..............O....O.O....O...",  // 7
         "..............................................................O....O.O....O...",  // 8
         "....................................................OO..........OOO...OOO.....",  // 9
         "....................................................OO........................",  // 10
         "......O.............................OO..........................OOO...OOO.....",  // 11
         "......O...............OOO..........O..O...........OOOO........O....O.O....O...",  // 12
         "......O...............OOO.........O....O......OO.O....O.......O....O.O....O...",  // 13
         "......................OOO........O......O.....OO.OO...O.......O....O.O....O...",  // 14
         "..OOO...OOO........OOO...........O......O........O..O.O.OO....................",  // 15
         "...................OOO............O....O.........O.O..O.OO......OOO...OOO.....",  // 16
         "......O............OOO.............O..O...........OOOO........................",  // 17
         "......O.............................OO........................................",  // 18
         "......O...........................................OO..........................",  // 19
         "..................................................OO..........................",  // 20
     }},
     {{2, 9, "Blinker"},
      {12, 9, "Beacon"},
      {23, 9, "Clock"},
      {33, 9, "Toad"},
      {42, 9, "Tumbler"},
      {51, 5, "Catherine"},
      {53, 6, "Wheel"},
      {1, 20, "Traffic lights"},
      {19, 20, "Figure 8"},
      {35, 20, "Pulsar"},
      {62, 19, "Cambridge Pulsar"},
      {64, 20, "CP 48-56-72"}},
     {
         {5, "····█····│··██·····│··██·····│··███····│·█·█·█·█·│Catherine│··················"},
         {6, "····█····│··██·····│····█····│·········│·█·█·█·█·│··Wheel··│··█····█·█····█···"},
         {9, "·Blinker·│·Beacon··│··Clock··│··Toad···│·Tumbler·│··██·····│····███···███·····"},
         {10, "─────────┴────┬────┴─────────┼─────────┴────┬────┘··██·····│··················"},
         {19, "······█·······│··············│··············│·····██·······│·Cambridge Pulsar·"},
         {20, "Traffic lights│···Figure 8···│····Pulsar····│·····██·······│···CP 48-56-72····"},
         {21, "··············│··············│··············│··············│··················"},
     },
     {15, 30, 45, 60}},
    {"Life cycles 2",
     '4',
     patterns::LabelLifeCycles2,
     122,
     {{
         "..............................................................................",  // 1
         "..........O.............................................OO..........O.........",  // 2
         "........OOO............................................O.O.........O.O........",  // 3
         ".......O................O....O.....................................O.O........",  // 4
         ".......OO.............OO.OOOO.OO.....................O.O..........OO.OO.......",  // 5
         "........................O....O..................................O.......O.....",  // 6
         ".....OO............................................O.O..........OOO...OOO.....",  // 7
         "......O.......................................................................",  // 8
         "...OOO...........................................O.O............OOOOOOOOO.....",  // 9
         "...O.............................................OO.............O.......O.....",  // 10
         "...................................................................OOO........",  // 11
         "............................O.....................................O...O.......",  // 12
         "...........................OO.....................................OO.OO.......",  // 13
         "..........................OO....OO............OO....OO........................",  // 14
         "................OO.......OOO....OO..OO........O.O..O.O........................",  // 15
         "................OO........OO....OO..OO..........OOOO..........................",  // 16
         "...........................OO.................O.O..O.O........................",  // 17
         "............................O.................OO....OO........................",  // 18
         "..............................................................................",  // 19
         "..............................................................................",  // 20
     }},
     {{3, 12, "Two Eaters"},
      {4, 13, "gnashing"},
      {19, 20, "Queen Bee shuttle"},
      {21, 8, "Pentadecathlon"},
      {43, 3, "Barber's"},
      {43, 4, "pole"},
      {49, 20, "Laser"},
      {63, 15, "Mathematician"}},
     {
         {3, "········███···│························│··Barber's·····█·█·│·······█·█········"},
         {4, "·······█······│·········█····█·········│··pole·············│·······█·█········"},
         {8, "······█·······│·····Pentadecathlon·····│···················│··················"},
         {10, "···█··········├────────────────────────┤·········██········│····█·······█·····"},
         {12, "··Two Eaters··│·············█··········├───────────────────┤······█···█·······"},
         {13, "···gnashing···│············██··········│···················│······██·██·······"},
         {15, "··············│·██·······███····██··██·│······█·█··█·█·····│··Mathematician···"},
         {20, "··············│···Queen Bee shuttle····│········Laser······│··················"},
         {21, "··············│························│···················│··················"},
     },
     {15, 40, 60}},
};

// As the File menu does it: cells, counts, field, population, then the names and lines.
void ChoosePage(const Page& page) {
  // The order matters. A catalogue code leaves the population at 0, so the count must come before
  // the status numbers are shown, and the grid must be drawn before the labels, which it would
  // otherwise wipe out.
  patterns::LayPattern(page.code);
  core::RecountAll();
  display::DrawGrid();
  core::CountPopulation();
  display::UpdateStatusNumbers();
  page.label();
}

std::string FieldRowText(int row) {
  return ScreenText(row + 2, 2, 79);
}

// Takes a string and not a char because a glyph such as ░ is several bytes in UTF-8; n counts
// glyphs, not bytes.
std::string Repeat(const char* glyph, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += glyph;
  return s;
}

// Right-aligns in the five columns of a status number, so 99 becomes three spaces and 99. The
// number must have at most five digits, or the unsigned subtraction wraps round.
std::string Padded(int number) {
  std::string digits = std::to_string(number);
  return std::string(5 - digits.size(), ' ') + digits;
}

TEST_F(PatternsTest, CataloguePagesCellForCell) {
  for (int rows : {21, 39, 46}) {
    UseRows(rows);
    for (const Page& page : kPages) {
      SCOPED_TRACE(std::string(page.name) + ", rows " + std::to_string(rows));
      core::World.CellGrid.fill(1);
      core::Run.Generation = 500;
      patterns::LayPattern(page.code);
      // From the second page on, the previous page's count is still in Run.Population, so the 0
      // shows that laying a page resets it.
      EXPECT_EQ(core::Run.Population, 0);  // the caller counts
      EXPECT_EQ(core::Run.Generation, 500);
      EXPECT_EQ(LiveOutsideField(), 0);
      for (int row = 1; row <= rows; ++row) {
        for (int column = 1; column <= 78; ++column) {
          // The row test comes first to keep the index inside the 20-row picture; row 21 and below
          // must simply be dead.
          bool want = row <= 20 && page.cells[row - 1][column - 1] == 'O';
          ASSERT_EQ(Live(column, row), want) << column << "," << row;
        }
      }
      core::CountPopulation();
      EXPECT_EQ(core::Run.Population, page.population);
    }
  }
}

TEST_F(PatternsTest, CatalogueLabelsAndLinesOnTheScreen) {
  for (const Page& page : kPages) {
    SCOPED_TRACE(page.name);
    core::Run.Generation = 500;
    ChoosePage(page);
    EXPECT_EQ(ScreenText(25, 13, 17), "  500");
    EXPECT_EQ(ScreenText(25, 32, 36), Padded(page.population));
    for (const Label& label : page.labels) {
      // Beehive, at column 2 with seven letters, is read from screen columns 3 to 9.
      EXPECT_EQ(ScreenText(label.row + 2, label.column + 1,
                           label.column + static_cast<int>(label.text.size())),
                label.text);
      for (int i = 0; i < static_cast<int>(label.text.size()); ++i) {
        // AttrAt takes the column before the line, the reverse of ScreenText. Names are bright,
        // 0x0F, against 0x07 for the lines.
        EXPECT_EQ(AttrAt(label.column + 1 + i, label.row + 2), 0x0F) << label.text;
      }
    }
    for (const ScreenRow& row : page.rows) EXPECT_EQ(FieldRowText(row.row), row.text) << row.row;
    // Lines are dim; the frame around the field is untouched.
    for (int column : page.fullHeightColumns) EXPECT_EQ(AttrAt(column + 1, 23), 0x07);
    EXPECT_EQ(ScreenText(24), Repeat("░", 80));
    EXPECT_EQ(core::Run.Generation, 500);
    // The names and lines must not have touched the cells' count or the generation.
    EXPECT_EQ(core::Run.Population, page.population);
  }
}

// In the taller modes only the full-height lines go on down; the rest stop where they did.
TEST_F(PatternsTest, CatalogueLinesReachTheBottomRowOfTallerFields) {
  for (int rows : {39, 46}) {
    UseRows(rows);
    // The frame is drawn again for the new height, because ChoosePage draws only the field, the
    // numbers and the labels.
    display::DrawFrame(display::Screen.BorderChar);
    for (const Page& page : kPages) {
      SCOPED_TRACE(std::string(page.name) + ", rows " + std::to_string(rows));
      ChoosePage(page);
      std::string want;
      for (int column = 1; column <= 78; ++column) {
        bool bar = std::find(page.fullHeightColumns.begin(), page.fullHeightColumns.end(),
                             column) != page.fullHeightColumns.end();
        // Builds a row with nothing but the full-height lines, so a short line that ran on, or a
        // live cell below the picture, would also make the comparison fail.
        want += bar ? "│" : "·";
      }
      EXPECT_EQ(FieldRowText(21), want);
      // Row 21 is the first below the picture and the last row is the other end, so both ends of
      // the extension are checked.
      EXPECT_EQ(FieldRowText(rows), want);
      EXPECT_EQ(ScreenText(rows + 3, 2, 2), "░");  // the frame's bottom line
    }
  }
}

}  // namespace
