// The matte takes out the white that reaches the bitmap's edge, and only that.
#include "host/stage/matte_mask.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace stage {
namespace {

// A bitmap drawn in text: 'W' white, '#' black, '.' near-white (254, 255, 255).
struct Drawing {
  std::vector<std::uint8_t> bytes;
  SpriteBitmap bitmap;
};

Drawing Draw(const std::vector<std::string>& rows, PixelLayout layout) {
  Drawing d;
  const int width = static_cast<int>(rows[0].size());
  const int bytes = BytesPerPixel(layout);
  const int stride = width * bytes + 5;  // padded rows: the mask must follow the stride
  d.bytes.assign(static_cast<std::size_t>(stride) * rows.size(), 0x5a);
  for (std::size_t y = 0; y < rows.size(); ++y) {
    for (int x = 0; x < width; ++x) {
      StageColor c = rows[y][x] == 'W' ? kWhite : kBlack;
      if (rows[y][x] == '.') c = {254, 255, 255};
      std::uint8_t* p = d.bytes.data() + y * stride + x * bytes;
      if (layout == PixelLayout::kBgra32) {
        p[0] = c.blue, p[1] = c.green, p[2] = c.red, p[3] = 0;
      } else {
        p[0] = c.red, p[1] = c.green, p[2] = c.blue;
      }
    }
  }
  d.bitmap = {d.bytes.data(), width, static_cast<int>(rows.size()), stride, layout};
  return d;
}

// '1' where the matte shows the pixel, '0' where it is outer white.
std::vector<std::string> Shown(const std::vector<std::uint8_t>& mask, int width) {
  std::vector<std::string> rows;
  for (std::size_t i = 0; i < mask.size(); i += width) {
    std::string row;
    for (int x = 0; x < width; ++x) row += mask[i + x] != 0 ? '1' : '0';
    rows.push_back(row);
  }
  return rows;
}

struct MatteCase {
  const char* name;
  std::vector<std::string> bitmap;
  std::vector<std::string> shown;
};

TEST(MatteMaskTest, OuterWhiteGoesAndInnerWhiteStays) {
  const MatteCase cases[] = {
      {"ring: the hole keeps its white",
       {"WWWWW", "W###W", "W#W#W", "W###W", "WWWWW"},
       {"00000", "01110", "01110", "01110", "00000"}},
      {"a diagonal gap does not let the outside in",
       {"WWWW", "W#WW", "#W#W", "W#WW"},
       {"0000", "0100", "1110", "0100"}},
      {"white reaching the edge through a winding path",
       {"#W###", "#W#W#", "#WWW#", "#####"},
       {"10111", "10101", "10001", "11111"}},
      {"near-white is a colour of the figure", {"W.W", "...", "W.W"}, {"010", "111", "010"}},
      {"all white", {"WWW", "WWW"}, {"000", "000"}},
      {"no white", {"##", "##"}, {"11", "11"}},
      {"one white pixel", {"W"}, {"0"}},
  };
  for (const PixelLayout layout : {PixelLayout::kRgb24, PixelLayout::kBgra32}) {
    for (const MatteCase& c : cases) {
      SCOPED_TRACE(testing::Message() << c.name << ", " << BytesPerPixel(layout) << " bytes");
      const Drawing d = Draw(c.bitmap, layout);
      EXPECT_EQ(Shown(MatteMask(d.bitmap), d.bitmap.width), c.shown);
    }
  }
}

TEST(MatteMaskTest, UnusableBitmapsHaveNoMatte) {
  std::vector<std::uint8_t> bytes(64, 255);
  const SpriteBitmap cases[] = {
      {nullptr, 2, 2, 6, PixelLayout::kRgb24},
      {bytes.data(), 0, 2, 6, PixelLayout::kRgb24},
      {bytes.data(), 2, -1, 6, PixelLayout::kRgb24},
      {bytes.data(), 2, 2, 7, PixelLayout::kBgra32},  // rows shorter than two 4-byte pixels
  };
  for (const SpriteBitmap& bitmap : cases) EXPECT_TRUE(MatteMask(bitmap).empty());
}

// A large all-white bitmap: the fill must not recurse or grow without bound.
TEST(MatteMaskTest, LargeWhiteBitmapIsWhollyTransparent) {
  const int side = 1500;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(side) * side * 3, 255);
  const SpriteBitmap bitmap{bytes.data(), side, side, side * 3, PixelLayout::kRgb24};
  const std::vector<std::uint8_t> mask = MatteMask(bitmap);
  ASSERT_EQ(mask.size(), static_cast<std::size_t>(side) * side);
  EXPECT_EQ(std::count(mask.begin(), mask.end(), 0), static_cast<long>(mask.size()));
}

}  // namespace
}  // namespace stage
