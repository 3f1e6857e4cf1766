// The refinement settings the maskEdit methods store and every later mask call reads. They
// start at 0, which switches every pass off, and nothing resets them while the Xtra is loaded.
// Host thread only.
#pragma once

#include <cstdint>

namespace velantor {

// Close holes and remove specks when nonzero; the value sets the thresholds.
extern std::int32_t closeHoles;
// Grow by this distance when positive, shrink by its magnitude when negative.
extern std::int32_t growShrink;
// Replace the foreground by its outline of this width when positive.
extern std::int32_t makeOutline;
// Soften the edges when nonzero; the composition blends the graded cells this leaves.
extern std::int32_t makesmooth;

}  // namespace velantor
