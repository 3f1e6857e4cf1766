#include "analysis/color_track_kernels.h"

#include <algorithm>

#include "shell/kernel_variant.h"

namespace velantor {

namespace {

std::int64_t GapTo8Bit(MoaLong channel) {
  if (channel < 0) return -std::int64_t{channel};
  if (channel > 255) return std::int64_t{channel} - 255;
  return 0;
}

// Any key whose distance part is the start distance loses to the start.
constexpr std::uint32_t kNoCloserKey =
    static_cast<std::uint32_t>(kStartDistance) << kKeyColumnBits | (kKeyMaxColumns - 1);

}  // namespace

bool TargetFitsRowKernels(const ColorTarget& target) {
  const std::int64_t r = GapTo8Bit(target.red);
  const std::int64_t g = GapTo8Bit(target.green);
  const std::int64_t b = GapTo8Bit(target.blue);
  // Each gap is below 2^32, so the squares cannot overflow before the comparison cuts them.
  return r < kStartDistance && g < kStartDistance && b < kStartDistance &&
         r * r + g * g + b * b < kStartDistance;
}

std::uint32_t ClosestInRow_Portable(const std::uint8_t* row, std::int32_t pixels,
                                    std::int32_t bytesPerPixel, const ColorTarget& target) {
  std::uint32_t best = kNoCloserKey;
  const std::uint8_t* pixel = row;
  for (std::int32_t x = 0; x < pixels; ++x, pixel += bytesPerPixel) {
    const std::int32_t db = pixel[0] - target.blue;
    const std::int32_t dg = pixel[1] - target.green;
    const std::int32_t dr = pixel[2] - target.red;
    const std::int32_t distance = std::min<std::int32_t>(db * db + dg * dg + dr * dr,
                                                         static_cast<std::int32_t>(kStartDistance));
    best = std::min(best, static_cast<std::uint32_t>(distance) << kKeyColumnBits |
                              static_cast<std::uint32_t>(x));
  }
  return best;
}

ClosestInRowFn BestClosestInRow() {
  static const ClosestInRowFn best = PickKernel<ClosestInRowFn>(
      {.portable = &ClosestInRow_Portable,
       .avx2 = &ClosestInRow_Avx2,
       .avx512 = Avx512VbmiVnniRuns() ? &ClosestInRow_Avx512Vbmi : &ClosestInRow_Avx512});
  return best;
}

ClosestPixel FindClosestPixel(const FrameView& frame, const ColorTarget& target,
                              ClosestInRowFn closestInRow) {
  ClosestPixel closest;
  if (frame.empty() || frame.width > kKeyMaxColumns) {
    // Frames never get this wide; keep the answer exact anyway.
    return FindClosestPixel_Reference(frame, target);
  }
  if (!TargetFitsRowKernels(target)) return closest;
  std::uint32_t best = static_cast<std::uint32_t>(kStartDistance);
  for (std::int32_t r = 0; r < frame.height; ++r) {
    const std::uint32_t key =
        closestInRow(frame.StoredRow(r), frame.width, frame.bytes_per_pixel, target);
    // Later rows win only with a strictly smaller distance, never by a smaller column.
    if (KeyDistance(key) < best) {
      best = KeyDistance(key);
      closest = ClosestPixel{r, static_cast<std::int32_t>(KeyColumn(key))};
    }
  }
  return closest;
}

ClosestPixel FindClosestPixel(const FrameView& frame, const ColorTarget& target) {
  return FindClosestPixel(frame, target, BestClosestInRow());
}

}  // namespace velantor
