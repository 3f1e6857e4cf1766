// Composition of the masked frame at kernel level: the soft-edge blend's exact bytes, the
// layers' order and reach, and the fast path against the reference on random frames and masks.
#include "masking/compose_frame.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "capture/frame_store.h"
#include "masking/fill_settings.h"
#include "tests/xtra/fresh_frame_store.h"
#include "tests/xtra/guarded_buffer.h"
#include "tests/xtra/kernel_versions.h"

namespace velantor_test {
namespace {

using velantor::ComposeLayer;
using velantor::Composition;
using velantor::MaskLayerRowFn;

using RowVariant = NamedKernel<MaskLayerRowFn>;

std::vector<RowVariant> AllVariants() {
  return Runnable<RowVariant>(
      {{"reference", &velantor::MaskLayerRow_Reference},
       {"avx2", &velantor::MaskLayerRow_Avx2, velantor::KernelVariant::kAvx2},
       {"dispatched", velantor::BestMaskLayerRow()}});
}

// A row of 40 pixels (so vector steps and the tail both run) of one foreground byte, blended
// with one fill byte at cell value m; answers the first pixel's blue byte after checking that
// every byte of every pixel agrees.
std::uint8_t BlendThroughRow(MaskLayerRowFn fn, int bpp, int m, std::uint8_t fill,
                             std::uint8_t foreground) {
  constexpr int kPixels = 40;
  std::vector<std::uint8_t> out(kPixels * bpp, foreground);
  std::vector<std::uint8_t> src(out.size(), fill);
  std::vector<std::uint8_t> cells(kPixels, static_cast<std::uint8_t>(m));
  fn(out.data(), src.data(), cells.data(), kPixels, bpp, true);
  for (int x = 0; x < kPixels; ++x) {
    for (int i = 0; i < 3; ++i) EXPECT_EQ(out[x * bpp + i], out[0]) << x << "," << i;
    if (bpp == 4) {
      EXPECT_EQ(out[x * bpp + 3], foreground) << "fourth byte of " << x;
    }
  }
  return out[0];
}

TEST(ComposeBlendTest, GivesTheTruncatedDoubleBlend) {
  struct Case {
    int m;
    std::uint8_t fill, foreground, expected;
  };
  const Case cases[] = {
      // 255 * b with b = 0.33333333333333326 lies just below 85.
      {3, 0, 255, 84},
      {1, 255, 0, 226},
      {6, 255, 0, 85},
      {8, 255, 0, 28},
  };
  for (const RowVariant& v : AllVariants()) {
    for (int bpp : {3, 4}) {
      for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << v.name << " bpp " << bpp << " m " << c.m);
        EXPECT_EQ(BlendThroughRow(v.fn, bpp, c.m, c.fill, c.foreground), c.expected);
      }
    }
  }
}

// Every blend there is: each cell value 1 to 8, each fill byte against each foreground byte,
// in every channel. A row of 256 pixels runs the foreground bytes up the blue channel, down the
// green one and up the red one from an offset.
TEST(ComposeBlendTest, EveryBlendMatchesTheReference) {
  constexpr int kPixels = 256;
  for (const RowVariant& v : AllVariants()) {
    for (int bpp : {3, 4}) {
      std::vector<std::uint8_t> foreground(kPixels * bpp);
      for (int x = 0; x < kPixels; ++x) {
        foreground[x * bpp] = static_cast<std::uint8_t>(x);
        foreground[x * bpp + 1] = static_cast<std::uint8_t>(255 - x);
        foreground[x * bpp + 2] = static_cast<std::uint8_t>(x + 77);
        if (bpp == 4) foreground[x * bpp + 3] = static_cast<std::uint8_t>(x * 3);
      }
      for (int m = 1; m <= 8; ++m) {
        const std::vector<std::uint8_t> cells(kPixels, static_cast<std::uint8_t>(m));
        for (int fill = 0; fill <= 255; ++fill) {
          const std::vector<std::uint8_t> src(foreground.size(), static_cast<std::uint8_t>(fill));
          std::vector<std::uint8_t> expected = foreground;
          std::vector<std::uint8_t> got = foreground;
          velantor::MaskLayerRow_Reference(expected.data(), src.data(), cells.data(), kPixels, bpp,
                                           true);
          v.fn(got.data(), src.data(), cells.data(), kPixels, bpp, true);
          ASSERT_EQ(got, expected) << v.name << " bpp " << bpp << " m " << m << " fill " << fill;
        }
      }
    }
  }
}

