#include "analysis/pixel_query_frame.h"

#include <algorithm>

#include "capture/frame_store.h"

namespace velantor {

FrameView CurrentColorFrame() {
  const FrameView frame = LibraryFrameStore().Current();
  return frame.HasColorPixels() ? frame : FrameView{};
}

bool PointInFrame(const FrameView& frame, MoaLong x, MoaLong y) {
  return !frame.empty() && x >= 0 && x < frame.width && y >= 1 && y <= frame.height;
}

PixelColor ColorAtStored(const FrameView& frame, std::int32_t row, std::int32_t column) {
  const std::uint8_t* pixel = frame.StoredRow(row) + frame.bytes_per_pixel * column;
  return PixelColor{pixel[2], pixel[1], pixel[0]};
}

PixelColor ColorAtPoint(const FrameView& frame, MoaLong x, MoaLong y) {
  if (!PointInFrame(frame, x, y)) return kNoPixelColor;
  return ColorAtStored(frame, frame.height - y, x);
}

PixelSpan SpanInFrame(const FrameView& frame, const MoaRect& rect) {
  PixelSpan span;
  if (frame.empty()) return span;
  span.left = static_cast<std::uint32_t>(rect.left);
  span.top = std::max(static_cast<std::uint32_t>(rect.top), 1u);
  span.right =
      std::min(static_cast<std::uint32_t>(rect.right), static_cast<std::uint32_t>(frame.width));
  span.bottom = std::min(static_cast<std::uint32_t>(rect.bottom),
                         static_cast<std::uint32_t>(frame.height) + 1u);
  if (span.empty()) span = PixelSpan{};
  return span;
}

}  // namespace velantor
