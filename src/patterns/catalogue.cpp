// The catalogue: three pages of well-known still lifes and oscillators, laid as cells, with their
// names and separator lines written over the drawn field as screen text only.
#include "patterns/catalogue.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "core/world.h"
#include "display/screen.h"
#include "patterns/patterns.h"
#include "platform/console.h"
#include "ui/window.h"

namespace patterns {
namespace {

// Each page is drawn as it looks: rows 1 to 20 of the field, columns 1 to 78, 'O' live.
constexpr int kPictureRows = 20;
using Picture = std::array<std::string_view, kPictureRows>;

// Page 1. LayCataloguePage reads a full field width from each of the 20 rows, and neither the
// array type nor the string views check that, so a row must not be shortened or left out. Rows 8,
// 19 and 20 are kept empty for the names, and row 10 is empty up to column 60, where the separator
// runs.
constexpr Picture kStillLifeCells{{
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
}};

// Page 2, each oscillator in one of its phases: the blinker at column 5, rows 4 to 6, becomes row
// 5, columns 4 to 6, one generation later, so the cells need room around them. The Catherine wheel
// spans columns 47 to 58 and has live cells at column 50 in rows 13 to 16, which is why the
// separator at column 50 ends at row 10.
constexpr Picture kLifeCycles1Cells{{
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
}};

// Page 3. The two-by-two blocks starting at columns 17 and 37 belong to the queen bee shuttle:
// they remove the beehives that the moving part would otherwise leave behind. Rows 10 and 12 are
// empty where the two cross separators run, between the pentadecathlon and the shuttle, and
// between the barber's pole and the laser.
constexpr Picture kLifeCycles2Cells{{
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
}};

// A name written at field column and row of its first character.
struct Label {
  // Counted from 1 in the same coordinates as the cells, so a name can be checked against the
  // pictures above.
  int column;
  int row;
  // Must end before column 78, because Write wraps after the last column of the window. The name
  // reaching furthest right, "Cambridge Pulsar", starts at 62 and has 16 characters, so it ends at
  // 77.
  std::string_view text;
};

// Box-drawing characters of the separator lines.
constexpr std::uint8_t kHorizontal = 0xC4;  // ─
// A vertical stroke also covers the cell where it meets a horizontal one, so the joint has to
// follow it in the table.
constexpr std::uint8_t kVertical = 0xB3;    // │
// For places where both lines go on past the meeting point.
constexpr std::uint8_t kCross = 0xC5;       // ┼
// For a column that comes down to row 10 and ends there, as above the bottom boxes of page 2.
constexpr std::uint8_t kTeeUp = 0xC1;       // ┴
// For a column that starts at row 10 and goes down, as at columns 15 and 45 of page 2.
constexpr std::uint8_t kTeeDown = 0xC2;     // ┬
constexpr std::uint8_t kTeeRight = 0xC3;    // ├
// Ends a horizontal line against a column on its right, as at (60, 10) on page 1.
constexpr std::uint8_t kTeeLeft = 0xB4;     // ┤
// Closes page 2's row 10 at column 50, where the line from the left and the column from above both
// end.
constexpr std::uint8_t kLowerRight = 0xD9;  // ┘

// The last row of a stroke that runs to the bottom of the field, however tall it is.
constexpr int kBottomRow = 0;

// One straight run of a separator line, from (column, row) to (lastColumn, lastRow). Strokes are
// drawn in table order; a later one overwrites an earlier one where they meet.
struct Stroke {
  // Passed to the byte form of Write, which obeys 7, 8, 10 and 13 as control codes instead of
  // drawing them.
  std::uint8_t ch;
  int column;
  int row;
  // Inclusive, like lastRow: a joint repeats its start as its end and so covers one cell. An end
  // before the start would draw nothing.
  int lastColumn;
  // Either a real row or kBottomRow, which DrawLabels replaces with the field's height at the time
  // of drawing.
  int lastRow;
};

// The tables keep one label, one stroke, or one column with its joint, to a line.
// clang-format off
constexpr Label kStillLifeLabels[] = {
    {2, 8, "Beehive"},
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
    {65, 19, "Honey Farm"},
};

// Two rows of six boxes left of column 60; the honey farm has the open area to the right.
constexpr Stroke kStillLifeLines[] = {
    {kHorizontal, 1, 10, 60, 10},
    {kVertical, 10, 1, 10, kBottomRow}, {kCross, 10, 10, 10, 10},
    {kVertical, 20, 1, 20, kBottomRow}, {kCross, 20, 10, 20, 10},
    {kVertical, 30, 1, 30, kBottomRow}, {kCross, 30, 10, 30, 10},
    {kVertical, 40, 1, 40, kBottomRow}, {kCross, 40, 10, 40, 10},
    {kVertical, 50, 1, 50, kBottomRow}, {kCross, 50, 10, 50, 10},
    {kVertical, 60, 1, 60, kBottomRow}, {kCross, 60, 10, 60, 10},
    {kTeeLeft, 60, 10, 60, 10},
};

// Names must fit between the separators, which are drawn later and would overwrite them.
// "Catherine" starts at column 51 and has nine characters, so it ends at 59 and just fits between
// the lines at 50 and 60.
constexpr Label kLifeCycles1Labels[] = {
    {2, 9, "Blinker"},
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
    {64, 20, "CP 48-56-72"},
};

// Five small boxes above row 10, three wide ones below, the Catherine wheel's L in between and
// the open area right of column 60 for the big pulsar.
constexpr Stroke kLifeCycles1Lines[] = {
    {kHorizontal, 1, 10, 50, 10},
    {kVertical, 10, 1, 10, 10}, {kTeeUp, 10, 10, 10, 10},
    {kVertical, 20, 1, 20, 10}, {kTeeUp, 20, 10, 20, 10},
    {kVertical, 30, 1, 30, 10}, {kTeeUp, 30, 10, 30, 10},
    {kVertical, 40, 1, 40, 10}, {kTeeUp, 40, 10, 40, 10},
    {kVertical, 50, 1, 50, 10}, {kTeeUp, 50, 10, 50, 10},
    {kLowerRight, 50, 10, 50, 10},
    {kVertical, 60, 1, 60, kBottomRow},
    {kVertical, 15, 10, 15, kBottomRow}, {kTeeDown, 15, 10, 15, 10},
    {kVertical, 30, 10, 30, kBottomRow}, {kCross, 30, 10, 30, 10},
    {kVertical, 45, 10, 45, kBottomRow}, {kTeeDown, 45, 10, 45, 10},
};

// A name on two lines needs two entries, since Write has no way to return to the label's own
// column.
constexpr Label kLifeCycles2Labels[] = {
    {3, 12, "Two Eaters"},
    {4, 13, "gnashing"},
    {19, 20, "Queen Bee shuttle"},
    {21, 8, "Pentadecathlon"},
    {43, 3, "Barber's"},
    {43, 4, "pole"},
    {49, 20, "Laser"},
    {63, 15, "Mathematician"},
};

// Three full-height lines; the middle two areas are split across, at rows 10 and 12.
constexpr Stroke kLifeCycles2Lines[] = {
    {kVertical, 15, 1, 15, kBottomRow},
    {kVertical, 40, 1, 40, kBottomRow},
    {kVertical, 60, 1, 60, kBottomRow},
    {kTeeRight, 15, 10, 15, 10}, {kHorizontal, 16, 10, 39, 10}, {kTeeLeft, 40, 10, 40, 10},
    {kTeeRight, 40, 12, 40, 12}, {kHorizontal, 41, 12, 59, 12}, {kTeeLeft, 60, 12, 60, 12},
};

// clang-format on

struct Page {
  // A reference and two spans, so a page owns nothing; the tables it points to are constants that
  // last as long as the program.
  const Picture& cells;
  std::span<const Label> labels;
  std::span<const Stroke> lines;
};

// In page order, counted from 0 here but from 1 in LayCataloguePage. The Label functions below
// rely on the same order, so moving an entry would put names on the wrong cells.
constexpr Page kPages[] = {
    {kStillLifeCells, kStillLifeLabels, kStillLifeLines},
    {kLifeCycles1Cells, kLifeCycles1Labels, kLifeCycles1Lines},
    {kLifeCycles2Cells, kLifeCycles2Labels, kLifeCycles2Lines},
};

// The position must lie inside the current window: GotoXY ignores one outside it, and the
// character would then land wherever the cursor was.
void WriteAt(int column, int row, std::uint8_t ch) {
  platform::GotoXY(column, row);
  platform::Write(ch);
}

// Expects the field to be on the screen already, since drawing it afterwards would cover the
// names. Only video memory changes; CellGrid does not, so the text never takes part in the next
// generation.
void DrawLabels(const Page& page) {
  const display::ScreenSettings& s = display::Settings;
  // Window position (x, y) is then the screen position of field cell (x, y).
  platform::Window(2, 3, 79, s.ScreenLines);
  // Write stores the current attribute with each character, so the colour has to be chosen before
  // the names and again before the lines.
  platform::SetTextAttr(s.BrightAttr);
  for (const Label& label : page.labels) {
    platform::GotoXY(label.column, label.row);
    platform::Write(label.text);
  }
  platform::SetTextAttr(s.DimAttr);
  for (const Stroke& stroke : page.lines) {
    // Read at each drawing, so the same tables suit any field height: on page 1 the line at column
    // 10 runs from row 1 to the last row.
    int lastRow = stroke.lastRow == kBottomRow ? core::World.CellRows : stroke.lastRow;
    // One double loop serves every shape: page 1's {1, 10, 60, 10} writes 60 cells along row 10, a
    // column stroke goes down one column, and a joint writes once. At (50, 10) on page 2 the cell
    // receives ─, │, ┴ and finally ┘, which stays.
    for (int column = stroke.column; column <= stroke.lastColumn; ++column) {
      for (int row = stroke.row; row <= lastRow; ++row) WriteAt(column, row, stroke.ch);
    }
  }
  // The window set above stays in the console's state after this function returns, and later
  // output would be placed relative to it.
  ui::FullScreenWindow();
}

}  // namespace

// Only writes ones, so cells left from an earlier pattern would survive and mix with the page. The
// page number is used as an index without a check. The population is not counted here.
void LayCataloguePage(int page) {
  const Picture& cells = kPages[page - 1].cells;
  // Stops at the picture's 20 rows whatever the field's height; in a taller field the rows below
  // stay as the caller left them.
  for (int row = 1; row <= kPictureRows; ++row) {
    std::string_view line = cells[static_cast<std::size_t>(row - 1)];
    for (int column = 1; column <= core::kFieldColumns; ++column) {
      // Field positions count from 1 and string positions from 0: on page 1 the 'O' at index 4 of
      // the second string sets cell (5, 2).
      if (line[static_cast<std::size_t>(column - 1)] == 'O') {
        core::World.CellGrid[core::CellIndex(column, row)] = 1;
      }
    }
  }
}

// Names for the cells of LayPattern's code '2', which becomes page 1 and so entry 0 here.
void LabelStillLife() {
  DrawLabels(kPages[0]);
}
// Goes with code '3', page 2.
void LabelLifeCycles1() {
  DrawLabels(kPages[1]);
}
// Goes with code '4', page 3.
void LabelLifeCycles2() {
  DrawLabels(kPages[2]);
}

}  // namespace patterns
