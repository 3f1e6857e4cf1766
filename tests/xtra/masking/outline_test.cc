// Outline: the band outside the foreground without diagonal corners or cells facing
// foreground twice, counts from an earlier grow, the cells near the frame's edges, and the
// second stage that writes the mask itself while the scratch plane keeps the first stage's sums.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "tests/xtra/masking/refinement_test_planes.h"
#include "tests/xtra/masking/refinement_test_variants.h"

namespace velantor_test {
namespace {

struct PictureCase {
  const char* what;
  std::int32_t howWide;
  std::vector<std::string> before;
  std::vector<std::string> after;
};

TEST(OutlineTest, TurnsPicturesIntoTheExpectedOnes) {
  const PictureCase cases[] = {
      {"width 1 around a rectangle: its sides, no diagonal corners, the rectangle cleared; "
       "foreground on the frame's edge stays",
       1,
       {"..........", "..........", "...####...", "...####...", "...####...", "..........",
        "..........", "#........."},
       {"..........", "...####...", "..#....#..", "..#....#..", "..#....#..", "...####...",
        "..........", "#........."}},
      {"a gap one cell wide faces foreground on two sides",
       1,
       {".......", ".......", "..#.#..", "..#.#..", "..#.#..", ".......", "......."},
       {".......", "..#.#..", ".#...#.", ".#...#.", ".#...#.", "..#.#..", "......."}},
      {"width 2 around a lone cell looks only two away",
       2,
       {".........", ".........", ".........", ".........", "....#....", ".........", ".........",
        ".........", "........."},
       {".........", ".........", "....#....", ".........", "..#...#..", ".........", "....#....",
        ".........", "........."}},
      {"after a grow, a neighbour holding 2 makes no outline, one holding 1 does",
       1,
       {".......", ".......", ".......", "..2.1..", ".......", ".......", "......."},
       {".......", ".......", "....#..", ".....#.", "....#..", ".......", "......."}},
  };
  for (const PassVariant& variant : AllPassVariants()) {
    for (const PictureCase& c : cases) {
      SCOPED_TRACE(::testing::Message() << variant.name << ": " << c.what);
      TestPlanes planes = TestPlanes::FromRows(c.before);
      variant.Outline(planes.view(), c.howWide);
      EXPECT_EQ(planes.Rows(), Digits(c.after));
    }
  }
}

TEST(OutlineTest, ScratchPlaneKeepsTheFirstStageSums) {
  for (const PassVariant& variant : AllPassVariants()) {
    SCOPED_TRACE(variant.name);
    TestPlanes planes = TestPlanes::FromRows({".....", ".....", "..#..", ".....", "....."});
    variant.Outline(planes.view(), 1);
    EXPECT_EQ(planes.Rows(), Digits({".....", "..#..", ".#.#.", "..#..", "....."}));
    std::vector<std::string> sums;
    for (int y = 0; y < 5; ++y) {
      std::string row;
      for (int x = 0; x < 5; ++x) row += static_cast<char>('0' + planes.cell2(x, y));
      sums.push_back(row);
    }
    EXPECT_EQ(sums, (std::vector<std::string>{"00000", "00100", "01110", "00100", "00000"}));
  }
}

TEST(OutlineTest, WidthsThatRunNoPassOrLeaveNoCellChangeNothing) {
  for (const PassVariant& variant : AllPassVariants()) {
    for (std::int32_t howWide : {0, -1, INT_MIN, 4, 5, INT_MAX}) {
      SCOPED_TRACE(::testing::Message() << variant.name << " width " << howWide);
      TestPlanes planes = TestPlanes::FromRows(
          {"........", "..##....", "..##....", "........", "........", "...#...."});
      const std::vector<std::uint8_t> before = planes.mask();
      variant.Outline(planes.view(), howWide);
      EXPECT_EQ(planes.mask(), before);
    }
  }
}

}  // namespace
}  // namespace velantor_test
