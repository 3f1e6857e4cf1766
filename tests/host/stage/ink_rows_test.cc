// The AVX2 ink rows against the portable ones, byte for byte, for every ink at every length
// and weight, on guarded rows so that a read or write past the last pixel faults; and which
// set runs under VELANTOR_CPU.
#include "host/stage/ink_rows.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "tests/xtra/guarded_buffer.h"

namespace stage {
namespace {

using velantor_test::GuardedBuffer;

constexpr InkOp kOps[] = {InkOp::kCopy,     InkOp::kAddPin,   InkOp::kAdd,    InkOp::kSubtractPin,
                          InkOp::kSubtract, InkOp::kLightest, InkOp::kDarkest};

// A sprite run as the gather leaves it: any colours, each pixel shown (255) or not (0).
void FillRun(GuardedBuffer& run, std::mt19937& rng) {
  run.FillRandom(rng);
  for (std::size_t k = 3; k < run.size(); k += 4) run.data()[k] = (rng() & 1) != 0 ? 255 : 0;
}

TEST(InkRowsTest, Avx2MatchesPortableForEveryInkLengthAndWeight) {
#if VELANTOR_STAGE_X86
  if (!__builtin_cpu_supports("avx2")) GTEST_SKIP() << "no AVX2 on this processor";
  const InkRows portable = PortableInkRows();
  const InkRows avx2 = Avx2InkRows();
  std::mt19937 rng(21);
  for (const InkOp op : kOps) {
    for (const unsigned weight : {0u, 1u, 127u, 128u, 200u, 255u, 256u}) {
      for (std::size_t count = 0; count <= 70; ++count) {
        SCOPED_TRACE(testing::Message() << "op " << static_cast<int>(op) << ", weight " << weight
                                        << ", " << count << " pixels");
        GuardedBuffer run(count * 4);
        FillRun(run, rng);
        GuardedBuffer stageRow(count * 4);
        stageRow.FillRandom(rng);
        std::vector<std::uint8_t> want(stageRow.data(), stageRow.data() + count * 4);
        portable[op](run.data(), want.data(), count, weight);
        avx2[op](run.data(), stageRow.data(), count, weight);
        ASSERT_EQ(std::vector<std::uint8_t>(stageRow.data(), stageRow.data() + count * 4), want);
      }
    }
  }
#else
  GTEST_SKIP() << "AVX2 kernels are built on x86 only";
#endif
}

// Hidden pixels and every stage pixel's fourth byte come through untouched, in every set.
TEST(InkRowsTest, HiddenPixelsAndTheFourthByteAreKept) {
  std::vector<InkRows> sets{PortableInkRows()};
#if VELANTOR_STAGE_X86
  if (__builtin_cpu_supports("avx2")) sets.push_back(Avx2InkRows());
#endif
  std::mt19937 rng(22);
  for (const InkRows& rows : sets) {
    for (const InkOp op : kOps) {
      constexpr std::size_t kCount = 37;
      std::vector<std::uint8_t> run(kCount * 4);
      for (auto& byte : run) byte = static_cast<std::uint8_t>(rng());
      for (std::size_t k = 0; k < kCount; ++k) run[4 * k + 3] = k % 3 == 0 ? 255 : 0;
      std::vector<std::uint8_t> stageRow(kCount * 4);
      for (auto& byte : stageRow) byte = static_cast<std::uint8_t>(rng());
      const std::vector<std::uint8_t> before = stageRow;
      rows[op](run.data(), stageRow.data(), kCount, 256);
      for (std::size_t k = 0; k < kCount; ++k) {
        SCOPED_TRACE(testing::Message() << "op " << static_cast<int>(op) << ", pixel " << k);
        EXPECT_EQ(stageRow[4 * k + 3], before[4 * k + 3]);
        if (k % 3 != 0) {
          EXPECT_EQ(std::memcmp(&stageRow[4 * k], &before[4 * k], 4), 0);
        }
      }
    }
  }
}

TEST(InkRowsTest, VelantorCpuPortableKeepsToThePortableKernels) {
  const char* setting = std::getenv("VELANTOR_CPU");
  if (setting != nullptr && std::string(setting) == "portable") {
    EXPECT_FALSE(InkRowsUseAvx2());
    EXPECT_EQ(BestInkRows()[InkOp::kAdd], PortableInkRows()[InkOp::kAdd]);
  } else {
#if VELANTOR_STAGE_X86
    EXPECT_EQ(InkRowsUseAvx2(), __builtin_cpu_supports("avx2") != 0);
#else
    EXPECT_FALSE(InkRowsUseAvx2());
#endif
  }
}

}  // namespace
}  // namespace stage
