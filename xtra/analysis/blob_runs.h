// Runs of marked pixels within one stored row, as the blob trackers gather them: maximal
// sequences, left to right, at most kMaxRunsPerRow. Once the last allowed run has started the
// rest of the row is not looked at, so that run is one pixel long.
#pragma once

#include <cstdint>

#include "analysis/blob_pixel_test.h"

namespace velantor {

inline constexpr int kMaxRunsPerRow = 100;

// Start and end column, both inclusive.
struct PixelRun {
  std::int32_t start;
  std::int32_t end;
};

// The rule pixel by pixel with an in-run flag: the reference every faster version must match.
// `remembered` is the remembered frame's row (read by the change test only). Answers the
// number of runs written to `runs`.
int GatherRowRuns_Reference(const std::uint8_t* row, const std::uint8_t* remembered, int pixels,
                            int bytesPerPixel, const BlobPixelTest& test, PixelRun* runs);

// The same runs from a row of mark bits (pixel i in bit i % 8 of byte i / 8). Only the bits of
// the first `pixels` pixels are read as marks; the bytes up to the end of the 8-byte word that
// holds the last pixel's bit must be readable.
int RunsFromMarks(const std::uint8_t* marks, int pixels, PixelRun* runs);

}  // namespace velantor
