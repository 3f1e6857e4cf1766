// The refinement settings the maskEdit methods store and every later mask call reads. They
// start at 0, which switches every pass off, and nothing resets them while the Xtra is loaded.
#pragma once

#include <cstdint>

namespace velantor {

struct RefinementSettings {
  // closeHoles: close holes and remove specks when nonzero; the value sets the thresholds.
  std::int32_t close_holes = 0;
  // growShrink: grow by this distance when positive, shrink by its magnitude when negative.
  std::int32_t grow_shrink = 0;
  // makeOutline: replace the foreground by its outline of this width when positive.
  std::int32_t outline_width = 0;
  // makesmooth: soften the edges when nonzero; the composition blends the graded cells this
  // leaves.
  std::int32_t soft_edge = 0;
};

}  // namespace velantor
