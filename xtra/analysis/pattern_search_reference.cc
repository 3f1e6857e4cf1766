// The search as its rule reads, one sample pixel at a time.
#include "analysis/pattern_search.h"

namespace velantor {
namespace {

const std::uint8_t* PixelAt(const FrameView& frame, std::int64_t column, std::int64_t storedRow) {
  return frame.pixels + storedRow * frame.stride + column * frame.bytes_per_pixel;
}

// (R1 - R2)^2 + (G1 - G2)^2 + (B1 - B2)^2; the fourth byte of a 4-byte pixel plays no part.
std::uint32_t Difference(const std::uint8_t* a, const std::uint8_t* b) {
  const int blue = a[0] - b[0];
  const int green = a[1] - b[1];
  const int red = a[2] - b[2];
  return static_cast<std::uint32_t>(red * red + green * green + blue * blue);
}

// Pairs the block's pixel at offset (j, k) with the current frame's pixel at (x + j, y + k)
// for every step-th column and row offset; the sum wraps at 32 bits.
std::uint32_t Score(const FrameView& remembered, const FrameView& current,
                    const PatternBounds& find, std::int64_t x, std::int64_t y, int step) {
  std::uint32_t sum = 0;
  std::uint32_t samples = 0;
  for (std::int64_t j = 0; j < find.Width(); j += step) {
    for (std::int64_t k = 0; k < find.Height(); k += step) {
      sum += Difference(PixelAt(remembered, find.left + j, find.top + k),
                        PixelAt(current, x + j, y + k));
      ++samples;
    }
  }
  return sum / samples;
}

}  // namespace

PatternMatch SearchPattern_Reference(const FrameView& remembered, const FrameView& current,
                                     const PatternBounds& find, const PatternBounds& look) {
  PatternMatch match = UnsearchedMatch(find);
  if (!CanSearch(remembered, current, find)) return match;

  bool coarseScored = false;
  for (std::int64_t cx = look.left; cx < look.right - find.Width(); cx += 3) {
    for (std::int64_t cy = look.top; cy < look.bottom - find.Height(); cy += 3) {
      const std::uint32_t score = Score(remembered, current, find, cx, cy, 2);
      if (score < match.coarseScore) {
        match.coarseScore = score;
        match.coarseX = cx;
        match.coarseY = cy;
      }
      coarseScored = true;
    }
  }
  // Without a coarse winner there is no window to refine: the block stays in place.
  if (!coarseScored) return match;

  match.bestX = match.coarseX;
  match.bestY = match.coarseY;
  const std::int64_t x0 = match.coarseX;
  const std::int64_t y0 = match.coarseY;
  if (x0 >= 5 && y0 >= 5) {
    for (std::int64_t fx = x0 - 5; fx <= x0 + 4; ++fx) {
      for (std::int64_t fy = y0 - 5; fy <= y0 + 4; ++fy) {
        if (!BlockFitsFrame(current, find, fx, fy)) continue;
        const std::uint32_t score = Score(remembered, current, find, fx, fy, 1);
        if (score < match.fineScore) {
          match.fineScore = score;
          match.bestX = fx;
          match.bestY = fy;
        }
      }
    }
  }
  return match;
}

}  // namespace velantor
