#include <cstdint>

#include "analysis/color_track_kernels.h"

namespace velantor {

namespace {

// A difference of two 32-bit numbers squared fits 63 bits; three such squares fit 64
// unsigned bits.
std::uint64_t Square(std::int64_t difference) {
  return static_cast<std::uint64_t>(difference * difference);
}

}  // namespace

ClosestPixel FindClosestPixel_Reference(const FrameView& frame, const ColorTarget& target) {
  std::uint64_t best = kStartDistance;
  ClosestPixel closest;
  if (frame.empty()) return closest;
  for (std::int32_t r = 0; r < frame.height; ++r) {
    for (std::int32_t x = 0; x < frame.width; ++x) {
      const PixelColor pixel = ColorAtStored(frame, r, x);
      const std::uint64_t distance = Square(std::int64_t{pixel.red} - target.red) +
                                     Square(std::int64_t{pixel.green} - target.green) +
                                     Square(std::int64_t{pixel.blue} - target.blue);
      if (distance < best) {
        best = distance;
        closest = ClosestPixel{r, x};
      }
    }
  }
  return closest;
}

}  // namespace velantor
