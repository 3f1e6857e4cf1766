// The steps both searches share, and the search with each position's sum taken by a block-sum
// kernel.
//
// The coarse pass compares every second pixel, so it first packs the colors of those pixels
// 3 bytes apart: once for the block, and once for each column parity of the look rect. A
// coarse position then compares contiguous bytes, whatever the pixel size. The fine pass
// compares whole blocks, whose rows are contiguous already.
#include "analysis/pattern_search.h"

#include <algorithm>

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

template <int kStep>
void PackEvery(const std::uint8_t* src, std::uint8_t* dst, int count) {
  for (int i = 0; i < count; ++i, src += kStep, dst += 3) {
    dst[0] = src[0];
    dst[1] = src[1];
    dst[2] = src[2];
  }
}

}  // namespace

PatternBounds LimitToFrame(const MoaRect& rect, std::int32_t width, std::int32_t height) {
  PatternBounds bounds{rect.left, rect.top, rect.right, rect.bottom};
  bounds.left = std::max<std::int64_t>(bounds.left, 0);
  bounds.top = std::max<std::int64_t>(bounds.top, 0);
  bounds.right = std::min<std::int64_t>(bounds.right, width);
  bounds.bottom = std::min<std::int64_t>(bounds.bottom, std::int64_t{height} - 1);
  return bounds;
}

bool CanSearch(const FrameView& remembered, const FrameView& current, const PatternBounds& find) {
  return !remembered.empty() && !current.empty() && current.HasColorPixels() &&
         current.width <= kMaxFrameWidth && current.height <= kMaxFrameHeight && find.Width() > 0 &&
         find.Height() > 0;
}

PatternMatch UnsearchedMatch(const PatternBounds& find) {
  return PatternMatch{find.left, find.top, kCoarseStartScore, find.left, find.top, kFineStartScore};
}

bool BlockFitsFrame(const FrameView& frame, const PatternBounds& find, std::int64_t x,
                    std::int64_t y) {
  return x >= 0 && y >= 0 && x + find.Width() <= frame.width && y + find.Height() <= frame.height;
}

void PackColors(const std::uint8_t* src, int srcStep, std::uint8_t* dst, int count) {
  switch (srcStep) {
    case 6:
      PackEvery<6>(src, dst, count);
      break;
    case 8:
      PackEvery<8>(src, dst, count);
      break;
    default:
      for (int i = 0; i < count; ++i) {
        for (int b = 0; b < 3; ++b) dst[3 * i + b] = src[i * srcStep + b];
      }
  }
}

PatternMatch SearchPatternWithBlockSum(const FrameView& rememberedFrame,
                                       const FrameView& currentFrame, const PatternBounds& find,
                                       const PatternBounds& look, BlockSumFn blockSum) {
  PatternMatch match = UnsearchedMatch(find);
  if (!CanSearch(rememberedFrame, currentFrame, find)) return match;

  const std::int64_t findW = find.Width();
  const std::int64_t findH = find.Height();
  const std::ptrdiff_t line = currentFrame.stride;
  const int bpp = currentFrame.bytes_per_pixel;
  auto remembered = [&](std::int64_t x, std::int64_t y) {
    return rememberedFrame.pixels + y * line + x * bpp;
  };
  auto current = [&](std::int64_t x, std::int64_t y) {
    return currentFrame.pixels + y * line + x * bpp;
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
      if (!BlockFitsFrame(currentFrame, find, fx, fy)) continue;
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

PatternMatch SearchPattern(const FrameView& remembered, const FrameView& current,
                           const PatternBounds& find, const PatternBounds& look) {
  return SearchPatternWithBlockSum(remembered, current, find, look, BestBlockSum());
}

}  // namespace velantor
