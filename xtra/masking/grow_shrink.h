// Grow and shrink by a distance d, over the cells at least d away from the frame's edges,
// looking only at the cell itself and the four cells exactly d away along the axes (never the
// cells in between). Growing stores the sum of the five cells modulo 256, so foreground cells
// of a two-valued plane hold counts up to 5; shrinking stores 1 when all five are nonzero,
// else 0. howMuch > 0 grows by howMuch, howMuch < 0 shrinks by -howMuch, 0 is a pass that is
// not run. A distance that leaves no cell (2 * d >= width or height) changes nothing.
#pragma once

#include <cstdint>

#include "masking/refinement_kernels.h"
#include "masking/refinement_planes.h"

namespace velantor {

// The rule cell by cell, as stated: the reference for the fast pass.
void GrowShrink_Reference(const RefinementPlanes& planes, std::int32_t howMuch);

// The same result from one sweep with the given column kernels.
void GrowShrink(const RefinementPlanes& planes, std::int32_t howMuch,
                const RefinementKernels& kernels = BestRefinementKernels());

}  // namespace velantor
