// Nearest-neighbour stretching of a 24- or 32-bit DIB into a window surface, the drawing
// behind DrawDibDraw.
#pragma once

#include <cstdint>

#include "drawdib_rows.h"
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
// rectangles must have positive sizes. The caller holds the surface's mutex. Destination
// pixel (x, y) shows source pixel (source.x + dx * source.width / destination.width, likewise
// for y), dx and dy counted from the destination's corner, rounded down: nearest neighbour.
//
// The rule pixel by pixel, through one column map: what the tests compare the drawing with.
void StretchIntoSurface_Reference(const PictureView& picture, const DrawRect& source,
                                  winsys::WindowSurface& surface, const DrawRect& destination);

// The same pixels, drawn row by row with `kernels`: a straight copy of each row at equal
// widths, a gather through the column map otherwise, and a copy of the row above where two
// rows show the same source line.
void StretchIntoSurface(const PictureView& picture, const DrawRect& source,
                        winsys::WindowSurface& surface, const DrawRect& destination,
                        const StretchRows& kernels = BestStretchRows());

}  // namespace vfw_draw
