// Finding a block of the remembered frame in the current frame, the search behind
// TrackPattern. Here both rects count columns from the left and stored rows from the bottom
// line of the picture (row 0), and a rect's top is the first, lowest row of its block.
//
// The search runs in two passes. The coarse pass scores every third column and every third row
// of the look rect with every second pixel of every second row of the block; the fine pass
// scores the 10 x 10 positions around the coarse winner with the whole block. A position's
// score is its summed squared color distance, a 32-bit sum that wraps for huge blocks, divided
// by the number of samples. Strictly smaller scores win, so ties keep the earlier position,
// and positions are taken column by column.
//
// Both frames are views of one geometry, as the frame store hands them out: the geometry is
// read from the current frame's view.
#pragma once

#include <cstdint>

#include "analysis/pattern_block_sum.h"
#include "capture/frame_view.h"
#include "moa/moa_types.h"

namespace velantor {

// Each pass starts from a best score no position can reach (the largest is 3 * 255 * 255):
// 10^13 and 10^18 cut to 32 bits, values scripts have long seen as "nothing scored".
inline constexpr std::uint32_t kCoarseStartScore = 1316134912u;
inline constexpr std::uint32_t kFineStartScore = 2808348672u;

// A rect after LimitToFrame. 64-bit, so that widths and loop bounds of any 32-bit arguments
// are exact.
struct PatternBounds {
  std::int64_t left;
  std::int64_t top;
  std::int64_t right;
  std::int64_t bottom;

  std::int64_t Width() const { return right - left; }
  std::int64_t Height() const { return bottom - top; }
};

// A negative left or top becomes 0, a right beyond `width` becomes `width` and a bottom beyond
// height - 1 becomes height - 1: neither the block nor a coarse position reaches the top line.
PatternBounds LimitToFrame(const MoaRect& rect, std::int32_t width, std::int32_t height);

// What a search found. Until a pass scores a position its score stays at its start value;
// when no position can be scored at all, both winners are the block's own place.
struct PatternMatch {
  std::int64_t coarseX;
  std::int64_t coarseY;
  std::uint32_t coarseScore;
  std::int64_t bestX;
  std::int64_t bestY;
  std::uint32_t fineScore;

  bool operator==(const PatternMatch&) const = default;
};

// The rule written out pixel by pixel: the yardstick for every faster search.
PatternMatch SearchPattern_Reference(const FrameView& remembered, const FrameView& current,
                                     const PatternBounds& find, const PatternBounds& look);

// The same search with the coarse samples packed side by side and each position's sum taken
// by `blockSum`; identical results.
PatternMatch SearchPatternWithBlockSum(const FrameView& remembered, const FrameView& current,
                                       const PatternBounds& find, const PatternBounds& look,
                                       BlockSumFn blockSum);

// SearchPatternWithBlockSum with the fastest block sum of this processor.
PatternMatch SearchPattern(const FrameView& remembered, const FrameView& current,
                           const PatternBounds& find, const PatternBounds& look);

// The steps every search shares.

// Whether the block has pixels and both frames exist in a 3- or 4-byte format of at most
// 640 x 480 pixels, as the frame store keeps them. Any other search scores no position and
// reads nothing.
bool CanSearch(const FrameView& remembered, const FrameView& current, const PatternBounds& find);

// The match of a search that scored nothing: the block stays where it was taken, both passes
// keep their start scores.
PatternMatch UnsearchedMatch(const PatternBounds& find);

// Whether a block of the find rect's size placed at (x, y) lies wholly inside the frame. The
// fine window around a coarse winner near the right edge or the top line can reach past the
// frame, where there are no pixels to compare; such positions are not scored.
bool BlockFitsFrame(const FrameView& frame, const PatternBounds& find, std::int64_t x,
                    std::int64_t y);

// Packs bytes 0, 1 and 2 of `count` pixels `srcStep` bytes apart into dst[0 .. 3 * count), so
// that the coarse pass compares contiguous bytes instead of skipping over unused ones. Reads
// end with the red byte of the last pixel.
void PackColors(const std::uint8_t* src, int srcStep, std::uint8_t* dst, int count);

}  // namespace velantor
