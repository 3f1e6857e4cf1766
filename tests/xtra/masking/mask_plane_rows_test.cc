// Cells between the plane's column order and row blocks: every block height and width, and
// nothing written outside the block.
#include "masking/mask_plane_rows.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

namespace velantor_test {
namespace {

using velantor::kMaxFrameHeight;
using velantor::kMaxFrameWidth;
using velantor::PlaneRowBlock;

std::uint8_t plane[kMaxFrameWidth][kMaxFrameHeight];

TEST(MaskPlaneRowsTest, RoundTripsEveryBlockShapeAndTouchesNothingElse) {
  std::mt19937 rng(5);
  // Every height up to 17, then around each further group of 16 rows up to a full block.
  std::vector<int> heights;
  for (int rows = 1; rows <= 17; ++rows) heights.push_back(rows);
  for (int rows : {31, 32, 33, 47, 48, 49, 63, velantor::kPlaneBlockRows}) heights.push_back(rows);
  for (int rows : heights) {
    for (int pixels : {1, 15, 16, 17, 33, 161, 640}) {
      for (int y0 : {0, 7, kMaxFrameHeight - velantor::kPlaneBlockRows}) {
        SCOPED_TRACE(::testing::Message() << rows << " rows of " << pixels << " at " << y0);
        std::memset(plane, 0x33, sizeof plane);
        for (int x = 0; x < pixels; ++x) {
          for (int r = 0; r < rows; ++r) plane[x][y0 + r] = static_cast<std::uint8_t>(rng());
        }
        PlaneRowBlock block;
        std::memset(block, 0xEE, sizeof block);
        velantor::PlaneToRows(plane, y0, rows, pixels, block);
        for (int r = 0; r < velantor::kPlaneBlockRows; ++r) {
          for (int x = 0; x < kMaxFrameWidth; ++x) {
            const bool inside = r < rows && x < pixels;
            ASSERT_EQ(block[r][x], inside ? plane[x][y0 + r] : 0xEE) << r << "," << x;
          }
        }
        // Back into a plane of markers, with fresh values.
        for (int r = 0; r < rows; ++r) {
          for (int x = 0; x < pixels; ++x) block[r][x] = static_cast<std::uint8_t>(rng());
        }
        std::memset(plane, 0xEE, sizeof plane);
        velantor::RowsToPlane(block, y0, rows, pixels, plane);
        for (int x = 0; x < kMaxFrameWidth; ++x) {
          for (int y = 0; y < kMaxFrameHeight; ++y) {
            const bool inside = x < pixels && y >= y0 && y < y0 + rows;
            ASSERT_EQ(plane[x][y], inside ? block[y - y0][x] : 0xEE) << x << "," << y;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace velantor_test
