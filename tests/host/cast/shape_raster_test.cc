// The shape rasteriser against small pictures drawn by hand from the pixel rules in
// shape_raster.h ('#' covered, '.' not), the edge sizes, and the sizes refused.
#include "host/cast/shape_raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace cast {
namespace {

ShapeMember Shape(ShapeKind kind, std::int32_t width, std::int32_t height, bool filled = true,
                  int line_size = 1,
                  LineDirection direction = LineDirection::kTopLeftToBottomRight) {
  ShapeMember shape;
  shape.kind = kind;
  shape.width = width;
  shape.height = height;
  shape.filled = filled;
  shape.line_size = line_size;
  shape.direction = direction;
  return shape;
}

// The matte as rows of '#' and '.', one line each.
std::string Art(const ShapeImage& image) {
  std::string art;
  for (std::int32_t y = 0; y < image.height; ++y) {
    for (std::int32_t x = 0; x < image.width; ++x) {
      art += image.matte[static_cast<std::size_t>(y) * image.width + x] ? '#' : '.';
    }
    art += '\n';
  }
  return art;
}

std::string Rows(const std::vector<std::string>& rows) {
  std::string art;
  for (const std::string& row : rows) art += row + '\n';
  return art;
}

TEST(ShapeRasterTest, DrawsEachKindByItsPixelRule) {
  using enum ShapeKind;
  const auto kRising = LineDirection::kBottomLeftToTopRight;
  const struct {
    const char* what;
    ShapeMember shape;
    std::vector<std::string> art;
  } cases[] = {
      {"filled rect", Shape(kRect, 4, 2), {"####", "####"}},
      {"rect outline", Shape(kRect, 5, 4, false), {"#####", "#...#", "#...#", "#####"}},
      {"rect outline of 2",
       Shape(kRect, 5, 5, false, 2),
       {"#####", "#####", "##.##", "#####", "#####"}},
      {"oval 4x4: corner centres lie outside",
       Shape(kOval, 4, 4),
       {".##.", "####", "####", ".##."}},
      {"oval 6x4", Shape(kOval, 6, 4), {".####.", "######", "######", ".####."}},
      {"oval 3x3: corner centres lie inside", Shape(kOval, 3, 3), {"###", "###", "###"}},
      {"oval outline",
       Shape(kOval, 7, 7, false),
       {"..###..", ".#...#.", "#.....#", "#.....#", "#.....#", ".#...#.", "..###.."}},
      {"round rect outline: radius 2, inner radius 1 cuts nothing",
       Shape(kRoundRect, 8, 8, false),
       {".######.", "#......#", "#......#", "#......#", "#......#", "#......#", "#......#",
        ".######."}},
      {"round rect 8x5: radius 1 cuts nothing",
       Shape(kRoundRect, 8, 5),
       {"########", "########", "########", "########", "########"}},
      {"line, falling", Shape(kLine, 5, 3), {"##...", ".###.", "...##"}},
      {"line, rising", Shape(kLine, 5, 3, true, 1, kRising), {"...##", ".###.", "##..."}},
      {"line, unfilled the same", Shape(kLine, 5, 3, false), {"##...", ".###.", "...##"}},
      {"diagonal", Shape(kLine, 4, 4), {"#...", ".#..", "..#.", "...#"}},
      {"diagonal of 3", Shape(kLine, 5, 5, true, 3), {"###..", "####.", "#####", ".####", "..###"}},
      {"line of 0", Shape(kLine, 3, 1, true, 0), {"..."}},
      {"rect outline of 0", Shape(kRect, 3, 2, false, 0), {"...", "..."}},
      {"horizontal line", Shape(kLine, 5, 1), {"#####"}},
      {"vertical line", Shape(kLine, 1, 3), {"#", "#", "#"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const host::Result<ShapeImage> image = RasteriseShape(c.shape);
    ASSERT_TRUE(image.ok()) << image.error();
    EXPECT_EQ(Art(image.value()), Rows(c.art));
  }
}

TEST(ShapeRasterTest, RoundRectCornersAreQuarterCirclesTheSameAtEveryCorner) {
  // 16 x 16: radius 4; the top-left corner by the rule, mirrored at the other three.
  const ShapeMember shape = Shape(ShapeKind::kRoundRect, 16, 16);
  const std::vector<std::string> corner = {"..##", ".###", "####", "####"};
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      SCOPED_TRACE(testing::Message() << x << "," << y);
      const bool covered = corner[y][x] == '#';
      EXPECT_EQ(ShapeCoversPixel(shape, x, y), covered);
      EXPECT_EQ(ShapeCoversPixel(shape, 15 - x, y), covered);
      EXPECT_EQ(ShapeCoversPixel(shape, x, 15 - y), covered);
      EXPECT_EQ(ShapeCoversPixel(shape, 15 - x, 15 - y), covered);
    }
  }
}

TEST(ShapeRasterTest, EdgeSizesDrawTheWholeOrNothing) {
  using enum ShapeKind;
  for (const ShapeKind kind : {kRect, kOval, kRoundRect, kLine}) {
    SCOPED_TRACE(static_cast<int>(kind));
    for (const auto& [width, height] : std::vector<std::pair<int, int>>{{0, 0}, {0, 5}, {7, 0}}) {
      const host::Result<ShapeImage> empty = RasteriseShape(Shape(kind, width, height));
      ASSERT_TRUE(empty.ok());
      EXPECT_EQ(empty.value().width, width);
      EXPECT_EQ(empty.value().height, height);
      EXPECT_TRUE(empty.value().bgra.empty());
      EXPECT_TRUE(empty.value().matte.empty());
    }
    const host::Result<ShapeImage> dot = RasteriseShape(Shape(kind, 1, 1, false));
    ASSERT_TRUE(dot.ok());
    EXPECT_EQ(Art(dot.value()), "#\n");
    const host::Result<ShapeImage> two = RasteriseShape(Shape(kind, 2, 2, false));
    ASSERT_TRUE(two.ok());
    EXPECT_EQ(Art(two.value()), kind == kLine ? "#.\n.#\n" : "##\n##\n");
  }
  // Outside the member's rect nothing is covered.
  const ShapeMember rect = Shape(kRect, 2, 2);
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{-1, 0}, {0, -1}, {2, 0}, {0, 2}}) {
    EXPECT_FALSE(ShapeCoversPixel(rect, x, y));
  }
}

