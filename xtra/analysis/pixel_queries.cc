// GetColors, GetGrays, GetAllColors and GetAllGrays: colors and gray levels of the current
// frame as flat lists of integers.
//
// A point that names no pixel of the frame (x outside 0 ... width - 1, y outside
// 1 ... height, or no frame at all) reads as -1 for each color channel and for the gray level,
// and keeps its own x and y; a list element that is no point counts as point(0, 0), which
// names no pixel. A rect gives only its pixels inside the frame, row by row from the top.
#include <cstddef>
#include <cstdint>

#include "analysis/pixel_query_append.h"
#include "analysis/pixel_query_frame.h"
#include "analysis/pixel_query_kernels.h"
#include "capture/frame_store.h"
#include "shell/lingo_values.h"
#include "shell/script_interface.h"

namespace {

using namespace velantor;

enum class PointReport { kColors, kGrays };

// Runs the list methods: for each element, in list order, its color or gray level and then
// its x and y.
MoaError ReportPoints(CKorvaneScript* self, MoaMmCallInfo* callPtr, PointReport report) {
  const MoaLong count = ArgListCount(self, callPtr, 1);
  ResultList result(self, callPtr);
  const IntegerAppender appender(self, callPtr);
  const FrameView frame = CurrentColorFrame();
  for (MoaLong i = 1; i <= count; ++i) {
    // The element fetched last stays in the element scratch until the next call releases it.
    ArgListElement(self, callPtr, 1, i);
    MoaPoint point{0, 0};
    self->pMmValue->ValueToPoint(&elementScratch, &point);
    const PixelColor color = ColorAtPoint(frame, point.h, point.v);
    if (report == PointReport::kColors) {
      const std::int32_t numbers[] = {color.red, color.green, color.blue, point.h, point.v};
      appender.Append(numbers, 5);
    } else {
      const std::int32_t gray =
          PointInFrame(frame, point.h, point.v) ? GrayOf(color) : kNoPixelGray;
      const std::int32_t numbers[] = {gray, point.h, point.v};
      appender.Append(numbers, 3);
    }
  }
  return kMoaErr_NoErr;
}

// Runs the rect methods: `integersPerPixel` integers per pixel, made a row at a time by
// `rowKernel` and then appended.
MoaError ReportRect(CKorvaneScript_IMoaMmXScript* script, CKorvaneScript* self,
                    MoaMmCallInfo* callPtr, RowIntegersFn rowKernel, int integersPerPixel) {
  // A value that is no rect leaves the empty rect, which names no pixel.
  MoaRect rect{0, 0, 0, 0};
  ArgToRect(self, callPtr, 1, &rect);
  ResultList result(self, callPtr);
  script->DoStep(callPtr);

  const FrameView frame = CurrentColorFrame();
  const PixelSpan span = SpanInFrame(frame, rect);
  if (span.empty()) return kMoaErr_NoErr;
  const ByteAppender appender(self, callPtr);
  const auto pixels = static_cast<std::int32_t>(span.right - span.left);
  std::int32_t integers[kMaxFrameWidth * 3];
  for (std::uint32_t y = span.top; y < span.bottom; ++y) {
    const std::uint8_t* first = frame.StoredRow(frame.height - static_cast<std::int32_t>(y)) +
                                frame.bytes_per_pixel * static_cast<std::int32_t>(span.left);
    rowKernel(first, pixels, frame.bytes_per_pixel, integers);
    appender.Append(integers, static_cast<std::size_t>(pixels) * integersPerPixel);
  }
  return kMoaErr_NoErr;
}

}  // namespace

MoaError CKorvaneScript_IMoaMmXScript::GetColors(MoaMmCallInfo* callPtr) {
  DoStep(callPtr);
  return ReportPoints(pObj, callPtr, PointReport::kColors);
}

MoaError CKorvaneScript_IMoaMmXScript::GetGrays(MoaMmCallInfo* callPtr) {
  DoStep(callPtr);
  return ReportPoints(pObj, callPtr, PointReport::kGrays);
}

MoaError CKorvaneScript_IMoaMmXScript::GetAllColors(MoaMmCallInfo* callPtr) {
  return ReportRect(this, pObj, callPtr, BestRowColors(), 3);
}

MoaError CKorvaneScript_IMoaMmXScript::GetAllGrays(MoaMmCallInfo* callPtr) {
  return ReportRect(this, pObj, callPtr, BestRowGrays(), 1);
}
