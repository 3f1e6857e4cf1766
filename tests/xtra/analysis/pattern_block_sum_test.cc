// The block-sum kernels of pattern tracking against the rule: which bytes count, how the sum
// wraps, and every fast kernel equal to the reference on random blocks that end at the very
// end of their buffers.
#include "analysis/pattern_block_sum.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "analysis/pattern_search.h"
#include "tests/xtra/analysis/pattern_test_support.h"
#include "tests/xtra/kernel_versions.h"

namespace velantor_test {
namespace {

using velantor::BlockSumFn;

using Kernel = NamedKernel<BlockSumFn>;

std::vector<Kernel> Kernels() {
  return Runnable<Kernel>({{"reference", &velantor::BlockSum_Reference},
                           {"portable", &velantor::BlockSum_Portable},
                           {"avx2", &velantor::BlockSum_Avx2, velantor::KernelVariant::kAvx2},
                           {"dispatched", velantor::BestBlockSum()}});
}

TEST(PatternBlockSum, CountsOnlyTheColorBytesOfSampledPixels) {
  // Two rows of 4-byte pixels sampled every second pixel (period 8): per sample the blue,
  // green and red differ by 1, 2 and 3; the fourth byte and the skipped pixels differ wildly.
  const int rows = 2;
  const int samples = 5;
  const std::ptrdiff_t stride = 96;
  std::vector<std::uint8_t> pattern(stride * rows, 0);
  std::vector<std::uint8_t> candidate(stride * rows, 250);
  for (int k = 0; k < rows; ++k) {
    for (int s = 0; s < samples; ++s) {
      std::uint8_t* c = &candidate[k * stride + s * 8];
      c[0] = 1;
      c[1] = 2;
      c[2] = 3;
    }
  }
  for (const Kernel& kernel : Kernels()) {
    SCOPED_TRACE(kernel.name);
    EXPECT_EQ(kernel.fn(pattern.data(), stride, candidate.data(), stride, rows, samples, 8),
              static_cast<std::uint32_t>(rows * samples * (1 + 4 + 9)));
    // A pixel difference is symmetric.
    EXPECT_EQ(kernel.fn(candidate.data(), stride, pattern.data(), stride, rows, samples, 8),
              static_cast<std::uint32_t>(rows * samples * (1 + 4 + 9)));
    EXPECT_EQ(kernel.fn(pattern.data(), stride, candidate.data(), stride, 0, samples, 8), 0u);
  }
}

TEST(PatternBlockSum, TheSumWrapsAt32Bits) {
  // 479 rows of 640 pixels differing by 255 in every color: 59,785,740,000 before wrapping.
  const int rows = 479;
  const int samples = 640;
  const std::ptrdiff_t stride = 640 * 3;
  std::vector<std::uint8_t> black(stride * rows, 0);
  std::vector<std::uint8_t> white(stride * rows, 255);
  const std::uint64_t exact = std::uint64_t{rows} * samples * 3 * 255 * 255;
  ASSERT_GT(exact, std::uint64_t{0xFFFFFFFF});
  for (const Kernel& kernel : Kernels()) {
    SCOPED_TRACE(kernel.name);
    EXPECT_EQ(kernel.fn(black.data(), stride, white.data(), stride, rows, samples, 3),
              static_cast<std::uint32_t>(exact));
  }
}

TEST(PatternBlockSum, EveryKernelMatchesTheReferenceUpToTheBufferEnd) {
  std::mt19937 random(20);
  const int sampleCounts[] = {1,  2,  3,  5,  6,  10, 11, 12,  15, 16,
                              20, 21, 22, 32, 33, 40, 41, 161, 320};
  for (int period : {3, 4, 6, 8}) {
    for (int samples : sampleCounts) {
      for (int rows : {1, 2, 5}) {
        const int rowBytes = (samples - 1) * period + 3;
        // The blocks' rows lie apart by different strides, as packed and frame rows do.
        const std::ptrdiff_t patternStride = rowBytes + 13;
        const std::ptrdiff_t candidateStride = rowBytes + 5;
        // Both blocks end with the red byte of their last sample, right before a guard page.
        GuardedBuffer pattern(static_cast<std::size_t>(patternStride) * (rows - 1) + rowBytes);
        GuardedBuffer candidate(static_cast<std::size_t>(candidateStride) * (rows - 1) + rowBytes);
        FillRandom(pattern, random);
        FillRandom(candidate, random);
        const std::uint32_t expected =
            velantor::BlockSum_Reference(pattern.data(), patternStride, candidate.data(),
                                         candidateStride, rows, samples, period);
        for (const Kernel& kernel : Kernels()) {
          SCOPED_TRACE(::testing::Message() << kernel.name << " period " << period << " samples "
                                            << samples << " rows " << rows);
          ASSERT_EQ(kernel.fn(pattern.data(), patternStride, candidate.data(), candidateStride,
                              rows, samples, period),
                    expected);
        }
      }
    }
  }
}

TEST(PatternBlockSum, EqualBlocksSumToZeroWhateverTheSkippedBytesHold) {
  std::mt19937 random(21);
  for (int period : {4, 6, 8}) {
    const int samples = 37;
    const std::ptrdiff_t stride = samples * period;
    std::vector<std::uint8_t> pattern(stride * 3);
    for (auto& b : pattern) b = static_cast<std::uint8_t>(random());
    std::vector<std::uint8_t> candidate = pattern;
    for (std::size_t i = 0; i < candidate.size(); ++i) {
      if (static_cast<int>(i % stride) % period >= 3) candidate[i] ^= 0xFF;
    }
    for (const Kernel& kernel : Kernels()) {
      SCOPED_TRACE(::testing::Message() << kernel.name << " period " << period);
      EXPECT_EQ(kernel.fn(pattern.data(), stride, candidate.data(), stride, 3, samples, period),
                0u);
    }
  }
}

TEST(PatternPackColors, KeepsTheColorBytesOfEveryStepthPixel) {
  struct Case {
    int step, count;
  };
  for (const Case& c : {Case{6, 5}, Case{8, 4}, Case{3, 3}, Case{8, 0}}) {
    SCOPED_TRACE(c.step);
    // Reads end with the red byte of the last pixel, right before a guard page.
    GuardedBuffer src(c.count == 0 ? 1 : static_cast<std::size_t>(c.step) * (c.count - 1) + 3);
    for (std::size_t i = 0; i < src.size(); ++i) src.data()[i] = static_cast<std::uint8_t>(i);
    std::vector<std::uint8_t> packed(3 * c.count + 2, 0xEE);
    velantor::PackColors(src.data(), c.step, packed.data(), c.count);
    for (int i = 0; i < c.count; ++i) {
      for (int b = 0; b < 3; ++b) EXPECT_EQ(packed[3 * i + b], i * c.step + b) << i << " " << b;
    }
    EXPECT_EQ(packed[3 * c.count], 0xEE);
    EXPECT_EQ(packed[3 * c.count + 1], 0xEE);
  }
}

}  // namespace
}  // namespace velantor_test
