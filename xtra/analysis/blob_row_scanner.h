// Gathers the runs of marked pixels of each stored row of a frame, with the row kernel given
// when the scanner is made. The working storage (one row of mark bits) lives in the
// scanner, so scanning allocates nothing.
#pragma once

#include <cstdint>

#include "analysis/blob_marks.h"
#include "analysis/blob_pixel_test.h"
#include "analysis/blob_runs.h"
#include "capture/frame_view.h"

namespace velantor {

// Whether the trackers can read the frames for this test: the current frame present (and the
// remembered one for the change test), 1..640 by 1..480 pixels of 3 or 4 bytes, and rows long
// enough for their pixels within one frame buffer. The remembered frame is read by the change
// test only, with the current frame's geometry. Any other frame has no pixels to mark.
bool BlobFramesAreReadable(const FrameView& current, const FrameView& remembered,
                           const BlobPixelTest& test);

class BlobRowScanner {
 public:
  // The frames must be readable for the test (BlobFramesAreReadable). `markRow` marks a row's
  // pixels, whose runs are then read from the bits (BestMarkBlobRow() for the trackers); null
  // tests pixel by pixel with the rule, the reference.
  BlobRowScanner(const FrameView& current, const FrameView& remembered, const BlobPixelTest& test,
                 MarkBlobRowFn markRow);

  // The runs of stored row r (0 = the bottom row), at most kMaxRunsPerRow; answers how many.
  int Row(std::int32_t r, PixelRun* runs);

  // The current frame, whose geometry the scan follows.
  const FrameView& frame() const { return frame_; }

 private:
  FrameView frame_;
  // The remembered frame's pixels, laid out as the current frame's.
  const std::uint8_t* remembered_ = nullptr;
  BlobPixelTest test_;
  // Null for the reference.
  MarkBlobRowFn mark_ = nullptr;
  // One row of marks, padded to whole 8-byte words for RunsFromMarks.
  alignas(8) std::uint8_t marks_[640 / 8 + 8] = {};
};

}  // namespace velantor
