// Gathers the runs of marked pixels of each stored row of a frame, with the row kernel given
// when the scanner is made. The working storage (one row of mark bits) lives in the
// scanner, so scanning allocates nothing.
#pragma once

#include <cstdint>

#include "analysis/blob_marks.h"
#include "analysis/blob_pixel_test.h"
#include "analysis/blob_runs.h"

namespace velantor {

// A frame as the trackers read it: bottom-up rows of `linelength` bytes. `remembered` has the
// same layout and is read by the change test only.
struct BlobFrame {
  const std::uint8_t* pixels = nullptr;
  const std::uint8_t* remembered = nullptr;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t bytesPP = 0;
  std::int32_t linelength = 0;
};

// Whether the trackers can read the frame for this test: buffers present (the remembered one
// for the change test), 1..640 by 1..480 pixels of 3 or 4 bytes, and rows long enough for their
// pixels within one frame buffer. Any other frame has no pixels to mark.
bool BlobFrameIsReadable(const BlobFrame& frame, const BlobPixelTest& test);

class BlobRowScanner {
 public:
  // The frame must be readable for the test (BlobFrameIsReadable). `markRow` marks a row's
  // pixels, whose runs are then read from the bits (BestMarkBlobRow() for the trackers); null
  // tests pixel by pixel with the rule, the reference.
  BlobRowScanner(const BlobFrame& frame, const BlobPixelTest& test, MarkBlobRowFn markRow);

  // The runs of stored row r (0 = the bottom row), at most kMaxRunsPerRow; answers how many.
  int Row(std::int32_t r, PixelRun* runs);

  const BlobFrame& frame() const { return frame_; }

 private:
  BlobFrame frame_;
  BlobPixelTest test_;
  // Null for the reference.
  MarkBlobRowFn mark_ = nullptr;
  // One row of marks, padded to whole 8-byte words for RunsFromMarks.
  alignas(8) std::uint8_t marks_[640 / 8 + 8] = {};
};

}  // namespace velantor
