#include "analysis/blob_row_scanner.h"

#include "capture/frame_store.h"

namespace velantor {

bool BlobFrameIsReadable(const BlobFrame& frame, const BlobPixelTest& test) {
  if (frame.pixels == nullptr) return false;
  if (test.kind == BlobTestKind::kChange && frame.remembered == nullptr) return false;
  if (frame.width < 1 || frame.width > kMaxFrameWidth) return false;
  if (frame.height < 1 || frame.height > kMaxFrameHeight) return false;
  if (frame.bytesPP != 3 && frame.bytesPP != 4) return false;
  if (frame.linelength < frame.width * frame.bytesPP) return false;
  return std::int64_t{frame.linelength} * frame.height <= kFrameBufferBytes;
}

BlobRowScanner::BlobRowScanner(const BlobFrame& frame, const BlobPixelTest& test,
                               MarkBlobRowFn markRow)
    : frame_(frame), test_(test), mark_(markRow) {
  // The color test compares with no frame; pointing it at the current one keeps every row
  // pointer inside a real buffer.
  if (test_.kind == BlobTestKind::kColor) frame_.remembered = frame_.pixels;
}

int BlobRowScanner::Row(std::int32_t r, PixelRun* runs) {
  const std::int64_t offset = std::int64_t{r} * frame_.linelength;
  const std::uint8_t* row = frame_.pixels + offset;
  const std::uint8_t* remembered = frame_.remembered + offset;
  if (mark_ == nullptr) {
    return GatherRowRuns_Reference(row, remembered, frame_.width, frame_.bytesPP, test_, runs);
  }
  mark_(row, remembered, frame_.width, frame_.bytesPP, test_, marks_);
  return RunsFromMarks(marks_, frame_.width, runs);
}

}  // namespace velantor
