#include "analysis/pattern_bounds.h"

#include <algorithm>

#include "capture/frame_store.h"

namespace velantor {

PatternBounds LimitToFrame(const MoaRect& rect, std::int32_t width, std::int32_t height) {
  PatternBounds bounds{rect.left, rect.top, rect.right, rect.bottom};
  bounds.left = std::max<std::int64_t>(bounds.left, 0);
  bounds.top = std::max<std::int64_t>(bounds.top, 0);
  bounds.right = std::min<std::int64_t>(bounds.right, width);
  bounds.bottom = std::min<std::int64_t>(bounds.bottom, std::int64_t{height} - 1);
  return bounds;
}

bool CanSearch(const PatternFrames& frames, const PatternBounds& find) {
  return frames.remembered != nullptr && frames.current != nullptr &&
         (frames.bytesPP == 3 || frames.bytesPP == 4) && frames.width <= kMaxFrameWidth &&
         frames.height <= kMaxFrameHeight && find.Width() > 0 && find.Height() > 0;
}

PatternMatch UnsearchedMatch(const PatternBounds& find) {
  return PatternMatch{find.left, find.top, kCoarseStartScore, find.left, find.top, kFineStartScore};
}

bool BlockFitsFrame(const PatternFrames& frames, const PatternBounds& find, std::int64_t x,
                    std::int64_t y) {
  return x >= 0 && y >= 0 && x + find.Width() <= frames.width && y + find.Height() <= frames.height;
}

}  // namespace velantor
