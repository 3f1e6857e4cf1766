#include "analysis/blob_row_scanner.h"

#include "capture/frame_store.h"

namespace velantor {

bool BlobFramesAreReadable(const FrameView& current, const FrameView& remembered,
                           const BlobPixelTest& test) {
  if (current.empty()) return false;
  if (test.kind == BlobTestKind::kChange && remembered.empty()) return false;
  if (current.width < 1 || current.width > kMaxFrameWidth) return false;
  if (current.height < 1 || current.height > kMaxFrameHeight) return false;
  if (!current.HasColorPixels()) return false;
  if (current.stride < current.width * current.bytes_per_pixel) return false;
  return current.Bytes() <= kFrameBufferBytes;
}

BlobRowScanner::BlobRowScanner(const FrameView& current, const FrameView& remembered,
                               const BlobPixelTest& test, MarkBlobRowFn markRow)
    : frame_(current), remembered_(remembered.pixels), test_(test), mark_(markRow) {
  // The color test compares with no frame; pointing it at the current one keeps every row
  // pointer inside a real buffer.
  if (test_.kind == BlobTestKind::kColor) remembered_ = frame_.pixels;
}

int BlobRowScanner::Row(std::int32_t r, PixelRun* runs) {
  const std::int64_t offset = std::int64_t{r} * frame_.stride;
  const std::uint8_t* row = frame_.pixels + offset;
  const std::uint8_t* remembered = remembered_ + offset;
  const int bytesPerPixel = frame_.bytes_per_pixel;
  if (mark_ == nullptr) {
    return GatherRowRuns_Reference(row, remembered, frame_.width, bytesPerPixel, test_, runs);
  }
  mark_(row, remembered, frame_.width, bytesPerPixel, test_, marks_);
  return RunsFromMarks(marks_, frame_.width, runs);
}

}  // namespace velantor
