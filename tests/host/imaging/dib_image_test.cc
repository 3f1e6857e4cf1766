// Pictures to and from packed DIBs, the media of bitmap cast members: the exact bytes made,
// every depth read, and what is refused.
#include "host/imaging/dib_image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "tests/host/imaging/imaging_test_support.h"
#include "vfw/vfw_bitmap.h"

namespace {

using host::Image;
using imaging_test::DistinctPicture;
using imaging_test::Put32;
using imaging_test::SameImage;
using imaging_test::Sentinel;

std::vector<std::uint8_t> Dib(std::int32_t width, std::int32_t height, std::uint16_t bits,
                              std::uint32_t compression, std::uint32_t colorsUsed,
                              const std::vector<std::uint8_t>& afterHeader) {
  const BITMAPINFOHEADER header{40, width, height, 1, bits, compression, 0, 0, 0, colorsUsed, 0};
  std::vector<std::uint8_t> dib(sizeof header + afterHeader.size());
  std::memcpy(dib.data(), &header, sizeof header);
  std::copy(afterHeader.begin(), afterHeader.end(), dib.begin() + sizeof header);
  return dib;
}

TEST(PackedDibFromImageTest, MakesABottomUp24BitDibWithPaddedRows) {
  const Image picture = DistinctPicture(3, 2);
  const std::vector<std::uint8_t> dib = host::PackedDibFromImage(picture);
  ASSERT_EQ(dib.size(), 40u + 12 * 2);
  BITMAPINFOHEADER header;
  std::memcpy(&header, dib.data(), sizeof header);
  EXPECT_EQ(header.biSize, 40u);
  EXPECT_EQ(header.biWidth, 3);
  EXPECT_EQ(header.biHeight, 2);
  EXPECT_EQ(header.biPlanes, 1);
  EXPECT_EQ(header.biBitCount, 24);
  EXPECT_EQ(header.biCompression, BI_RGB);
  EXPECT_EQ(header.biSizeImage, 24u);
  EXPECT_EQ(header.biClrUsed, 0u);
  for (int y = 0; y < 2; ++y) {
    const std::uint8_t* row = dib.data() + 40 + (1 - y) * 12;
    for (int x = 0; x < 3; ++x) {
      const std::uint8_t* want = &picture.rgb[static_cast<std::size_t>((y * 3 + x) * 3)];
      EXPECT_EQ(row[x * 3], want[2]) << x << "," << y;
      EXPECT_EQ(row[x * 3 + 1], want[1]) << x << "," << y;
      EXPECT_EQ(row[x * 3 + 2], want[0]) << x << "," << y;
    }
    for (int pad = 9; pad < 12; ++pad) EXPECT_EQ(row[pad], 0) << "padding of row " << y;
  }
}

TEST(PackedDibFromImageTest, APictureWithoutMatchingPixelsGivesNoDib) {
  Image short_pixels = DistinctPicture(2, 2);
  short_pixels.rgb.pop_back();
  for (const Image& bad : {Image{}, Image{0, 3, {}}, Image{2, -1, {}}, short_pixels}) {
    EXPECT_TRUE(host::PackedDibFromImage(bad).empty());
  }
}

TEST(ImageFromPackedDibTest, RoundTripsAndReadsEveryDepth) {
  for (const auto& [w, h] : std::vector<std::pair<int, int>>{{1, 1}, {3, 2}, {5, 7}}) {
    const Image picture = DistinctPicture(w, h);
    Image read = Sentinel();
    ASSERT_TRUE(host::ImageFromPackedDib(host::PackedDibFromImage(picture), &read));
    EXPECT_TRUE(SameImage(read, picture)) << w << "x" << h;
  }

  // Two pixels wide, one row: (1,2,3) then (4,5,6).
  const std::vector<std::uint8_t> want = {1, 2, 3, 4, 5, 6};
  std::vector<std::uint8_t> table(256 * 4, 0);
  table[7 * 4 + 0] = 3;  // entry 7 is (1,2,3): blue, green, red
  table[7 * 4 + 1] = 2;
  table[7 * 4 + 2] = 1;
  table[255 * 4 + 0] = 6;
  table[255 * 4 + 1] = 5;
  table[255 * 4 + 2] = 4;
  std::vector<std::uint8_t> tableAndRow = table;
  tableAndRow.insert(tableAndRow.end(), {7, 255, 0, 0});
  std::vector<std::uint8_t> masks565;
  Put32(masks565, 0xF800);
  Put32(masks565, 0x07E0);
  Put32(masks565, 0x001F);
  masks565.insert(masks565.end(), {0x00, 0xF8, 0x1F, 0x00});
  struct Case {
    const char* what;
    std::vector<std::uint8_t> dib;
    std::vector<std::uint8_t> rgb;
  };
  const Case cases[] = {
      {"8 bits, full color table", Dib(2, 1, 8, 0, 0, tableAndRow), want},
      {"8 bits, two-entry table", Dib(2, 1, 8, 0, 2, {3, 2, 1, 0, 6, 5, 4, 0, 0, 1, 0, 0}), want},
      {"16 bits, 5-5-5", Dib(2, 1, 16, 0, 0, {0x00, 0x7C, 0xE0, 0x03}), {255, 0, 0, 0, 255, 0}},
      {"16 bits, 5-6-5 masks", Dib(2, 1, 16, 3, 0, masks565), {255, 0, 0, 0, 0, 255}},
      {"24 bits", Dib(2, 1, 24, 0, 0, {3, 2, 1, 6, 5, 4, 0, 0}), want},
      {"32 bits", Dib(2, 1, 32, 0, 0, {3, 2, 1, 0, 6, 5, 4, 0}), want},
      {"24 bits, top-down rows", Dib(1, -2, 24, 0, 0, {3, 2, 1, 0, 6, 5, 4, 0}), want},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Image read = Sentinel();
    ASSERT_TRUE(host::ImageFromPackedDib(c.dib, &read));
    EXPECT_EQ(read.rgb, c.rgb);
  }
}

TEST(ImageFromPackedDibTest, RefusesWhatIsNoSuchDibAndLeavesThePictureAlone) {
  const std::vector<std::uint8_t> good = Dib(2, 2, 24, 0, 0, std::vector<std::uint8_t>(16, 1));
  std::vector<std::uint8_t> bigHeader = good;
  bigHeader[0] = 108;
  std::vector<std::uint8_t> truncated = good;
  truncated.pop_back();
  struct Case {
    const char* what;
    std::vector<std::uint8_t> dib;
  };
  const Case cases[] = {
      {"nothing", {}},
      {"shorter than a header", std::vector<std::uint8_t>(good.begin(), good.begin() + 39)},
      {"a header of another size", bigHeader},
      {"last row one byte short", truncated},
      {"1 bit", Dib(2, 2, 1, 0, 2, std::vector<std::uint8_t>(16, 0))},
      {"8 bits without its color table", Dib(2, 1, 8, 0, 0, {0, 0, 0, 0})},
      {"8 bits naming more than 256 colors", Dib(2, 1, 8, 0, 300, std::vector<std::uint8_t>(1300))},
      {"16-bit masks missing", Dib(2, 1, 16, 3, 0, {1, 2})},
      {"24 bits with masks", Dib(2, 1, 24, 3, 0, std::vector<std::uint8_t>(20))},
      {"run-length encoded", Dib(2, 1, 8, 1, 1, std::vector<std::uint8_t>(8))},
      {"no width", Dib(0, 1, 24, 0, 0, {})},
      {"no height", Dib(2, 0, 24, 0, 0, {})},
      {"a width overflowing any row size", Dib(0x7FFFFFFF, 0x7FFFFFFF, 32, 0, 0, {})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Image read = Sentinel();
    EXPECT_FALSE(host::ImageFromPackedDib(c.dib, &read));
    EXPECT_TRUE(SameImage(read, Sentinel()));
  }
  EXPECT_FALSE(host::ImageFromPackedDib(good, nullptr));
}

}  // namespace
