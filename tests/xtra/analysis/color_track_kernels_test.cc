// The closest-color search: every fast version against the plain rule on many geometries, and
// the rule's exact corners (ties, the start distance, targets far outside 0 ... 255).
#include "analysis/color_track_kernels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "tests/xtra/analysis/pixel_query_test_support.h"
#include "tests/xtra/kernel_versions.h"

namespace velantor_test {
namespace {

using velantor::ClosestPixel;
using velantor::ColorTarget;

using NamedRowKernel = NamedKernel<velantor::ClosestInRowFn>;

std::vector<NamedRowKernel> RowKernels() {
  std::vector<NamedRowKernel> kernels = Runnable<NamedRowKernel>(
      {{"portable", &velantor::ClosestInRow_Portable},
       {"avx2", &velantor::ClosestInRow_Avx2, velantor::KernelVariant::kAvx2},
       {"avx512", &velantor::ClosestInRow_Avx512, velantor::KernelVariant::kAvx512},
       {"dispatched", velantor::BestClosestInRow()}});
  if (velantor::Avx512VbmiVnniRuns()) {
    kernels.push_back({"avx512 vbmi", &velantor::ClosestInRow_Avx512Vbmi});
  }
  return kernels;
}

// Every kernel, through the frame pass, answers what the reference answers.
void ExpectAllMatchReference(const TestFrame& frame, const ColorTarget& target) {
  const ClosestPixel expected = velantor::FindClosestPixel_Reference(frame.frame(), target);
  for (const NamedRowKernel& kernel : RowKernels()) {
    const ClosestPixel got = velantor::FindClosestPixel(frame.frame(), target, kernel.fn);
    ASSERT_EQ(got, expected) << kernel.name << " target " << target.red << "," << target.green
                             << "," << target.blue << " answered row " << got.row << " column "
                             << got.column << ", expected " << expected.row << ","
                             << expected.column;
  }
}

TEST(ColorTrackKernelsTest, FastVersionsMatchTheRuleOnRandomFrames) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> channel(0, 255);
  std::uniform_int_distribution<int> wide(-400, 700);
  for (std::int32_t bpp : {3, 4}) {
    for (std::int32_t w : {1, 2, 3, 5, 7, 8, 9, 15, 16, 17, 31, 33, 47, 161, 322, 640}) {
      for (std::int32_t h : {1, 2, 3, 17, 480}) {
        if (w * h > 161 * 480 && w != 640) continue;  // keep the big frames few
        SCOPED_TRACE(::testing::Message() << w << "x" << h << "x" << bpp);
        TestFrame frame(w, h, bpp, static_cast<std::uint32_t>(w * 1000 + h * 10 + bpp));
        // Random frames rarely hold an exact match: plant the target at several places so the
        // search meets ties, in one row and across rows, in every lane and the last step.
        const ColorTarget target{channel(random), channel(random), channel(random)};
        std::uniform_int_distribution<std::int32_t> row(0, h - 1), column(0, w - 1);
        ExpectAllMatchReference(frame, target);
        for (int k = 0; k < 6; ++k) {
          frame.SetColor(row(random), column(random), target.red, target.green, target.blue);
        }
        ExpectAllMatchReference(frame, target);
        ExpectAllMatchReference(frame, ColorTarget{wide(random), wide(random), wide(random)});
      }
    }
  }
}

TEST(ColorTrackKernelsTest, FirstOfEquallyClosePixelsWinsInScanOrder) {
  // Stored row 0 is the bottom of the picture and is scanned first; within a row, left first.
  // The wide rows put the two pixels far apart in one row, and in the last, overlapping step
  // of a row that is no multiple of the eight pixels a vector step takes.
  struct Case {
    const char* what;
    std::int32_t width, rowA, columnA, rowB, columnB;
    ClosestPixel expected;
  };
  const Case cases[] = {
      {"same row, different lanes", 43, 4, 21, 4, 3, {4, 3}},
      {"same row, same lane of later steps", 43, 4, 9, 4, 1, {4, 1}},
      {"lower row beats a left column", 43, 2, 37, 9, 0, {2, 37}},
      {"last columns, overlapping step", 43, 0, 42, 0, 38, {0, 38}},
      {"same row, far apart", 640, 4, 200, 4, 70, {4, 70}},
      {"same row, 63 apart", 640, 4, 127, 4, 64, {4, 64}},
      {"neighbours in different steps", 640, 4, 64, 4, 63, {4, 63}},
      {"wide row's last columns, overlapping step", 643, 0, 642, 0, 636, {0, 636}},
      {"lower row beats a far left column", 640, 2, 600, 9, 5, {2, 600}},
  };
  for (std::int32_t bpp : {3, 4}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << c.what << " at " << bpp);
      TestFrame frame(c.width, 12, bpp, 3);
      // Keep every random pixel away from the target so only the two planted ones are close.
      for (std::int32_t r = 0; r < 12; ++r) {
        for (std::int32_t x = 0; x < c.width; ++x) frame.SetColor(r, x, 200, 200, (r + x) % 56);
      }
      frame.SetColor(c.rowA, c.columnA, 10, 20, 30);
      frame.SetColor(c.rowB, c.columnB, 10, 20, 30);
      const ColorTarget target{12, 20, 31};  // both at distance 5
      EXPECT_EQ(velantor::FindClosestPixel_Reference(frame.frame(), target), c.expected);
      ExpectAllMatchReference(frame, target);
    }
  }
}