TEST(ComposeBlendTest, EqualBytesStayUnchangedForEveryCellValue) {
  for (const RowVariant& v : AllVariants()) {
    for (int m = 1; m <= 8; ++m) {
      for (int value = 0; value <= 255; ++value) {
        const auto b = static_cast<std::uint8_t>(value);
        ASSERT_EQ(BlendThroughRow(v.fn, 3, m, b, b), b) << v.name << " m " << m;
      }
    }
  }
}

TEST(ComposeBlendTest, CellsBeyondEightOrWithoutSoftEdgeKeepTheForeground) {
  for (const RowVariant& v : AllVariants()) {
    SCOPED_TRACE(v.name);
    // Cells 0..255 in order, twice the vector step and a tail.
    constexpr int kPixels = 256 + 5;
    for (bool soft : {false, true}) {
      std::vector<std::uint8_t> out(kPixels * 3, 0x10);
      std::vector<std::uint8_t> src(out.size(), 0xF0);
      std::vector<std::uint8_t> cells(kPixels);
      for (int x = 0; x < kPixels; ++x) cells[x] = static_cast<std::uint8_t>(x);
      v.fn(out.data(), src.data(), cells.data(), kPixels, 3, soft);
      for (int x = 0; x < kPixels; ++x) {
        const int m = cells[x];
        if (m == 0) {
          EXPECT_EQ(out[x * 3], 0xF0) << x;
        } else if (soft && m < 9) {
          EXPECT_NE(out[x * 3], 0x10) << x;
          EXPECT_NE(out[x * 3], 0xF0) << x;
        } else {
          EXPECT_EQ(out[x * 3], 0x10) << x << (soft ? " soft" : " hard");
        }
      }
    }
  }
}

// A small frame with fills given directly, composed by the reference.
class ComposeLayersTest : public FreshFrameStoreTest {
 protected:
  static constexpr int kW = 3;
  static constexpr int kH = 2;
  static constexpr int kBpp = 4;
  static constexpr int kLine = kW * kBpp;
  static constexpr velantor::FrameView kLayout{nullptr, kW, kH, kLine, kBpp};

  void SetUp() override {
    FreshFrameStoreTest::SetUp();
    out_.assign(kLine * kH, 0x77);
    snapshot_.assign(out_.size(), 0x11);
    background_.assign(out_.size(), 0x22);
    std::memset(velantor::LibraryFrameStore().mask_cells, 0,
                sizeof velantor::LibraryFrameStore().mask_cells);
    // Cell (1, 0) is foreground.
    velantor::LibraryFrameStore().mask_cells[1][0] = 1;
    args_.cells = velantor::LibraryFrameStore().mask_cells;
  }

  ComposeLayer Frame(std::int32_t type, const std::vector<std::uint8_t>& pixels) {
    ComposeLayer layer;
    layer.type = type;
    layer.pixels = pixels.data();
    return layer;
  }
  static ComposeLayer Color(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    ComposeLayer layer;
    layer.type = velantor::kFillColor;
    layer.r = r;
    layer.g = g;
    layer.b = b;
    return layer;
  }

  void ComposeBoth() {
    std::vector<std::uint8_t> before = out_;
    velantor::ComposeFrame_Reference(kLayout, args_, out_.data());
    std::vector<std::uint8_t> reference = out_;
    for (const RowVariant& v : AllVariants()) {
      out_ = before;
      velantor::ComposeFrame(kLayout, args_, out_.data(), v.fn);
      EXPECT_EQ(out_, reference) << v.name;
    }
  }

  const std::uint8_t* Pixel(int x, int y) const { return out_.data() + y * kLine + x * kBpp; }

  std::vector<std::uint8_t> out_, snapshot_, background_;
  Composition args_;
};

TEST_F(ComposeLayersTest, ColorLayersWriteThreeBytesAndKeepTheFourth) {
  args_.foreground = Color(1, 2, 3);
  args_.mask = Color(4, 5, 6);
  ComposeBoth();
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      const std::uint8_t* p = Pixel(x, y);
      const bool kept = x == 1 && y == 0;
      EXPECT_EQ(p[0], kept ? 3 : 6);
      EXPECT_EQ(p[1], kept ? 2 : 5);
      EXPECT_EQ(p[2], kept ? 1 : 4);
      EXPECT_EQ(p[3], 0x77);
    }
  }
}

TEST_F(ComposeLayersTest, FrameLayersCopyWholeFramesThenReplaceRemovedPixels) {
  args_.foreground = Frame(velantor::kFillLiveVideo, snapshot_);
  args_.mask = Frame(velantor::kFillBackground, background_);
  ComposeBoth();
  EXPECT_EQ(Pixel(1, 0)[0], 0x11);
  EXPECT_EQ(Pixel(1, 0)[3], 0x11);
  EXPECT_EQ(Pixel(0, 0)[2], 0x22);
  // The fourth byte comes from the foreground's copy, not the mask fill.
  EXPECT_EQ(Pixel(0, 0)[3], 0x11);
}

