// The refinement passes that the maskEdit methods switch on, run over the mask plane of the
// current frame in their fixed order: close holes, grow or shrink, outline, soft edge.
// Host thread only.
#pragma once

#include "masking/refinement_kernels.h"
#include "masking/refinement_planes.h"

namespace velantor {

// Runs every pass whose setting is on over the cells of the current frame's geometry. Before
// the first capture, or on a frame with no cells, nothing is touched.
void RunRefinementPasses();

// The same over the given planes, with the given column kernels.
void RunRefinementPasses(const RefinementPlanes& planes, const RefinementKernels& kernels);

// The reference passes in the same order, for checking the fast ones.
void RunRefinementPasses_Reference(const RefinementPlanes& planes);

}  // namespace velantor
