// Conversion of a member's picture to a fill image in the frame layout: same layout, the
// 32-to-24-bit repacking, depths expanded, sizes cropped or padded, and pictures refused.
// Every picture lies in a buffer that ends where its header says it ends.
#include "masking/fill_image.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <vector>

#include "capture/frame_store.h"
#include "tests/xtra/guarded_buffer.h"
#include "vfw/vfw_bitmap.h"

namespace velantor_test {
namespace {

using velantor::FrameView;

FrameView Layout(int w, int h, int bpp) {
  FrameView layout;
  layout.width = w;
  layout.height = h;
  layout.bytes_per_pixel = bpp;
  layout.stride = velantor::LineLengthFor(w, bpp);
  return layout;
}

std::size_t Stride(int w, int bits) { return (static_cast<std::size_t>(w) * bits + 31) / 32 * 4; }

// A packed DIB: header, `extra` bytes (color entries or bit-field masks), then `rows` rows
// whose bytes `pixel(row, offset)` gives, each padded to 4 bytes.
struct Picture {
  Picture(int w, int h, int bits, DWORD compression, const std::vector<std::uint8_t>& extra,
          DWORD colorsUsed, const std::function<std::uint8_t(int, std::size_t)>& pixel)
      : buffer(40 + extra.size() + Stride(w, bits) * static_cast<std::size_t>(h < 0 ? -h : h)) {
    BITMAPINFOHEADER header{40, w, h,          1, static_cast<WORD>(bits), compression, 0,
                            0,  0, colorsUsed, 0};
    std::memcpy(buffer.data(), &header, sizeof header);
    if (!extra.empty()) std::memcpy(buffer.data() + 40, extra.data(), extra.size());
    const std::size_t stride = Stride(w, bits);
    const int rows = h < 0 ? -h : h;
    for (int r = 0; r < rows; ++r) {
      for (std::size_t i = 0; i < stride; ++i) {
        buffer.data()[40 + extra.size() + r * stride + i] = pixel(r, i);
      }
    }
  }
  GuardedBuffer buffer;
};

class FillImageTest : public ::testing::Test {
 protected:
  FillImageTest() : image_(velantor::FillImageBytes()) {}
  bool Convert(const Picture& p, const FrameView& layout) {
    std::memset(image_.data(), 0xEE, image_.size());
    return velantor::ConvertFillImage(p.buffer.data(), layout, image_.data());
  }
  const std::uint8_t* Pixels() const { return image_.data() + 40; }
  const std::uint8_t* At(const FrameView& layout, int x, int y) const {
    return Pixels() + y * layout.stride + x * layout.bytes_per_pixel;
  }
  BITMAPINFOHEADER Header() const {
    BITMAPINFOHEADER h;
    std::memcpy(&h, image_.data(), sizeof h);
    return h;
  }
  GuardedBuffer image_;
};

std::uint8_t Noise(int r, std::size_t i) { return static_cast<std::uint8_t>(r * 131 + i * 7 + 3); }

TEST_F(FillImageTest, APictureOfTheFramesLayoutIsUsedUnchanged) {
  for (int bpp : {3, 4}) {
    const FrameView layout = Layout(161, 3, bpp);
    const Picture p(161, 3, bpp * 8, BI_RGB, {}, 0, Noise);
    ASSERT_TRUE(Convert(p, layout));
    const std::size_t storage = static_cast<std::size_t>(layout.stride) * 3;
    EXPECT_EQ(0, std::memcmp(Pixels(), p.buffer.data() + 40, storage)) << bpp;
    const BITMAPINFOHEADER h = Header();
    EXPECT_EQ(h.biWidth, 161);
    EXPECT_EQ(h.biHeight, 3);
    EXPECT_EQ(h.biBitCount, bpp * 8);
  }
}

TEST_F(FillImageTest, A32BitPictureIsRepackedForA24BitFrame) {
  const FrameView layout = Layout(5, 3, 3);
  const Picture p(5, 3, 32, BI_RGB, {}, 0, Noise);
  ASSERT_TRUE(Convert(p, layout));
  const std::uint8_t* src = p.buffer.data() + 40;
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 5; ++x) {
      for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(At(layout, x, y)[i], src[(y * 5 + x) * 4 + i]) << x << "," << y << "," << i;
      }
    }
    // The alignment byte after the row's 15 pixel bytes.
    EXPECT_EQ(Pixels()[y * 16 + 15], 0);
  }
}