TEST(ShapeRasterTest, CoveredPixelsTakeTheColourAndTheRestAreClearWhite) {
  ShapeMember line = Shape(ShapeKind::kLine, 3, 2);
  line.color = {10, 20, 30};
  const host::Result<ShapeImage> image = RasteriseShape(line);
  ASSERT_TRUE(image.ok());
  ASSERT_EQ(Art(image.value()), "##.\n.##\n");
  const std::vector<std::uint8_t> colour = {30, 20, 10, 255};
  const std::vector<std::uint8_t> clear = {255, 255, 255, 0};
  for (std::size_t at = 0; at < image.value().matte.size(); ++at) {
    const std::vector<std::uint8_t> pixel(image.value().bgra.begin() + at * 4,
                                          image.value().bgra.begin() + at * 4 + 4);
    EXPECT_EQ(pixel, image.value().matte[at] ? colour : clear) << "pixel " << at;
  }
}

TEST(ShapeRasterTest, NegativeAndOversizedShapesAreRefusedAndHugeLinesClamped) {
  const struct {
    ShapeMember shape;
    const char* says;
  } refused[] = {
      {Shape(ShapeKind::kRect, -1, 4), "negative size"},
      {Shape(ShapeKind::kOval, 4, -1), "negative size"},
      {Shape(ShapeKind::kRect, kMaxShapeSide + 1, 1), "at most 8192"},
      {Shape(ShapeKind::kLine, 1, 40000), "at most 8192"},
      {Shape(ShapeKind::kRect, 2, 2, false, -1), "line size cannot be negative"},
  };
  for (const auto& c : refused) {
    const host::Result<ShapeImage> image = RasteriseShape(c.shape);
    ASSERT_FALSE(image.ok());
    EXPECT_NE(image.error().find(c.says), std::string::npos) << image.error();
  }
  // Drawn as 100, a border leaves the middle pixel of 201 x 201 clear; 1000 would cover it.
  const host::Result<ShapeImage> huge =
      RasteriseShape(Shape(ShapeKind::kRect, 201, 201, false, 1000));
  ASSERT_TRUE(huge.ok());
  EXPECT_EQ(std::count(huge.value().matte.begin(), huge.value().matte.end(), 0), 1);
  EXPECT_EQ(huge.value().matte[100 * 201 + 100], 0);
  const host::Result<ShapeImage> widest = RasteriseShape(Shape(ShapeKind::kLine, kMaxShapeSide, 1));
  ASSERT_TRUE(widest.ok());
  EXPECT_EQ(std::count(widest.value().matte.begin(), widest.value().matte.end(), 1), kMaxShapeSide);
}

}  // namespace
}  // namespace cast
