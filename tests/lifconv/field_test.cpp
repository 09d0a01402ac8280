// KELMAR's side of the conversion: taking a field back out as a pattern.
#include <gtest/gtest.h>

#include "lifconv/lifconv.h"

namespace {

using core::CellIndex;
using lifconv::Pattern;

TEST(TakeFromField, BoxesTheFieldCellsAndKeepsTheRingOnlyWhenAsked) {
  core::Plane plane{};
  for (auto [c, r] : {std::pair{10, 5}, {12, 7}, {0, 3}, {79, 22}, {40, 0}, {40, 30}}) {
    plane[CellIndex(c, r)] = 1;
  }
  // With 21 rows the ring is columns 0 and 79 and rows 0 and 22; (40, 30) lies below it.
  EXPECT_EQ(lifconv::RingCells(plane, 21), 3);
  EXPECT_EQ(lifconv::LowestLiveRow(plane), 30);

  Pattern field = lifconv::TakeFromField(plane, 21, false);
  EXPECT_EQ(field.width, 3);
  EXPECT_EQ(field.height, 3);
  EXPECT_TRUE(formats::Live(field, 0, 0));
  EXPECT_TRUE(formats::Live(field, 2, 2));

  // The box starts at plane cell (0, 0), so its offsets equal plane coordinates. Row 30 stays out,
  // or the height would be 31.
  Pattern ring = lifconv::TakeFromField(plane, 21, true);
  EXPECT_EQ(ring.width, 80);
  EXPECT_EQ(ring.height, 23);
  EXPECT_TRUE(formats::Live(ring, 0, 3));
  EXPECT_TRUE(formats::Live(ring, 79, 22));
  EXPECT_TRUE(formats::Live(ring, 40, 0));

  EXPECT_EQ(lifconv::TakeFromField(core::Plane{}, 21, true).width, 0);
}

}  // namespace