TEST_F(ComposeLayersTest, LayersOfOtherTypesOrWithoutPixelsWriteNothing) {
  struct Case {
    const char* what;
    ComposeLayer foreground, mask;
    std::uint8_t keptPixel, removedPixel;
  };
  ComposeLayer noImage;
  noImage.type = velantor::kFillImage;
  ComposeLayer five;
  five.type = 5;
  ComposeLayer minusOne;
  minusOne.type = -1;
  const std::vector<Case> cases = {
      {"mask type 5", Frame(0, snapshot_), five, 0x11, 0x11},
      {"foreground type 5", five, Frame(2, background_), 0x77, 0x22},
      {"both outside 0..3", minusOne, five, 0x77, 0x77},
      {"image layer without image", noImage, Frame(2, background_), 0x77, 0x22},
      {"mask image without image", Frame(0, snapshot_), noImage, 0x11, 0x11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    args_.foreground = c.foreground;
    args_.mask = c.mask;
    ComposeBoth();
    EXPECT_EQ(Pixel(1, 0)[0], c.keptPixel);
    EXPECT_EQ(Pixel(2, 1)[0], c.removedPixel);
  }
}

// Random frames, random cells of every value, every pairing of fill types, both soft-edge
// settings and an output that starts random: the fast composition must leave the same bytes
// everywhere, alignment and fourth bytes included.
using ComposeFrameTest = FreshFrameStoreTest;

TEST_F(ComposeFrameTest, FastMatchesTheReferenceOnRandomFrames) {
  std::mt19937 rng(77);
  struct Size {
    int w, h;
  };
  const Size sizes[] = {{1, 1},  {2, 3},   {3, 16},  {5, 17},  {31, 33},
                        {32, 2}, {161, 9}, {322, 5}, {640, 1}, {640, 480}};
  const std::int32_t types[] = {0, 1, 2, 3, 4, -7};
  for (const Size& s : sizes) {
    for (int bpp : {3, 4}) {
      const int line = velantor::LineLengthFor(s.w, bpp);
      const std::size_t bytes = static_cast<std::size_t>(line) * s.h;
      GuardedBuffer snapshot(bytes), background(bytes), image(bytes), out(bytes);
      snapshot.FillRandom(rng);
      background.FillRandom(rng);
      image.FillRandom(rng);
      std::vector<std::uint8_t> start(bytes);
      for (auto& b : start) b = static_cast<std::uint8_t>(rng());
      // Cells mostly 0, 1..8 and 9, with every other value among them.
      for (int x = 0; x < velantor::kMaxFrameWidth; ++x) {
        for (int y = 0; y < velantor::kMaxFrameHeight; ++y) {
          const unsigned pick = rng() % 4;
          velantor::LibraryFrameStore().mask_cells[x][y] =
              static_cast<std::uint8_t>(pick == 0   ? 0
                                        : pick == 1 ? 9
                                        : pick == 2 ? rng() % 10
                                                    : rng());
        }
      }
      const auto layerOf = [&](std::int32_t type) {
        ComposeLayer layer;
        layer.type = type;
        layer.r = static_cast<std::uint8_t>(rng());
        layer.g = static_cast<std::uint8_t>(rng());
        layer.b = static_cast<std::uint8_t>(rng());
        layer.pixels = type == 0   ? snapshot.data()
                       : type == 2 ? background.data()
                       : type == 3 ? image.data()
                                   : nullptr;
        return layer;
      };
      for (std::int32_t fgType : types) {
        for (std::int32_t maskType : types) {
          for (bool soft : {false, true}) {
            SCOPED_TRACE(::testing::Message() << s.w << "x" << s.h << "x" << bpp << " fg " << fgType
                                              << " mask " << maskType << " soft " << soft);
            const velantor::FrameView layout{nullptr, s.w, s.h, line, bpp};
            Composition args;
            args.cells = velantor::LibraryFrameStore().mask_cells;
            args.softEdge = soft;
            args.foreground = layerOf(fgType);
            args.mask = layerOf(maskType);
            std::memcpy(out.data(), start.data(), bytes);
            velantor::ComposeFrame_Reference(layout, args, out.data());
            const std::vector<std::uint8_t> expected(out.data(), out.data() + bytes);
            for (const RowVariant& v : AllVariants()) {
              std::memcpy(out.data(), start.data(), bytes);
              velantor::ComposeFrame(layout, args, out.data(), v.fn);
              ASSERT_EQ(0, std::memcmp(expected.data(), out.data(), bytes)) << v.name;
            }
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace velantor_test
