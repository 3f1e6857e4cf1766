// What one sprite's cast member shows: a view of a bitmap the caller keeps alive while the
// compositor reads it. Rows run top-down, `stride` bytes apart. Two layouts: the host's own
// pictures (host::Image, red, green, blue) and 32-bit bitmaps (blue, green, red, alpha). The
// inks here do not use alpha: a 32-bit pixel shows or hides by the ink's rule alone.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/imaging/image.h"
#include "host/stage/stage_color.h"

namespace stage {

enum class PixelLayout { kRgb24, kBgra32 };

struct SpriteBitmap {
  const std::uint8_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  std::ptrdiff_t stride = 0;
  PixelLayout layout = PixelLayout::kRgb24;
};

inline int BytesPerPixel(PixelLayout layout) { return layout == PixelLayout::kBgra32 ? 4 : 3; }

// A view of a host picture; an empty view (not usable) when the picture's bytes do not match
// its size.
SpriteBitmap BitmapOfImage(const host::Image& image);

// Whether the compositor can read the bitmap: pixels, a positive size, and rows at least a
// pixel row long. A sprite whose bitmap is not usable draws nothing.
bool BitmapIsUsable(const SpriteBitmap& bitmap);

// The colour of pixel (x, y), which must lie inside a usable bitmap.
inline StageColor PixelAt(const SpriteBitmap& bitmap, int x, int y) {
  const std::uint8_t* p = bitmap.pixels + static_cast<std::ptrdiff_t>(y) * bitmap.stride +
                          static_cast<std::ptrdiff_t>(x) * BytesPerPixel(bitmap.layout);
  if (bitmap.layout == PixelLayout::kBgra32) return {p[2], p[1], p[0]};
  return {p[0], p[1], p[2]};
}

}  // namespace stage