TEST(ColorTrackKernelsTest, StartDistanceAndTargetsFarOutside) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  // Frame: white everywhere except one pixel (stored row 3, column 6) of red 255, green 0,
  // blue 0.
  struct Case {
    const char* what;
    ColorTarget target;
    ClosestPixel expected;
  };
  const Case cases[] = {
      {"exact match", {255, 0, 0}, {3, 6}},
      {"all 1000: every distance exceeds the start", {1000, 1000, 1000}, {0, 0}},
      // red 1254 is 999 from 255: 998001 < 1000000 wins; 1255 is exactly 1000000, no win.
      {"just inside the start distance", {1254, 0, 0}, {3, 6}},
      {"exactly the start distance", {1255, 0, 0}, {0, 0}},
      {"negative just inside", {255, -999, 0}, {3, 6}},
      {"largest integers", {kMax, kMax, kMax}, {0, 0}},
      {"smallest integers", {kMin, kMin, kMin}, {0, 0}},
      {"squares that leave 32 bits with others near", {kMax, 0, 0}, {0, 0}},
      {"sum of squares past 32 bits", {50000, 50000, 50000}, {0, 0}},
  };
  for (std::int32_t bpp : {3, 4}) {
    TestFrame frame(21, 5, bpp, 11);
    for (std::int32_t r = 0; r < 5; ++r) {
      for (std::int32_t x = 0; x < 21; ++x) frame.SetColor(r, x, 255, 255, 255);
    }
    frame.SetColor(3, 6, 255, 0, 0);
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << c.what << " at " << bpp);
      EXPECT_EQ(velantor::FindClosestPixel_Reference(frame.frame(), c.target), c.expected);
      ExpectAllMatchReference(frame, c.target);
    }
  }
}

TEST(ColorTrackKernelsTest, UniformFrameAnswersTheFirstPixel) {
  for (std::int32_t bpp : {3, 4}) {
    for (std::int32_t w : {1, 9, 640}) {
      TestFrame frame(w, 7, bpp, 5);
      for (std::int32_t r = 0; r < 7; ++r) {
        for (std::int32_t x = 0; x < w; ++x) frame.SetColor(r, x, 90, 80, 70);
      }
      for (const ColorTarget& target :
           {ColorTarget{90, 80, 70}, ColorTarget{0, 0, 0}, ColorTarget{255, 255, 255}}) {
        EXPECT_EQ(velantor::FindClosestPixel_Reference(frame.frame(), target), ClosestPixel{});
        ExpectAllMatchReference(frame, target);
      }
    }
  }
}

TEST(ColorTrackKernelsTest, EmptyFrameAnswersTheStartPosition) {
  const velantor::FrameView none;
  EXPECT_EQ(velantor::FindClosestPixel(none, ColorTarget{1, 2, 3}), ClosestPixel{});
  EXPECT_EQ(velantor::FindClosestPixel_Reference(none, ColorTarget{1, 2, 3}), ClosestPixel{});
}

}  // namespace
}  // namespace velantor_test
