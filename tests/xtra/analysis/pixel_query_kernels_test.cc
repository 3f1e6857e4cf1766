// The rect queries' row kernels: every fast version against the plain rule, byte for byte,
// on runs that end at a page boundary.
#include "analysis/pixel_query_kernels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/xtra/analysis/pixel_query_test_support.h"
#include "tests/xtra/kernel_versions.h"

namespace velantor_test {
namespace {

struct NamedKernels {
  const char* name;
  velantor::RowIntegersFn colors;
  velantor::RowIntegersFn grays;
  velantor::KernelVariant needs = velantor::KernelVariant::kPortable;
};

std::vector<NamedKernels> FastKernels() {
  return Runnable<NamedKernels>(
      {{"portable", &velantor::RowColors_Portable, &velantor::RowGrays_Portable},
       {"avx2", &velantor::RowColors_Avx2, &velantor::RowGrays_Avx2,
        velantor::KernelVariant::kAvx2},
       {"dispatched", velantor::BestRowColors(), velantor::BestRowGrays()}});
}

// Runs `kernel` over `pixels` pixels into a buffer with guard words on both sides, and checks
// that exactly integersPerPixel * pixels integers were written.
std::vector<std::int32_t> RunKernel(velantor::RowIntegersFn kernel, const std::uint8_t* first,
                                    std::int32_t pixels, std::int32_t bpp, int integersPerPixel) {
  constexpr std::int32_t kGuard = 0x5A5A5A5A;
  const std::size_t count = static_cast<std::size_t>(pixels) * integersPerPixel;
  std::vector<std::int32_t> out(count + 16, kGuard);
  kernel(first, pixels, bpp, out.data() + 8);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(out[i], kGuard) << "written before the run";
    EXPECT_EQ(out[count + 8 + i], kGuard) << "written past the run";
  }
  return std::vector<std::int32_t>(out.begin() + 8, out.begin() + 8 + count);
}

TEST(PixelQueryKernelsTest, FastVersionsMatchTheRuleOnEveryRunLength) {
  for (std::int32_t bpp : {3, 4}) {
    for (std::int32_t pixels : {1, 2, 3, 5, 7, 8, 9, 15, 16, 17, 23, 161, 322, 640}) {
      SCOPED_TRACE(::testing::Message() << pixels << " pixels of " << bpp);
      // The run is the last row of a frame, so its last byte is the buffer's last byte.
      TestFrame frame(pixels, 2, bpp, static_cast<std::uint32_t>(pixels * 10 + bpp));
      const std::int32_t padding = LineLength(pixels, bpp) - pixels * bpp;
      const std::uint8_t* first = frame.Pixel(1, 0);
      ASSERT_EQ(frame.Pixel(1, pixels) + padding, frame.Pixel(2, 0));
      const auto colors = RunKernel(&velantor::RowColors_Reference, first, pixels, bpp, 3);
      const auto grays = RunKernel(&velantor::RowGrays_Reference, first, pixels, bpp, 1);
      for (const NamedKernels& kernel : FastKernels()) {
        SCOPED_TRACE(kernel.name);
        EXPECT_EQ(RunKernel(kernel.colors, first, pixels, bpp, 3), colors);
        EXPECT_EQ(RunKernel(kernel.grays, first, pixels, bpp, 1), grays);
      }
    }
  }
}

TEST(PixelQueryKernelsTest, ReferenceReadsRedGreenBlueFromBytesTwoOneZero) {
  const std::uint8_t pixels[] = {10, 20, 30, 99, 255, 255, 254, 98};
  struct Case {
    std::int32_t bpp;
    std::vector<std::int32_t> colors, grays;
  };
  // 4 bytes: (30, 20, 10) and (254, 255, 255): gray 764 / 3 = 254 with the fraction dropped.
  // 3 bytes: (30, 20, 10) and (255, 255, 99).
  const Case cases[] = {{4, {30, 20, 10, 254, 255, 255}, {20, 254}},
                        {3, {30, 20, 10, 255, 255, 99}, {20, 203}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bpp);
    std::vector<std::int32_t> colors(6), grays(2);
    velantor::RowColors_Reference(pixels, 2, c.bpp, colors.data());
    velantor::RowGrays_Reference(pixels, 2, c.bpp, grays.data());
    EXPECT_EQ(colors, c.colors);
    EXPECT_EQ(grays, c.grays);
  }
}

TEST(PixelQueryKernelsTest, GraysDivideEverySumExactly) {
  // Every sum 0 ... 765 once, as (sum / 3 + ...) spread over the three channels.
  std::vector<std::uint8_t> bytes;
  std::vector<std::int32_t> expected;
  for (int sum = 0; sum <= 765; ++sum) {
    const int blue = sum / 3, green = (sum - blue) / 2, red = sum - blue - green;
    bytes.insert(bytes.end(), {static_cast<std::uint8_t>(blue), static_cast<std::uint8_t>(green),
                               static_cast<std::uint8_t>(red), 0});
    expected.push_back(sum / 3);
  }
  const auto pixels = static_cast<std::int32_t>(expected.size());
  EXPECT_EQ(RunKernel(&velantor::RowGrays_Reference, bytes.data(), pixels, 4, 1), expected);
  for (const NamedKernels& kernel : FastKernels()) {
    SCOPED_TRACE(kernel.name);
    EXPECT_EQ(RunKernel(kernel.grays, bytes.data(), pixels, 4, 1), expected);
  }
}

}  // namespace
}  // namespace velantor_test
