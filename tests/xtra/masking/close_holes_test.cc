// Close holes: the thresholds of each howBig, the 13-cell neighbourhood, exact sums of large
// cell values, and the two outermost rows and columns that the pass never changes.
#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <utility>
#include <vector>

#include "tests/xtra/masking/refinement_test_planes.h"
#include "tests/xtra/masking/refinement_test_variants.h"

namespace velantor_test {
namespace {

// The 13 cells within two steps of the centre of a 5 x 5 plane, centre last.
const std::vector<std::pair<int, int>> kDiamond = {{2, 0}, {1, 1}, {2, 1}, {3, 1}, {0, 2},
                                                   {1, 2}, {3, 2}, {4, 2}, {1, 3}, {2, 3},
                                                   {3, 3}, {2, 4}, {2, 2}};

// A 5 x 5 plane whose only computed cell is the centre, with `sum` of its 13 cells set and
// the centre holding `centre`. The 12 cells outside the diamond are set too: they must not
// count.
TestPlanes DiamondWithSum(int sum, std::uint8_t centre) {
  TestPlanes planes(5, 5);
  for (int x = 0; x < 5; ++x) {
    for (int y = 0; y < 5; ++y) planes.at(x, y) = 1;
  }
  for (const auto& [x, y] : kDiamond) planes.at(x, y) = 0;
  planes.at(2, 2) = centre;
  int set = centre;
  for (std::size_t i = 0; set < sum; ++i) {
    planes.at(kDiamond[i].first, kDiamond[i].second) = 1;
    ++set;
  }
  return planes;
}

TEST(CloseHolesTest, EachHowBigFollowsItsThresholds) {
  constexpr int kNever = 14;
  struct Row {
    std::int32_t howBig;
    int setFrom;  // becomes 1 when s >= setFrom
    int clearTo;  // becomes 0 when s <= clearTo (wins over setFrom)
  };
  const Row rows[] = {{INT_MIN, kNever, -1},
                      {-7, kNever, -1},
                      {-1, kNever, -1},
                      {1, 11, 2},
                      {2, 9, 4},
                      {3, 7, 6},
                      {4, 9, 8},
                      {5, 11, 10},
                      {6, 13, 12},
                      {7, kNever, 13},
                      {100, kNever, 13},
                      {INT_MAX, kNever, 13}};
  for (const PassVariant& variant : AllPassVariants()) {
    for (const Row& row : rows) {
      for (int sum = 0; sum <= 13; ++sum) {
        for (std::uint8_t centre : {0, 1}) {
          if ((centre == 1 && sum == 0) || (centre == 0 && sum == 13)) continue;
          SCOPED_TRACE(::testing::Message() << variant.name << " howBig " << row.howBig << " s "
                                            << sum << " centre " << int{centre});
          TestPlanes planes = DiamondWithSum(sum, centre);
          const std::vector<std::uint8_t> before = planes.mask();
          variant.CloseHoles(planes.view(), row.howBig);
          const int expected = sum <= row.clearTo ? 0 : (sum >= row.setFrom ? 1 : centre);
          EXPECT_EQ(planes.cell(2, 2), expected);
          planes.at(2, 2) = before[2 * 5 + 2];
          EXPECT_EQ(planes.mask(), before) << "a cell outside the range changed";
        }
      }
    }
  }
}

TEST(CloseHolesTest, RemovesASpeckAndFillsAOneCellHole) {
  for (const PassVariant& variant : AllPassVariants()) {
    SCOPED_TRACE(variant.name);
    TestPlanes speck(9, 9);
    speck.at(4, 4) = 1;
    variant.CloseHoles(speck.view(), 1);
    EXPECT_EQ(speck.Rows(), TestPlanes(9, 9).Rows());

    TestPlanes hole(9, 9);
    for (int x = 0; x < 9; ++x) {
      for (int y = 0; y < 9; ++y) hole.at(x, y) = (x == 4 && y == 4) ? 0 : 1;
    }
    variant.CloseHoles(hole.view(), 1);
    EXPECT_EQ(hole.cell(4, 4), 1);
  }
}

TEST(CloseHolesTest, SumsCellValuesExactlyBeyondAByte) {
  // Two cells next to the centre of a 5 x 5 plane carry a + b; the centre is 0.
  struct Case {
    std::int32_t howBig;
    std::uint8_t a, b;
    int expected;
  };
  const Case cases[] = {
      {-1, 7, 7, 0},        // 14 is not above 12 + 2
      {-1, 7, 8, 1},        // 15 is
      {-200, 255, 157, 0},  // 412 is not above 412
      {-200, 255, 158, 1},  // 413 is
      {128, 255, 1, 0},     // 256 is below 257
      {128, 255, 2, 1},     // 257 is not below 257, and is above -244
  };
  for (const PassVariant& variant : AllPassVariants()) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message()
                   << variant.name << " howBig " << c.howBig << " sum " << c.a + c.b);
      TestPlanes planes(5, 5);
      planes.at(1, 2) = c.a;
      planes.at(2, 3) = c.b;
      variant.CloseHoles(planes.view(), c.howBig);
      EXPECT_EQ(planes.cell(2, 2), c.expected);
    }
  }
}

TEST(CloseHolesTest, NeverChangesTheTwoOutermostRowsAndColumns) {
  std::mt19937 rng(7);
  for (const PassVariant& variant : AllPassVariants()) {
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{12, 10}, {4, 40}, {40, 4}}) {
      SCOPED_TRACE(::testing::Message() << variant.name << " " << w << "x" << h);
      TestPlanes planes(w, h);
      planes.Fill(rng, [](std::mt19937& r) { return static_cast<std::uint8_t>(r() % 2); });
      const TestPlanes before = planes;
      variant.CloseHoles(planes.view(), 7);
      for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) {
          const bool inRange = x >= 2 && x <= w - 3 && y >= 2 && y <= h - 3;
          ASSERT_EQ(planes.cell(x, y), inRange ? 0 : before.cell(x, y)) << x << "," << y;
        }
      }
    }
  }
}

}  // namespace
}  // namespace velantor_test
