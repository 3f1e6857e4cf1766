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
#pragma once

#include <cstdint>

#include "analysis/pattern_block_sum.h"
#include "moa/moa_types.h"

namespace velantor {

// Each pass starts from a best score no position can reach (the largest is 3 * 255 * 255):
// 10^13 and 10^18 cut to 32 bits, values scripts have long seen as "nothing scored".
inline constexpr std::uint32_t kCoarseStartScore = 1316134912u;
inline constexpr std::uint32_t kFineStartScore = 2808348672u;

// The two frames as the frame store holds them, bottom row first.
struct PatternFrames {
  const std::uint8_t* remembered;
  const std::uint8_t* current;
  std::int32_t width;
  std::int32_t height;
  std::int32_t bytesPP;
  std::int32_t linelength;
};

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
PatternMatch SearchPattern_Reference(const PatternFrames& frames, const PatternBounds& find,
                                     const PatternBounds& look);

// The same search with each position's sum taken by `blockSum`; identical results.
PatternMatch SearchPattern_Fast(const PatternFrames& frames, const PatternBounds& find,
                                const PatternBounds& look, BlockSumFn blockSum);

// SearchPattern_Fast with the fastest block sum of this processor.
PatternMatch SearchPattern(const PatternFrames& frames, const PatternBounds& find,
                           const PatternBounds& look);

// The Lingo answer: the middle column of the found block and its line counted the way
// scripts expect, and the square root of the fine score (52,993 when the fine pass scored
// nothing). Values beyond 32 bits, possible only for a block that was never searched, are
// held at the nearest 32-bit value.
struct PatternAnswer {
  MoaPoint point;
  MoaLong score;
};
PatternAnswer AnswerFor(const PatternMatch& match, const PatternBounds& find, std::int32_t height);

// The largest r with r * r <= n.
std::uint32_t IntegerSquareRoot(std::uint32_t n);

}  // namespace velantor
