// DrawDib's drawing against its pixel-by-pixel rule: the row kernels on guarded rows of every
// length, then whole draws of random frames at odd and even sizes, 24 and 32 bits, stored
// bottom-up and top-down, 1:1, stretched and shrunk, clipped at every edge of the stage and of
// the picture. Pictures end at an inaccessible page, so a kernel that reads past the last
// pixel faults.
#include "drawdib_stretch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "drawdib_rows.h"
#include "tests/xtra/guarded_buffer.h"

namespace vfw_draw {
namespace {

using velantor_test::GuardedBuffer;

struct NamedRows {
  const char* name;
  StretchRows rows;
};

bool ProcessorHasAvx512Vbmi() {
#if VELANTOR_DRAWDIB_X86
  return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
         __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512vbmi");
#else
  return false;
#endif
}

// The kernel sets that may run here; each vector set only where the processor has it.
std::vector<NamedRows> RowSets() {
  std::vector<NamedRows> sets{{"portable", PortableStretchRows()}};
#if VELANTOR_DRAWDIB_X86
  if (__builtin_cpu_supports("avx2")) sets.push_back({"avx2", Avx2StretchRows()});
  if (ProcessorHasAvx512Vbmi()) sets.push_back({"avx512vbmi", Avx512VbmiStretchRows()});
#endif
  return sets;
}

// Every destination byte of a copied row, against the rule through a column map of adjacent
// pixels; the destination is guarded too, so a write past the row's pixels faults.
TEST(DrawDibRowsTest, CopiesMatchTheRuleAtEveryLength) {
  std::mt19937 rng(11);
  for (const NamedRows& set : RowSets()) {
    for (const int bytesPerPixel : {3, 4}) {
      for (std::size_t count = 0; count <= 150; ++count) {
        SCOPED_TRACE(testing::Message()
                     << set.name << " " << bytesPerPixel << " bytes, " << count << " pixels");
        GuardedBuffer source(count * bytesPerPixel);
        source.FillRandom(rng);
        std::vector<std::int64_t> offsets;
        for (std::size_t k = 0; k < count; ++k) offsets.push_back(k * bytesPerPixel);
        std::vector<std::uint8_t> want(count * 3);
        GatherRowToRgb_Reference(source.data(), offsets.data(), 0, want.data(), count);
        GuardedBuffer got(count * 3);
        const CopyRowFn copy = bytesPerPixel == 4 ? set.rows.copyBgra : set.rows.copyBgr;
        copy(source.data(), got.data(), count);
        ASSERT_EQ(std::vector<std::uint8_t>(got.data(), got.data() + count * 3), want);
      }
    }
  }
}

// Gathers through random non-decreasing column maps, with the last pixel of the row shown so
// that a 4-byte read of a 3-byte pixel there would fault.
TEST(DrawDibRowsTest, GathersMatchTheRuleThroughAnyColumnMap) {
  std::mt19937 rng(12);
  for (const NamedRows& set : RowSets()) {
    for (const int bytesPerPixel : {3, 4}) {
      for (const std::size_t width : {1u, 2u, 4u, 5u, 8u, 9u, 16u, 17u, 40u}) {
        for (std::size_t count = 1; count <= 45; count += 4) {
          SCOPED_TRACE(testing::Message() << set.name << " " << bytesPerPixel << " bytes, width "
                                          << width << ", " << count << " pixels");
          const std::size_t rowBytes = width * bytesPerPixel;
          GuardedBuffer row(rowBytes);
          row.FillRandom(rng);
          std::vector<std::int64_t> offsets(count);
          for (auto& offset : offsets) offset = (rng() % width) * bytesPerPixel;
          std::sort(offsets.begin(), offsets.end());
          offsets.back() = static_cast<std::int64_t>((width - 1) * bytesPerPixel);
          const std::size_t wordColumns =
              WordColumns(offsets.data(), count, static_cast<std::int64_t>(rowBytes));
          std::vector<std::uint8_t> want(count * 3);
          GatherRowToRgb_Reference(row.data(), offsets.data(), wordColumns, want.data(), count);
          GuardedBuffer got(count * 3);
          set.rows.gather(row.data(), offsets.data(), wordColumns, got.data(), count);
          ASSERT_EQ(std::vector<std::uint8_t>(got.data(), got.data() + count * 3), want);
        }
      }
    }
  }
}

struct Geometry {
  int pictureWidth, pictureHeight;
  int stageWidth, stageHeight;
  DrawRect source, destination;
};

// A random picture in DIB layout, ending at an inaccessible page.
struct RandomPicture {
  RandomPicture(int width, int height, int bytesPerPixel, bool bottomUp, std::mt19937& rng)
      : bits(static_cast<std::size_t>((width * bytesPerPixel + 3) / 4 * 4) * height) {
    bits.FillRandom(rng);
    view = {bits.data(),   width,   height, (width * bytesPerPixel + 3) / 4 * 4,
            bytesPerPixel, bottomUp};
  }
  GuardedBuffer bits;
  PictureView view;
};

std::vector<std::uint8_t> SurfacePixels(const winsys::WindowSurface& surface) {
  std::vector<std::uint8_t> pixels;
  for (LONG y = 0; y < surface.height(); ++y) {
    pixels.insert(pixels.end(), surface.Row(y), surface.Row(y) + surface.width() * 3);
  }
  return pixels;
}

// A stage whose pixels are random, so that the pixels a draw must leave alone are checked too.
void FillRandom(winsys::WindowSurface& surface, std::uint32_t seed) {
  std::mt19937 rng(seed);
  for (LONG y = 0; y < surface.height(); ++y) {
    for (LONG x = 0; x < surface.width() * 3; ++x) {
      surface.Row(y)[x] = static_cast<std::uint8_t>(rng());
    }
  }
}

TEST(DrawDibStretchTest, DrawsExactlyWhatTheRuleDrawsAtEveryGeometry) {
  const Geometry geometries[] = {
      // 1:1, whole pictures into stages of the same size and larger.
      {640, 480, 640, 480, {0, 0, 640, 480}, {0, 0, 640, 480}},
      {33, 17, 33, 17, {0, 0, 33, 17}, {0, 0, 33, 17}},
      {1, 1, 3, 3, {0, 0, 1, 1}, {1, 1, 1, 1}},
      {7, 5, 20, 9, {0, 0, 7, 5}, {6, 2, 7, 5}},
      {8, 4, 8, 4, {0, 0, 8, 4}, {0, 0, 8, 4}},
      // 1:1, clipped at each edge of the stage and of the picture.
      {37, 23, 31, 19, {0, 0, 37, 23}, {-5, -3, 37, 23}},
      {37, 23, 31, 19, {0, 0, 37, 23}, {9, 7, 37, 23}},
      {37, 23, 41, 29, {-4, -2, 37, 23}, {0, 0, 37, 23}},
      {37, 23, 41, 29, {5, 3, 37, 23}, {1, 1, 37, 23}},
      {64, 3, 50, 2, {2, 0, 62, 3}, {-1, 0, 62, 3}},
      // Stretched: twice, by odd ratios, wider but no taller and the reverse.
      {320, 240, 640, 480, {0, 0, 320, 240}, {0, 0, 640, 480}},
      {31, 17, 101, 53, {0, 0, 31, 17}, {3, 2, 97, 51}},
      {31, 17, 101, 53, {0, 0, 31, 17}, {-20, -9, 131, 70}},
      {15, 9, 40, 40, {0, 0, 15, 9}, {0, 0, 40, 9}},
      {15, 9, 40, 40, {0, 0, 15, 9}, {0, 0, 15, 37}},
      // Shrunk, and parts of pictures.
      {640, 480, 321, 241, {0, 0, 640, 480}, {0, 0, 321, 241}},
      {99, 77, 50, 50, {10, 5, 80, 60}, {0, 0, 33, 47}},
      {99, 77, 50, 50, {-10, -5, 120, 90}, {2, 3, 45, 44}},
  };
  std::mt19937 rng(13);
  for (const NamedRows& set : RowSets()) {
    for (const Geometry& g : geometries) {
      for (const int bytesPerPixel : {3, 4}) {
        for (const bool bottomUp : {true, false}) {
          SCOPED_TRACE(testing::Message()
                       << set.name << " " << g.pictureWidth << "x" << g.pictureHeight << "x"
                       << bytesPerPixel * 8 << (bottomUp ? " bottom-up" : " top-down") << " source "
                       << g.source.x << "," << g.source.y << " " << g.source.width << "x"
                       << g.source.height << " to " << g.destination.x << "," << g.destination.y
                       << " " << g.destination.width << "x" << g.destination.height << " on "
                       << g.stageWidth << "x" << g.stageHeight);
          const RandomPicture picture(g.pictureWidth, g.pictureHeight, bytesPerPixel, bottomUp,
                                      rng);
          winsys::WindowSurface want(g.stageWidth, g.stageHeight);
          winsys::WindowSurface got(g.stageWidth, g.stageHeight);
          const std::uint32_t stageSeed = rng();
          FillRandom(want, stageSeed);
          FillRandom(got, stageSeed);
          StretchIntoSurface_Reference(picture.view, g.source, want, g.destination);
          StretchIntoSurface(picture.view, g.source, got, g.destination, set.rows);
          ASSERT_EQ(SurfacePixels(got), SurfacePixels(want));
        }
      }
    }
  }
}

TEST(DrawDibStretchTest, VelantorCpuAvx2KeepsToTheAvx2Kernels) {
  const char* setting = std::getenv("VELANTOR_CPU");
  if (setting == nullptr || std::string(setting) != "avx2") {
    GTEST_SKIP() << "runs with VELANTOR_CPU=avx2";
  }
  EXPECT_FALSE(StretchRowsUseAvx512Vbmi());
#if VELANTOR_DRAWDIB_X86
  if (__builtin_cpu_supports("avx2")) {
    EXPECT_EQ(BestStretchRows().copyBgr, &CopyBgrRowToRgb_Avx2);
    EXPECT_EQ(BestStretchRows().copyBgra, &CopyBgraRowToRgb_Avx2);
  }
#endif
}

TEST(DrawDibStretchTest, VelantorCpuPortableKeepsToThePortableKernels) {
  const char* setting = std::getenv("VELANTOR_CPU");
  if (setting == nullptr || std::string(setting) != "portable") {
    GTEST_SKIP() << "runs with VELANTOR_CPU=portable";
  }
  EXPECT_FALSE(StretchRowsUseAvx2());
  EXPECT_FALSE(StretchRowsUseAvx512Vbmi());
  EXPECT_EQ(BestStretchRows().copyBgr, &CopyBgrRowToRgb_Portable);
  EXPECT_EQ(BestStretchRows().gather, &GatherRowToRgb_Reference);
}

}  // namespace
}  // namespace vfw_draw
