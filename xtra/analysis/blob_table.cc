#include "analysis/blob_table.h"

#include <algorithm>
#include <limits>

#include "win/win_rect.h"

namespace velantor {

namespace {

LONG Saturate(std::int64_t value) {
  return static_cast<LONG>(std::clamp<std::int64_t>(value, std::numeric_limits<LONG>::min(),
                                                    std::numeric_limits<LONG>::max()));
}

bool Meets(const RECT& a, const RECT& b) {
  RECT common;
  return IntersectRect(&common, &a, &b) != FALSE;
}

}  // namespace

RECT CandidateOfRun(const PixelRun& run, std::int32_t r, std::int32_t padding, std::int32_t width,
                    std::int32_t height) {
  const std::int64_t p = padding;
  const std::int64_t left = run.start - p;
  const std::int64_t top = r - p;
  const std::int64_t right = run.end + p;
  const std::int64_t bottom = r + p;
  RECT candidate;
  SetRect(&candidate, Saturate(left > 0 ? left : 0), Saturate(top > 0 ? top : 0),
          Saturate(std::min<std::int64_t>(right, width - 1)),
          Saturate(std::min<std::int64_t>(bottom, height - 1)));
  return candidate;
}

void BlobTable::AddCandidate(const RECT& candidate) {
  bool met = false;
  // An empty candidate (padding 0 or less) meets nothing: skip the search.
  if (candidate.left < candidate.right && candidate.top < candidate.bottom) {
    for (int i = 0; i < count_; ++i) {
      if (Meets(candidate, blobs_[i])) {
        UnionRect(&blobs_[i], &blobs_[i], &candidate);
        met = true;
      }
    }
  }
  if (!met && count_ < kMaxBlobs) blobs_[count_++] = candidate;
}

void BlobTable::Consolidate() {
  for (int i = 0; i < count_; ++i) {
    for (int j = 0; j < count_; ++j) {
      if (Meets(blobs_[j], blobs_[i]) && i != j && !IsRemoved(blobs_[j]) && !IsRemoved(blobs_[i])) {
        UnionRect(&blobs_[j], &blobs_[i], &blobs_[j]);
        SetRect(&blobs_[i], kRemovedBlob, kRemovedBlob, kRemovedBlob, kRemovedBlob);
      }
    }
  }
}

}  // namespace velantor
