// Grow and shrink: only the four cells exactly d away count, grown cells hold counts (modulo
// 256), shrinking needs all five set, and the cells within d of the frame's edges, or a
// distance that leaves no cell, change nothing.
#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <string>
#include <vector>

#include "tests/xtra/masking/refinement_test_planes.h"
#include "tests/xtra/masking/refinement_test_variants.h"

namespace velantor_test {
namespace {

struct PictureCase {
  const char* what;
  std::int32_t howMuch;
  std::vector<std::string> before;
  std::vector<std::string> after;
};

TEST(GrowShrinkTest, TurnsPicturesIntoTheExpectedOnes) {
  const PictureCase cases[] = {
      {"grow 3 on a lone cell: the cell and the four cells three away, none between",
       3,
       {".............", ".............", ".............", ".............", ".............",
        ".............", "......#......", ".............", ".............", ".............",
        ".............", ".............", "............."},
       {".............", ".............", ".............", "......#......", ".............",
        ".............", "...#..#..#...", ".............", ".............", "......#......",
        ".............", ".............", "............."}},
      {"grow 1 on a 3 x 3 block: each cell counts itself and its four axis neighbours",
       1,
       {".......", ".......", "..###..", "..###..", "..###..", ".......", "......."},
       {".......", "..111..", ".13431.", ".14541.", ".13431.", "..111..", "......."}},
      {"shrink 1: a line one cell wide disappears, a 3 x 3 block of 7s leaves its centre as 1",
       -1,
       {"...........", "...........", ".#########.", "...........", "...........", "....777....",
        "....777....", "....777....", "..........."},
       {"...........", "...........", "...........", "...........", "...........", "...........",
        ".....#.....", "...........", "..........."}},
      {"shrink 1 keeps foreground on the frame's edge, outside the range",
       -1,
       {"##########", "..........", ".###......", ".###......", "..........", "#........."},
       {"##########", "..........", "..........", "..........", "..........", "#........."}},
  };
  for (const PassVariant& variant : AllPassVariants()) {
    for (const PictureCase& c : cases) {
      SCOPED_TRACE(::testing::Message() << variant.name << ": " << c.what);
      TestPlanes planes = TestPlanes::FromRows(c.before);
      variant.GrowShrink(planes.view(), c.howMuch);
      EXPECT_EQ(planes.Rows(), Digits(c.after));
    }
  }
}

TEST(GrowShrinkTest, GrowSumsWrapModulo256) {
  for (const PassVariant& variant : AllPassVariants()) {
    SCOPED_TRACE(variant.name);
    TestPlanes planes(3, 3);
    for (int x = 0; x < 3; ++x) {
      for (int y = 0; y < 3; ++y) planes.at(x, y) = 100;
    }
    planes.at(1, 1) = 255;
    variant.GrowShrink(planes.view(), 1);
    EXPECT_EQ(planes.cell(1, 1), (255 + 4 * 100) % 256);
    EXPECT_EQ(planes.cell(0, 1), 100);
  }
}

TEST(GrowShrinkTest, DistancesThatLeaveNoCellChangeNothing) {
  struct Case {
    int w, h;
    std::int32_t howMuch;
    bool changes;
  };
  const Case cases[] = {
      {7, 7, 3, true},          {7, 7, -3, true},         {7, 7, 4, false},
      {7, 7, -4, false},        {6, 9, 3, false},         {9, 6, -3, false},
      {20, 20, INT_MAX, false}, {20, 20, INT_MIN, false}, {1, 1, 1, false},
  };
  for (const PassVariant& variant : AllPassVariants()) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message()
                   << variant.name << " " << c.w << "x" << c.h << " by " << c.howMuch);
      // The only cell a pass of distance 3 computes on 7 x 7 is the centre. It is set, and so
      // are three of its four cells three away: growing gives 4, shrinking clears it.
      TestPlanes planes(c.w, c.h);
      for (int x = 0; x < c.w; ++x) {
        for (int y = 0; y < c.h; ++y) planes.at(x, y) = (x == 3 || y == 3) ? 1 : 0;
      }
      if (c.h > 3) planes.at(0, 3) = 0;
      const TestPlanes before = planes;
      variant.GrowShrink(planes.view(), c.howMuch);
      if (!c.changes) {
        EXPECT_EQ(planes.mask(), before.mask());
      } else {
        TestPlanes expected = before;
        expected.at(3, 3) = c.howMuch > 0 ? 4 : 0;
        EXPECT_EQ(planes.mask(), expected.mask());
      }
    }
  }
}

}  // namespace
}  // namespace velantor_test
