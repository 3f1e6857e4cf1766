// Nearest-neighbour stretching of a 24- or 32-bit DIB into a window surface, the drawing
// behind DrawDibDraw.
#pragma once

#include <cstdint>

#include "window_surface.h"

namespace vfw_draw {

// A picture in DIB layout: rows of rowBytes bytes, blue, green, red (and a fourth byte at 32
// bits) per pixel, stored bottom-up unless bottomUp is false.
struct PictureView {
  const std::uint8_t* bits = nullptr;
  std::int64_t width = 0;
  std::int64_t height = 0;
  std::int64_t rowBytes = 0;
  int bytesPerPixel = 3;
  bool bottomUp = true;
};

// Measured from the top-left corner as the picture or window is seen.
struct DrawRect {
  std::int64_t x = 0;
  std::int64_t y = 0;
  std::int64_t width = 0;
  std::int64_t height = 0;
};

// Stretches `source` of the picture into `destination` of the surface, clipped to both; the
// rectangles must have positive sizes. The caller holds the surface's mutex.
void StretchIntoSurface(const PictureView& picture, const DrawRect& source,
                        winsys::WindowSurface& surface, const DrawRect& destination);

}  // namespace vfw_draw
