// Rows of bits into the plane's column order: every block height around the 32-row halves the
// vector version reads, odd widths, the last block of the plane, and nothing written outside
// the block. The plane ends at an inaccessible page, so a store past its last cell crashes.
#include "masking/mask_plane_bit_rows.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "tests/xtra/guarded_buffer.h"
#include "tests/xtra/kernel_versions.h"

namespace velantor_test {
namespace {

using velantor::BitRowBlock;
using velantor::kBitBlockRows;
using velantor::kMaxFrameHeight;
using velantor::kMaxFrameWidth;

using BitRowsVariant = NamedKernel<velantor::BitRowsToPlaneFn>;

constexpr std::uint8_t kUntouched = 0xEE;

TEST(MaskPlaneBitRowsTest, EveryVersionWritesEachCellItsBitAndNothingElse) {
  const std::vector<BitRowsVariant> variants = Runnable<BitRowsVariant>(
      {{"reference", &velantor::BitRowsToPlane_Reference},
       {"avx512", &velantor::BitRowsToPlane_Avx512, velantor::KernelVariant::kAvx512}});
  GuardedBuffer cells(static_cast<std::size_t>(kMaxFrameWidth) * kMaxFrameHeight);
  auto* plane = reinterpret_cast<std::uint8_t(*)[kMaxFrameHeight]>(cells.data());
  std::mt19937 rng(17);
  static BitRowBlock words;
  std::vector<std::uint8_t> expected(cells.size());
  for (int rows : {1, 2, 15, 31, 32, 33, 63, kBitBlockRows}) {
    for (int pixels : {1, 15, 16, 17, 33, 161, 639, kMaxFrameWidth}) {
      // The first block, one starting off a line, and the plane's last rows.
      for (int y0 : {0, 7, kMaxFrameHeight - rows}) {
        for (auto& word : words) {
          for (std::uint16_t& w : word) w = static_cast<std::uint16_t>(rng());
        }
        // The cells as the rule gives them, markers outside the block.
        std::memset(expected.data(), kUntouched, expected.size());
        for (int x = 0; x < pixels; ++x) {
          for (int r = 0; r < rows; ++r) {
            expected[static_cast<std::size_t>(x) * kMaxFrameHeight + y0 + r] =
                static_cast<std::uint8_t>((words[x / 16][r] >> (x % 16)) & 1);
          }
        }
        for (const BitRowsVariant& v : variants) {
          SCOPED_TRACE(::testing::Message()
                       << v.name << ": " << rows << " rows of " << pixels << " at " << y0);
          std::memset(cells.data(), kUntouched, cells.size());
          v.fn(words, y0, rows, pixels, plane);
          if (std::memcmp(cells.data(), expected.data(), cells.size()) == 0) continue;
          for (std::size_t i = 0; i < cells.size(); ++i) {
            ASSERT_EQ(cells.data()[i], expected[i])
                << "column " << i / kMaxFrameHeight << ", row " << i % kMaxFrameHeight;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace velantor_test
