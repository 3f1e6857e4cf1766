// Soft edge: 3 x 3 sums inside the frame, the border multiplied by 9 once (also where the
// first and last column or row coincide), both modulo 256.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/xtra/masking/refinement_test_planes.h"
#include "tests/xtra/masking/refinement_test_variants.h"

namespace velantor_test {
namespace {

TEST(SoftEdgeTest, TurnsPicturesIntoTheExpectedOnes) {
  struct Case {
    const char* what;
    std::vector<std::string> before;
    std::vector<std::string> after;
  };
  const Case cases[] = {
      {"a lone cell becomes a 3 x 3 block of 1s",
       {".......", ".......", ".......", "...#...", ".......", ".......", "......."},
       {".......", ".......", "..111..", "..111..", "..111..", ".......", "......."}},
      {"a block in the corner: 9 on the border, graded cells inside",
       {"##...", "##...", ".....", "....."},
       {"99...", "942..", ".21..", "....."}},
  };
  for (const PassVariant& variant : AllPassVariants()) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << variant.name << ": " << c.what);
      TestPlanes planes = TestPlanes::FromRows(c.before);
      variant.SoftEdge(planes.view());
      EXPECT_EQ(planes.Rows(), c.after);
    }
  }
}

TEST(SoftEdgeTest, SumsAndBorderWrapModulo256) {
  // A ring of v around a 0 centre: the centre sums 8 v, the ring (all border) becomes 9 v.
  for (const PassVariant& variant : AllPassVariants()) {
    for (int v : {1, 5, 29, 255}) {
      SCOPED_TRACE(::testing::Message() << variant.name << " v " << v);
      TestPlanes planes(3, 3);
      for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 3; ++y) planes.at(x, y) = static_cast<std::uint8_t>(v);
      }
      planes.at(1, 1) = 0;
      variant.SoftEdge(planes.view());
      EXPECT_EQ(planes.cell(1, 1), (8 * v) % 256);
      for (const auto& [x, y] : {std::pair{0, 0}, {1, 0}, {2, 1}, {0, 2}, {2, 2}}) {
        EXPECT_EQ(planes.cell(x, y), (9 * v) % 256) << x << "," << y;
      }
    }
  }
}

TEST(SoftEdgeTest, FramesWithoutInsideMultiplyEachCellOnce) {
  struct Case {
    int w, h;
  };
  for (const PassVariant& variant : AllPassVariants()) {
    for (const Case& c : {Case{1, 1}, Case{1, 7}, Case{7, 1}, Case{2, 2}, Case{2, 40}, Case{40, 2},
                          Case{640, 1}, Case{1, 480}}) {
      for (int v : {1, 100, 255}) {
        SCOPED_TRACE(::testing::Message()
                     << variant.name << " " << c.w << "x" << c.h << " v " << v);
        TestPlanes planes(c.w, c.h);
        for (int x = 0; x < c.w; ++x) {
          for (int y = 0; y < c.h; ++y) planes.at(x, y) = static_cast<std::uint8_t>(v);
        }
        variant.SoftEdge(planes.view());
        for (int x = 0; x < c.w; ++x) {
          for (int y = 0; y < c.h; ++y)
            ASSERT_EQ(planes.cell(x, y), (9 * v) % 256) << x << "," << y;
        }
      }
    }
  }
}

}  // namespace
}  // namespace velantor_test
