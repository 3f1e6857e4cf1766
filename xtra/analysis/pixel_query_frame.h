// The current frame as the analysis methods read it, and the coordinate rules they share.
//
// Rows are stored bottom-up: Lingo's y names stored row height - y, so y = 1 is the top line
// of the picture and y = height the bottom one; y = 0 names no row. Bytes 0, 1 and 2 of a
// pixel are blue, green and red; a fourth byte is never read.
#pragma once

#include <cstdint>

#include "capture/frame_view.h"
#include "moa/moa_types.h"

namespace velantor {

// The frame store's current frame when its pixels are 3 or 4 bytes, else an empty frame; see
// FrameStore::Current for when there is no frame at all.
FrameView CurrentColorFrame();

struct PixelColor {
  std::int32_t red;
  std::int32_t green;
  std::int32_t blue;
};

// What a point outside the frame reads as: no channel can be negative, so scripts can test
// for it.
inline constexpr PixelColor kNoPixelColor = {-1, -1, -1};
inline constexpr std::int32_t kNoPixelGray = -1;

// The integer quotient, fraction dropped: 0 ... 255.
inline std::int32_t GrayOf(const PixelColor& color) {
  return (color.red + color.green + color.blue) / 3;
}

// Whether point(x, y) names a pixel of the frame: 0 <= x < width and 1 <= y <= height.
bool PointInFrame(const FrameView& frame, MoaLong x, MoaLong y);

// The color at point(x, y); kNoPixelColor when the point names no pixel of the frame.
PixelColor ColorAtPoint(const FrameView& frame, MoaLong x, MoaLong y);

// The color of column `column` of stored row `row`, both inside the frame.
PixelColor ColorAtStored(const FrameView& frame, std::int32_t row, std::int32_t column);

// The pixels a Lingo rect names, left <= x < right and top <= y < bottom with the bounds taken
// as unsigned 32-bit numbers, cut to the frame. Empty (no pixel) when the rect names none
// inside the frame; a negative left or top is a huge unsigned bound and so names nothing.
struct PixelSpan {
  std::uint32_t left = 0;
  std::uint32_t top = 0;
  std::uint32_t right = 0;   // exclusive
  std::uint32_t bottom = 0;  // exclusive
  bool empty() const { return left >= right || top >= bottom; }
};
PixelSpan SpanInFrame(const FrameView& frame, const MoaRect& rect);

}  // namespace velantor
