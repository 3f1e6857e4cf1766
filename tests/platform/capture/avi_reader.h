// Reads a recorded AVI back through FFmpeg's demuxer and decoders, as a player would, for
// checking recordings against the frames the capture delivered.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace capture_test {

struct AviContents {
  // Empty when the file opened and its video stream decoded; else what went wrong.
  std::string error;
  std::string codec;
  int width = 0;
  int height = 0;
  // The stream's bits per pixel as the file declares them (0 for compressed streams).
  int bits_per_pixel = 0;
  int rate_numerator = 0;
  int rate_denominator = 0;
  // The frame count the file's headers declare (0 when they were never completed).
  std::int64_t declared_frames = 0;
  // Every decoded picture, as bottom-up DIB rows (blue, green, red[, fourth byte]) padded to 4
  // bytes, at `dib_bits`.
  std::vector<std::vector<std::uint8_t>> frames;
};

// Called with each decoded picture in file order, instead of keeping it in `frames`.
using FrameVisitor = std::function<void(const std::vector<std::uint8_t>& dib)>;

// `dib_bits` is 24 or 32: the layout the pictures are turned into for comparing. With a
// visitor, pictures are handed to it one by one and `frames` stays empty, so long files need
// no memory for all their pictures.
AviContents ReadAvi(const std::string& path, int dib_bits, const FrameVisitor& visit = {});

// The largest difference of one byte between two frames of the same size; 256 when the sizes
// differ.
int LargestByteDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b);

// The path's file, whole, or nothing when it cannot be read.
std::vector<std::uint8_t> FileBytes(const std::string& path);

}  // namespace capture_test
