// Soft edge: every cell off the frame's border becomes the sum of the 3 x 3 block around it,
// modulo 256, and every border cell (first and last column, first and last row) is multiplied
// by 9 once, modulo 256. On a two-valued plane edge cells thus carry 1 to 8 and the border
// only 0 or 9, which the composition reads as never blended.
#pragma once

#include "masking/refinement_kernels.h"
#include "masking/refinement_planes.h"

namespace velantor {

// The rule cell by cell, as stated: the reference for the fast pass.
void SoftEdge_Reference(const RefinementPlanes& planes);

// The same result from one sweep with the given column kernels.
void SoftEdge(const RefinementPlanes& planes,
              const RefinementKernels& kernels = BestRefinementKernels());

}  // namespace velantor