TEST_F(FillImageTest, DepthsBelowTheFramesAreExpanded) {
  struct Case {
    const char* what;
    int bits;
    DWORD compression;
    std::vector<std::uint8_t> extra;
    DWORD colorsUsed;
    std::vector<std::uint8_t> row;  // the picture's one row of 4 pixels, padded
    std::uint8_t expected[4][3];    // blue, green, red per pixel
  };
  const std::vector<Case> cases = {
      {"24 bits into 32",
       24,
       BI_RGB,
       {},
       0,
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
       {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}}},
      {"8 bits through three color entries, a fourth index beyond them is black",
       8,
       BI_RGB,
       {10, 20, 30, 0, 40, 50, 60, 0, 70, 80, 90, 0},
       3,
       {2, 0, 1, 3},
       {{70, 80, 90}, {10, 20, 30}, {40, 50, 60}, {0, 0, 0}}},
      {"8 bits without color entries are gray levels",
       8,
       BI_RGB,
       {},
       0,
       {0, 7, 128, 255},
       {{0, 0, 0}, {7, 7, 7}, {128, 128, 128}, {255, 255, 255}}},
      {"16 bits, 5-5-5",
       16,
       BI_RGB,
       {},
       0,
       {0xFF, 0x7F, 0x00, 0x7C, 0x01, 0x00, 0x10, 0x42},
       {{255, 255, 255}, {0, 0, 255}, {8, 0, 0}, {132, 132, 132}}},
      {"16 bits, 5-6-5 bit fields",
       16,
       3,
       {0x00, 0xF8, 0, 0, 0xE0, 0x07, 0, 0, 0x1F, 0, 0, 0},
       0,
       {0x00, 0xF8, 0xE0, 0x07, 0x1F, 0x00, 0x20, 0x00},
       {{0, 0, 255}, {0, 255, 0}, {255, 0, 0}, {0, 4, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const FrameView layout = Layout(4, 1, 4);
    const Picture p(4, 1, c.bits, c.compression, c.extra, c.colorsUsed,
                    [&](int, std::size_t i) { return i < c.row.size() ? c.row[i] : 0; });
    ASSERT_TRUE(Convert(p, layout));
    for (int x = 0; x < 4; ++x) {
      for (int i = 0; i < 3; ++i) EXPECT_EQ(At(layout, x, 0)[i], c.expected[x][i]) << x << "," << i;
      EXPECT_EQ(At(layout, x, 0)[3], 0) << "fourth byte of " << x;
    }
  }
}

// Pictures of another size keep their top-left corner at the frame's: picture line t, counted
// from the top, lands on the frame's line t.
TEST_F(FillImageTest, OtherSizesAreCroppedOrPaddedFromTheTopLeft) {
  struct Case {
    int w, h;
  };
  const FrameView layout = Layout(4, 3, 3);
  for (const Case& c : {Case{2, 2}, Case{6, 5}, Case{4, -3}, Case{1, -7}}) {
    SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h);
    const int rows = c.h < 0 ? -c.h : c.h;
    // Each pixel's blue byte names its picture line from the top, its green byte its column.
    const Picture p(c.w, c.h, 24, BI_RGB, {}, 0, [&](int r, std::size_t i) -> std::uint8_t {
      const int line = c.h < 0 ? r : rows - 1 - r;
      if (i % 3 == 0) return static_cast<std::uint8_t>(100 + line);
      return i % 3 == 1 ? static_cast<std::uint8_t>(50 + i / 3) : 1;
    });
    ASSERT_TRUE(Convert(p, layout));
    for (int t = 0; t < 3; ++t) {
      for (int x = 0; x < 4; ++x) {
        const std::uint8_t* px = At(layout, x, 2 - t);
        const bool covered = t < rows && x < c.w;
        EXPECT_EQ(px[0], covered ? 100 + t : 0) << "line " << t << " column " << x;
        EXPECT_EQ(px[1], covered ? 50 + x : 0) << "line " << t << " column " << x;
        EXPECT_EQ(px[2], covered ? 1 : 0) << "line " << t << " column " << x;
      }
    }
  }
}

TEST_F(FillImageTest, RefusesPicturesItCannotReadAndWritesNothing) {
  struct Case {
    const char* what;
    int w, h, bits;
    DWORD compression;
    FrameView layout;
  };
  const Case cases[] = {
      {"1 bit per pixel", 8, 2, 1, BI_RGB, Layout(8, 2, 3)},
      {"8 bits run-length coded", 4, 2, 8, 1, Layout(4, 2, 3)},
      {"16 bits of an unknown coding", 4, 2, 16, 2, Layout(4, 2, 3)},
      {"48 bits per pixel", 2, 2, 48, BI_RGB, Layout(2, 2, 3)},
      {"a frame of 2 bytes per pixel", 4, 2, 24, BI_RGB, Layout(4, 2, 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Picture p(c.w, c.h, c.bits, c.compression, {}, 0, Noise);
    EXPECT_FALSE(Convert(p, c.layout));
    for (std::size_t i = 0; i < 64; ++i) ASSERT_EQ(image_.data()[i], 0xEE) << i;
  }
  // A header of another size is not the 40-byte header the pixels are placed after.
  Picture odd(4, 2, 24, BI_RGB, {}, 0, Noise);
  const DWORD twelve = 12;
  std::memcpy(odd.buffer.data(), &twelve, sizeof twelve);
  EXPECT_FALSE(Convert(odd, Layout(4, 2, 3)));
  // So is a width of 0 or a height beyond what a frame could hold rows for.
  for (const LONG bad : {0L, 40000L}) {
    Picture p(4, 2, 24, BI_RGB, {}, 0, Noise);
    std::memcpy(p.buffer.data() + 4, &bad, sizeof bad);
    EXPECT_FALSE(Convert(p, Layout(4, 2, 3))) << bad;
  }
}

}  // namespace
}  // namespace velantor_test
