// The AVX2 ink and pixel rows against the portable ones, byte for byte, for every ink at every
// length and weight, on guarded rows so that a read or write past the last pixel faults; and
// which set runs under VELANTOR_CPU.
#include "host/stage/ink_rows.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "host/stage/pixel_rows.h"
#include "host/stage/stage_kernels.h"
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

TEST(StageKernelsTest, VelantorCpuPortableKeepsToThePortableKernels) {
  const char* setting = std::getenv("VELANTOR_CPU");
  if (setting != nullptr && std::string(setting) == "portable") {
    EXPECT_FALSE(StageKernelsUseAvx2());
    EXPECT_EQ(BestStageKernels().inks[InkOp::kAdd], PortableInkRows()[InkOp::kAdd]);
    EXPECT_EQ(BestStageKernels().pixels.pack, PortablePixelRows().pack);
  } else {
#if VELANTOR_STAGE_X86
    EXPECT_EQ(StageKernelsUseAvx2(), __builtin_cpu_supports("avx2") != 0);
#else
    EXPECT_FALSE(StageKernelsUseAvx2());
#endif
  }
}

// The AVX2 pixel moves against the portable ones at every length, guarded on both sides of
// the kernel: a read past the source's last pixel or a write past the destination's faults.
TEST(PixelRowsTest, Avx2MatchesPortableAtEveryLength) {
#if VELANTOR_STAGE_X86
  if (!__builtin_cpu_supports("avx2")) GTEST_SKIP() << "no AVX2 on this processor";
  const PixelRows portable = PortablePixelRows();
  const PixelRows avx2 = Avx2PixelRows();
  std::mt19937 rng(23);
  for (std::size_t count = 0; count <= 70; ++count) {
    SCOPED_TRACE(testing::Message() << count << " pixels");
    for (const std::uint8_t fourth : {std::uint8_t{0}, std::uint8_t{255}}) {
      for (const int bytes : {3, 4}) {
        GuardedBuffer source(count * bytes);
        source.FillRandom(rng);
        std::vector<std::uint8_t> want(count * 4);
        GuardedBuffer got(count * 4);
        const ExpandRowFn mine = bytes == 3 ? avx2.expandRgb : avx2.expandBgra;
        const ExpandRowFn rule = bytes == 3 ? portable.expandRgb : portable.expandBgra;
        rule(source.data(), want.data(), count, fourth);
        mine(source.data(), got.data(), count, fourth);
        ASSERT_EQ(std::vector<std::uint8_t>(got.data(), got.data() + count * 4), want)
            << bytes << " bytes, fourth byte " << int{fourth};
      }
    }
    GuardedBuffer stagePixels(count * 4);
    stagePixels.FillRandom(rng);
    std::vector<std::uint8_t> want(count * 3);
    GuardedBuffer got(count * 3);
    portable.pack(stagePixels.data(), want.data(), count);
    avx2.pack(stagePixels.data(), got.data(), count);
    ASSERT_EQ(std::vector<std::uint8_t>(got.data(), got.data() + count * 3), want);
  }
#else
  GTEST_SKIP() << "AVX2 kernels are built on x86 only";
#endif
}

// What the portable moves do, on one known pixel of each kind.
TEST(PixelRowsTest, PortableMovesPutChannelsInPlace) {
  const PixelRows rows = PortablePixelRows();
  const std::uint8_t rgb[3] = {1, 2, 3};
  const std::uint8_t bgra[4] = {3, 2, 1, 9};
  std::uint8_t out[4] = {};
  rows.expandRgb(rgb, out, 1, 255);
  EXPECT_EQ(std::vector<std::uint8_t>(out, out + 4), (std::vector<std::uint8_t>{1, 2, 3, 255}));
  rows.expandBgra(bgra, out, 1, 0);
  EXPECT_EQ(std::vector<std::uint8_t>(out, out + 4), (std::vector<std::uint8_t>{1, 2, 3, 0}));
  std::uint8_t packed[3] = {};
  rows.pack(out, packed, 1);
  EXPECT_EQ(std::vector<std::uint8_t>(packed, packed + 3), (std::vector<std::uint8_t>{1, 2, 3}));
}

}  // namespace
}  // namespace stage
