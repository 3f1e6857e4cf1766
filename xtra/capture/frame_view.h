// The one description of a stored frame: where its pixels start, how many pixels and rows it
// has, how many bytes one stored row takes and how many one pixel takes.
//
// Rows are stored bottom-up: stored row 0 is the bottom line of the picture. Each pixel is
// blue, green, red and, at four bytes, a fourth byte that travels with the frame. A view is
// only ever made by the frame store (or by a test or benchmark from its own buffer), which
// validates it once; kernels given a view trust its geometry and check only what they need of
// the pixel format.
#pragma once

#include <cstdint>

namespace velantor {

struct FrameView {
  const std::uint8_t* pixels = nullptr;  // stored row 0 first; null when there is no frame
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t stride = 0;  // bytes per stored row, a multiple of 4
  std::int32_t bytes_per_pixel = 0;

  bool empty() const { return pixels == nullptr; }
  // Whether the pixels are the 3- or 4-byte colors every analysis and masking kernel reads.
  bool HasColorPixels() const { return bytes_per_pixel == 3 || bytes_per_pixel == 4; }
  const std::uint8_t* StoredRow(std::int32_t row) const {
    return pixels + static_cast<std::intptr_t>(stride) * row;
  }
  // Bytes from the first row to the end of the last.
  std::int64_t Bytes() const { return std::int64_t{stride} * height; }
};

}  // namespace velantor
