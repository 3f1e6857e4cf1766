#include "analysis/blob_finder.h"

#include <algorithm>
#include <limits>

namespace velantor {

void FindBlobs(BlobRowScanner& scanner, std::int32_t padding, BlobTable* table) {
  const FrameView& frame = scanner.frame();
  PixelRun runs[kMaxRunsPerRow];
  for (std::int32_t r = 0; r < frame.height; ++r) {
    const int count = scanner.Row(r, runs);
    for (int k = 0; k < count; ++k) {
      table->AddCandidate(CandidateOfRun(runs[k], r, padding, frame.width, frame.height));
    }
  }
  table->Consolidate();
}

MoaRect LingoRectOfBlob(const RECT& blob, std::int32_t height) {
  const auto flip = [height](LONG row) {
    return static_cast<MoaLong>(std::clamp<std::int64_t>(std::int64_t{height} - row,
                                                         std::numeric_limits<MoaLong>::min(),
                                                         std::numeric_limits<MoaLong>::max()));
  };
  MoaRect rect;
  rect.left = blob.left;
  rect.top = flip(blob.top);
  rect.right = blob.right;
  rect.bottom = flip(blob.bottom);
  return rect;
}

}  // namespace velantor
