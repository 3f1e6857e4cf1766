// The search with each position's sum taken by a block-sum kernel.
//
// The coarse pass compares every second pixel, so it first packs the colors of those pixels
// 3 bytes apart: once for the block, and once for each column parity of the look rect. A
// coarse position then compares contiguous bytes, whatever the pixel size. The fine pass
// compares whole blocks, whose rows are contiguous already.
#include "analysis/pattern_bounds.h"
#include "analysis/pattern_packed_colors.h"
#include "analysis/pattern_search.h"
#include "capture/frame_store.h"

namespace velantor {
namespace {

// Packed rows of at most 320 sampled pixels. Fixed in size, so that no call allocates;
// the search runs on the host's thread only, one call at a time.
constexpr int kPackedRowBytes = kMaxFrameWidth / 2 * 3;

// Flat arrays of packed rows, kPackedRowBytes apart.
struct CoarseScratch {
  // Sampled rows 0, 2, 4, ... of the block.
  std::uint8_t block[kMaxFrameHeight / 2 * kPackedRowBytes];
  // For parity p, the pixels at look-rect columns p, p + 2, p + 4, ... of every look row.
  std::uint8_t look[2][kMaxFrameHeight * kPackedRowBytes];
};

CoarseScratch coarseScratch;

}  // namespace

PatternMatch SearchPattern_Fast(const PatternFrames& frames, const PatternBounds& find,
                                const PatternBounds& look, BlockSumFn blockSum) {
  PatternMatch match = UnsearchedMatch(find);
  if (!CanSearch(frames, find)) return match;

  const std::int64_t findW = find.Width();
  const std::int64_t findH = find.Height();
  const std::ptrdiff_t line = frames.linelength;
  const int bpp = frames.bytesPP;
  auto remembered = [&](std::int64_t x, std::int64_t y) {
    return frames.remembered + y * line + x * bpp;
  };
  auto current = [&](std::int64_t x, std::int64_t y) {
    return frames.current + y * line + x * bpp;
  };

  // Coarse positions lie in [look.left, lastX] x [look.top, lastY]; their samples in the
  // columns up to lastX + findW - 1 and the rows up to lastY + findH - 1.
  const std::int64_t lastX = look.right - findW - 1;
  const std::int64_t lastY = look.bottom - findH - 1;
  if (lastX < look.left || lastY < look.top) return match;

  const int coarseSamples = static_cast<int>((findW + 1) / 2);
  const int coarseRows = static_cast<int>((findH + 1) / 2);
  for (int k = 0; k < coarseRows; ++k) {
    PackColors(remembered(find.left, find.top + 2 * k), 2 * bpp,
               coarseScratch.block + k * kPackedRowBytes, coarseSamples);
  }
  const std::int64_t lookColumns = lastX + findW - look.left;
  for (std::int64_t y = look.top; y < lastY + findH; ++y) {
    for (int parity = 0; parity < 2; ++parity) {
      PackColors(current(look.left + parity, y), 2 * bpp,
                 coarseScratch.look[parity] + (y - look.top) * kPackedRowBytes,
                 static_cast<int>((lookColumns - parity + 1) / 2));
    }
  }

  const std::uint32_t coarseCount =
      static_cast<std::uint32_t>(coarseSamples) * static_cast<std::uint32_t>(coarseRows);
  for (std::int64_t cx = look.left; cx <= lastX; cx += 3) {
    const std::int64_t offset = cx - look.left;
    for (std::int64_t cy = look.top; cy <= lastY; cy += 3) {
      const std::uint8_t* candidate =
          coarseScratch.look[offset & 1] + (cy - look.top) * kPackedRowBytes + offset / 2 * 3;
      const std::uint32_t score = blockSum(coarseScratch.block, kPackedRowBytes, candidate,
                                           2 * kPackedRowBytes, coarseRows, coarseSamples, 3) /
                                  coarseCount;
      if (score < match.coarseScore) {
        match.coarseScore = score;
        match.coarseX = cx;
        match.coarseY = cy;
      }
    }
  }

  match.bestX = match.coarseX;
  match.bestY = match.coarseY;
  const std::int64_t x0 = match.coarseX;
  const std::int64_t y0 = match.coarseY;
  if (x0 < 5 || y0 < 5) return match;
  const std::uint32_t fineCount =
      static_cast<std::uint32_t>(findW) * static_cast<std::uint32_t>(findH);
  for (std::int64_t fx = x0 - 5; fx <= x0 + 4; ++fx) {
    for (std::int64_t fy = y0 - 5; fy <= y0 + 4; ++fy) {
      if (!BlockFitsFrame(frames, find, fx, fy)) continue;
      const std::uint32_t score =
          blockSum(remembered(find.left, find.top), line, current(fx, fy), line,
                   static_cast<int>(findH), static_cast<int>(findW), bpp) /
          fineCount;
      if (score < match.fineScore) {
        match.fineScore = score;
        match.bestX = fx;
        match.bestY = fy;
      }
    }
  }
  return match;
}

PatternMatch SearchPattern(const PatternFrames& frames, const PatternBounds& find,
                           const PatternBounds& look) {
  return SearchPattern_Fast(frames, find, look, BestBlockSum());
}

}  // namespace velantor
