// Drawing a shape member at its size, pixel by pixel, by rules that say exactly which pixels a
// shape covers. Pixel (x, y) has its centre at (x + 0.5, y + 0.5) in the member's rect
// (0, 0, width, height); every test below is made on that centre, in whole numbers (all
// coordinates doubled), so that no rounding decides a pixel:
//
// - rect: every pixel; unfilled, the pixels less than line_size from an edge.
// - oval: the ellipse that fills the rect; a pixel is in when its centre lies inside or on
//   it. Unfilled: in the ellipse and not in the ellipse of the rect inset line_size all round.
// - round rect: the rect with corners cut by quarter circles of radius min(width, height) / 4
//   (rounded down), centred that far in from both edges; a corner pixel is in when its centre
//   lies inside or on its circle. Unfilled: as oval, the inner corners of radius
//   max(radius - line_size, 0).
// - line: from the centre of one corner pixel to the centre of the opposite one (direction);
//   a pixel is in when its centre lies within line_size / 2 of that segment, bounds included.
//
// Sizes of 0 draw an empty image. A line_size above kMaxShapeLineSize draws as that size.
// Any thread; nothing is shared.
#pragma once

#include <cstdint>
#include <vector>

#include "host/cast/shape_member.h"
#include "host/host_result.h"

namespace cast {

// The largest shape drawn: each side at most 8192 pixels, as the image readers' largest
// picture (8192 x 8192).
inline constexpr std::int32_t kMaxShapeSide = 8192;
inline constexpr int kMaxShapeLineSize = 100;

struct ShapeImage {
  std::int32_t width = 0;
  std::int32_t height = 0;
  // width * height * 4 bytes, rows top-down: blue, green, red, alpha. Covered pixels are the
  // shape's colour with alpha 255; the others white with alpha 0, as Director's white
  // background around a shape.
  std::vector<std::uint8_t> bgra;
  // width * height bytes, rows top-down: 1 where the shape covers the pixel, else 0. Director
  // keeps one per member for the matte ink; the stage compositor takes it as is.
  std::vector<std::uint8_t> matte;
};

// Whether the shape covers pixel (x, y) by the rules above; false outside the member's rect.
// The shape's size must be within 0..kMaxShapeSide.
bool ShapeCoversPixel(const ShapeMember& shape, std::int32_t x, std::int32_t y);

// The shape drawn at its size. Refuses, saying why, a negative width, height or line_size, or
// a side beyond kMaxShapeSide.
host::Result<ShapeImage> RasteriseShape(const ShapeMember& shape);

}  // namespace cast
