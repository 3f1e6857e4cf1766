// The blob table of the trackers: at most kMaxBlobs rectangles in frame coordinates (columns,
// stored rows), in order of creation, grown by the candidate rectangles of runs and merged once
// at the end. Rectangles follow the Windows rectangle rules: empty when left >= right or
// top >= bottom, right and bottom exclusive when intersecting. Fixed size, no allocation.
#pragma once

#include <cstdint>

#include "analysis/blob_runs.h"
#include "win/win_types.h"

namespace velantor {

inline constexpr int kMaxBlobs = 100;
// A blob absorbed by another has all four values set to this; it is empty and meets nothing.
inline constexpr LONG kRemovedBlob = -1000;

// The candidate of a run on stored row r widened by `padding` and kept inside the frame:
// left max(s - p, 0), top max(r - p, 0), right min(e + p, width - 1), bottom
// min(r + p, height - 1). Computed in 64 bits; a value beyond 32 bits (only for paddings near
// the 32-bit limits) is saturated to the nearest 32-bit integer.
RECT CandidateOfRun(const PixelRun& run, std::int32_t r, std::int32_t padding, std::int32_t width,
                    std::int32_t height);

class BlobTable {
 public:
  // Every blob the candidate meets becomes its union with the candidate; a candidate that meets
  // none starts a new blob, or is dropped when the table is full.
  void AddCandidate(const RECT& candidate);
  // One double pass: for each blob i, the first blob j != i in table order that meets it takes
  // the union of both and blob i is removed. Blobs that grow afterwards are not looked at again.
  void Consolidate();

  int count() const { return count_; }
  const RECT& blob(int i) const { return blobs_[i]; }
  static bool IsRemoved(const RECT& blob) { return blob.left == kRemovedBlob; }

 private:
  int count_ = 0;
  RECT blobs_[kMaxBlobs] = {};
};

}  // namespace velantor
