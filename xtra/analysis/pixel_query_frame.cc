#include "analysis/pixel_query_frame.h"

#include <algorithm>

#include "capture/frame_store.h"

namespace velantor {

AnalysedFrame CurrentAnalysedFrame() {
  AnalysedFrame frame;
  // The frame store never takes a larger format; the row buffers of the queries rely on it.
  const bool readable = data_ptr != nullptr && width > 0 && height > 0 && width <= kMaxFrameWidth &&
                        height <= kMaxFrameHeight && (bytesPP == 3 || bytesPP == 4) &&
                        linelength >= width * bytesPP &&
                        static_cast<std::int64_t>(linelength) * height <= kFrameBufferBytes;
  if (!readable) return frame;
  frame.pixels = data_ptr;
  frame.width = width;
  frame.height = height;
  frame.linelength = linelength;
  frame.bytesPerPixel = bytesPP;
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
