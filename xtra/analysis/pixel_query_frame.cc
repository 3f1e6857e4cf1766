#include "analysis/pixel_query_frame.h"

#include <algorithm>

#include "capture/frame_store.h"

namespace velantor {

AnalysedFrame CurrentAnalysedFrame() {
  AnalysedFrame frame;
  // The frame store never takes a larger format; the row buffers of the queries rely on it.
  const bool readable =
      LibraryFrameStore().current_pixels != nullptr && LibraryFrameStore().width > 0 &&
      LibraryFrameStore().height > 0 && LibraryFrameStore().width <= kMaxFrameWidth &&
      LibraryFrameStore().height <= kMaxFrameHeight &&
      (LibraryFrameStore().bytes_per_pixel == 3 || LibraryFrameStore().bytes_per_pixel == 4) &&
      LibraryFrameStore().stride >=
          LibraryFrameStore().width * LibraryFrameStore().bytes_per_pixel &&
      static_cast<std::int64_t>(LibraryFrameStore().stride) * LibraryFrameStore().height <=
          kFrameBufferBytes;
  if (!readable) return frame;
  frame.pixels = LibraryFrameStore().current_pixels;
  frame.width = LibraryFrameStore().width;
  frame.height = LibraryFrameStore().height;
  frame.linelength = LibraryFrameStore().stride;
  frame.bytesPerPixel = LibraryFrameStore().bytes_per_pixel;
  return frame;
}

bool PointInFrame(const AnalysedFrame& frame, MoaLong x, MoaLong y) {
  return !frame.empty() && x >= 0 && x < frame.width && y >= 1 && y <= frame.height;
}

PixelColor ColorAtStored(const AnalysedFrame& frame, std::int32_t row, std::int32_t column) {
  const std::uint8_t* pixel = frame.StoredRow(row) + frame.bytesPerPixel * column;
  return PixelColor{pixel[2], pixel[1], pixel[0]};
}

PixelColor ColorAtPoint(const AnalysedFrame& frame, MoaLong x, MoaLong y) {
  if (!PointInFrame(frame, x, y)) return kNoPixelColor;
  return ColorAtStored(frame, frame.height - y, x);
}

PixelSpan SpanInFrame(const AnalysedFrame& frame, const MoaRect& rect) {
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
