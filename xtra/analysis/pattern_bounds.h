// The steps both pattern searches share: which searches can read their frames at all, the
// answer of a search that scores nothing, and which fine positions lie inside the frame.
#pragma once

#include <cstdint>

#include "analysis/pattern_search.h"

namespace velantor {

// Whether the block has pixels and both frames exist in a 3- or 4-byte format of at most
// 640 x 480 pixels, as the frame store keeps them. Any other search scores no position and
// reads nothing.
bool CanSearch(const PatternFrames& frames, const PatternBounds& find);

// The match of a search that scored nothing: the block stays where it was taken, both passes
// keep their start scores.
PatternMatch UnsearchedMatch(const PatternBounds& find);

// Whether a block of the find rect's size placed at (x, y) lies wholly inside the frame. The
// fine window around a coarse winner near the right edge or the top line can reach past the
// frame, where there are no pixels to compare; such positions are not scored.
bool BlockFitsFrame(const PatternFrames& frames, const PatternBounds& find, std::int64_t x,
                    std::int64_t y);

}  // namespace velantor
