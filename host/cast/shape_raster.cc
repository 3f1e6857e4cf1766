#include "host/cast/shape_raster.h"

#include <algorithm>
#include <string>

namespace cast {
namespace {

// Coordinates doubled, so that pixel centres (x + 0.5) are whole: 2x + 1.
std::int64_t Centre(std::int32_t pixel) { return 2 * std::int64_t{pixel} + 1; }

struct Box {
  std::int64_t left = 0;
  std::int64_t top = 0;
  std::int64_t width = 0;
  std::int64_t height = 0;
};

Box Inset(const Box& box, std::int64_t by) {
  return {box.left + by, box.top + by, box.width - 2 * by, box.height - 2 * by};
}

bool InBox(const Box& box, std::int32_t x, std::int32_t y) {
  return x >= box.left && y >= box.top && x < box.left + box.width && y < box.top + box.height;
}

// Inside or on the ellipse that fills the box: (dx / w)^2 + (dy / h)^2 <= 1 with dx, dy, w
// and h all doubled, multiplied out.
bool InEllipse(const Box& box, std::int32_t x, std::int32_t y) {
  if (box.width <= 0 || box.height <= 0) return false;
  const std::int64_t dx = Centre(x) - (2 * box.left + box.width);
  const std::int64_t dy = Centre(y) - (2 * box.top + box.height);
  const std::int64_t w2 = box.width * box.width;
  const std::int64_t h2 = box.height * box.height;
  return dx * dx * h2 + dy * dy * w2 <= w2 * h2;
}

// Inside the box with its corners cut by quarter circles of `radius`.
bool InRoundBox(const Box& box, std::int64_t radius, std::int32_t x, std::int32_t y) {
  if (box.width <= 0 || box.height <= 0 || !InBox(box, x, y)) return false;
  const std::int64_t px = x - box.left;
  const std::int64_t py = y - box.top;
  const bool corner_column = px < radius || px >= box.width - radius;
  const bool corner_row = py < radius || py >= box.height - radius;
  if (!corner_column || !corner_row) return true;
  const std::int64_t cx = px < radius ? radius : box.width - radius;
  const std::int64_t cy = py < radius ? radius : box.height - radius;
  const std::int64_t dx = 2 * px + 1 - 2 * cx;
  const std::int64_t dy = 2 * py + 1 - 2 * cy;
  return dx * dx + dy * dy <= 4 * radius * radius;
}

// Within half the line size of the segment between the two corner pixels' centres: the
// squared distance, doubled, compared with the line size squared.
bool NearLine(const ShapeMember& shape, int line_size, std::int32_t x, std::int32_t y) {
  if (line_size <= 0) return false;
  const std::int32_t row =
      shape.direction == LineDirection::kBottomLeftToTopRight ? shape.height - 1 - y : y;
  const std::int64_t ax = 1;
  const std::int64_t ay = 1;
  const std::int64_t bx = Centre(shape.width - 1);
  const std::int64_t by = Centre(shape.height - 1);
  const std::int64_t px = Centre(x) - ax;
  const std::int64_t py = Centre(row) - ay;
  const std::int64_t sx = bx - ax;
  const std::int64_t sy = by - ay;
  const std::int64_t reach = std::int64_t{line_size} * line_size;
  const std::int64_t length2 = sx * sx + sy * sy;
  const std::int64_t along = px * sx + py * sy;
  if (length2 == 0 || along <= 0) return px * px + py * py <= reach;
  if (along >= length2) {
    const std::int64_t ex = px - sx;
    const std::int64_t ey = py - sy;
    return ex * ex + ey * ey <= reach;
  }
  const std::int64_t cross = px * sy - py * sx;
  return cross * cross <= reach * length2;
}

}  // namespace

bool ShapeCoversPixel(const ShapeMember& shape, std::int32_t x, std::int32_t y) {
  const Box whole{0, 0, shape.width, shape.height};
  if (!InBox(whole, x, y)) return false;
  const int line_size = std::clamp(shape.line_size, 0, kMaxShapeLineSize);
  switch (shape.kind) {
    case ShapeKind::kRect:
      return shape.filled || !InBox(Inset(whole, line_size), x, y);
    case ShapeKind::kOval:
      return InEllipse(whole, x, y) && (shape.filled || !InEllipse(Inset(whole, line_size), x, y));
    case ShapeKind::kRoundRect: {
      const std::int64_t radius = std::min(shape.width, shape.height) / 4;
      if (!InRoundBox(whole, radius, x, y)) return false;
      const std::int64_t inner_radius = std::max<std::int64_t>(radius - line_size, 0);
      return shape.filled || !InRoundBox(Inset(whole, line_size), inner_radius, x, y);
    }
    case ShapeKind::kLine:
      return NearLine(shape, line_size, x, y);
  }
  return false;
}

host::Result<ShapeImage> RasteriseShape(const ShapeMember& shape) {
  if (shape.width < 0 || shape.height < 0) {
    return host::HostError{"a shape cannot have a negative size (" + std::to_string(shape.width) +
                           " x " + std::to_string(shape.height) + ")"};
  }
  if (shape.width > kMaxShapeSide || shape.height > kMaxShapeSide) {
    return host::HostError{"a shape is at most " + std::to_string(kMaxShapeSide) +
                           " pixels a side, not " + std::to_string(shape.width) + " x " +
                           std::to_string(shape.height)};
  }
  if (shape.line_size < 0) {
    return host::HostError{"a shape's line size cannot be negative (" +
                           std::to_string(shape.line_size) + ")"};
  }
  ShapeImage image;
  image.width = shape.width;
  image.height = shape.height;
  const std::size_t pixels = static_cast<std::size_t>(shape.width) * shape.height;
  image.bgra.resize(pixels * 4);
  image.matte.resize(pixels);
  std::size_t at = 0;
  for (std::int32_t y = 0; y < shape.height; ++y) {
    for (std::int32_t x = 0; x < shape.width; ++x, ++at) {
      const bool covered = ShapeCoversPixel(shape, x, y);
      std::uint8_t* pixel = &image.bgra[at * 4];
      pixel[0] = covered ? shape.color.blue : 255;
      pixel[1] = covered ? shape.color.green : 255;
      pixel[2] = covered ? shape.color.red : 255;
      pixel[3] = covered ? 255 : 0;
      image.matte[at] = covered ? 1 : 0;
    }
  }
  return image;
}

}  // namespace cast
