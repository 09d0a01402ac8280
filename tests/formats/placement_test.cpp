// A pattern laid into the field: centred or at a chosen cell, in every field height, and refused
// with the reason when it does not fit.
#include <gtest/gtest.h>

#include <string>

#include "formats/formats.h"

namespace {

using core::CellIndex;
using formats::Pattern;
using formats::Placement;

// Only two opposite corners are live, which is enough to show both where the box starts and how
// far it extends. Pattern coordinates start at 0, and for a 1 x 1 box both calls name the same
// cell.
Pattern Box(int width, int height) {
  Pattern pattern;
  pattern.width = width;
  pattern.height = height;
  formats::MakeLive(pattern, 0, 0);  // the corners, so the box is where the cells are
  formats::MakeLive(pattern, width - 1, height - 1);
  return pattern;
}

TEST(Placement, CentredOrAtAPositionInEveryFieldHeight) {
  struct Case {
    int width, height, rows;
    Placement at;
    int left, top;
  };
  // An empty Placement centres the pattern; {false, column, row} puts its top left cell there,
  // counting from 1. An odd cell left over goes to the right or below: 3 rows in 46 leave 43, so
  // 21 stay above and the top is row 22.
  const Case cases[] = {
      {3, 3, 21, {}, 38, 10},
      {3, 3, 39, {}, 38, 19},
      {3, 3, 46, {}, 38, 22},
      {36, 9, 21, {}, 22, 7},
      {78, 21, 21, {}, 1, 1},
      {1, 1, 21, {false, 1, 1}, 1, 1},
      {3, 3, 21, {false, 76, 19}, 76, 19},
      {5, 40, 46, {false, 10, 7}, 10, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " in " +
                 std::to_string(c.rows));
    core::Plane plane{};
    ASSERT_EQ(formats::PlaceInField(Box(c.width, c.height), c.rows, c.at, plane), "");
    EXPECT_EQ(plane[CellIndex(c.left, c.top)], 1);
    EXPECT_EQ(plane[CellIndex(c.left + c.width - 1, c.top + c.height - 1)], 1);
    int live = 0;
    for (std::uint8_t cell : plane) live += cell;
    // A 1 x 1 box has one live cell because its corners coincide. The total also catches stray
    // cells that the two corner checks would miss.
    EXPECT_EQ(live, c.width * c.height == 1 ? 1 : 2);
  }
}

TEST(Placement, RefusesWhatDoesNotFitTheField) {
  struct Case {
    int width, height, rows;
    Placement at;
    const char* why;
  };
  // The last column is left + width - 1, so a 3-wide pattern at 77 reaches 77 + 3 - 1 = 79.
  const Case cases[] = {
      {79, 1, 46, {}, "the pattern is 79 x 1 cells, larger than the 78 x 46 field"},
      {10, 22, 21, {}, "the pattern is 10 x 22 cells, larger than the 78 x 21 field"},
      {3, 3, 21, {false, 0, 1}, "position 0,1 lies outside the 78 x 21 field"},
      {3, 3, 21, {false, 79, 1}, "position 79,1 lies outside the 78 x 21 field"},
      {3, 3, 21, {false, 1, 22}, "position 1,22 lies outside the 78 x 21 field"},
      {3,
       3,
       21,
       {false, 77, 1},
       "placed at 77,1 the pattern (3 x 3) would reach column 79, outside the 78 x 21 field"},
      {3,
       3,
       39,
       {false, 1, 38},
       "placed at 1,38 the pattern (3 x 3) would reach row 40, outside the 78 x 39 field"},
  };
  for (const Case& c : cases) {
    core::Plane plane{};
    EXPECT_EQ(formats::PlaceInField(Box(c.width, c.height), c.rows, c.at, plane), c.why);
    // Comparing the whole plane proves that the fit is checked before the first cell is written.
    EXPECT_EQ(plane, core::Plane{}) << "nothing laid for a refused pattern";
  }
  // The same 10 x 22 pattern fits the taller field.
  core::Plane plane{};
  EXPECT_EQ(formats::PlaceInField(Box(10, 22), 39, {}, plane), "");
}

}  // namespace
