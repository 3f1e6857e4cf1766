// Outline of width w, over the cells at least w away from the frame's edges. Stage 1 puts in
// `mask2` the grow sum of distance w (the cell and the four cells w away along the axes,
// modulo 256); stage 2 then writes `mask` directly: 1 where that sum is exactly 1 and the cell
// was 0, else 0. So a background cell becomes outline when the four cells w away add up to
// exactly 1, and all former foreground in the range is cleared. Nothing is copied back, so
// `mask2` keeps the stage-1 sums. howWide <= 0 is a pass that is not run.
#pragma once

#include <cstdint>

#include "masking/refinement_kernels.h"
#include "masking/refinement_planes.h"

namespace velantor {

// The rule cell by cell, as stated: the reference for the fast pass.
void Outline_Reference(const RefinementPlanes& planes, std::int32_t howWide);

// The same result from one sweep with the given column kernels.
void Outline(const RefinementPlanes& planes, std::int32_t howWide,
             const RefinementKernels& kernels = BestRefinementKernels());

}  // namespace velantor
