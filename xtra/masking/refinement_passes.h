// The refinement passes that the maskEdit methods switch on, run over the mask plane of the
// current frame in their fixed order: close holes, grow or shrink, outline, soft edge.
// Host thread only.
#pragma once

#include "masking/refinement_kernels.h"
#include "masking/refinement_planes.h"
#include "masking/refinement_settings.h"

namespace velantor {

class FrameStore;

// Runs every pass the store's settings switch on over its planes, in the current frame's
// geometry. Before the first capture, or on a frame with no cells, nothing is touched.
void RunRefinementPasses(FrameStore& store);

// Every pass `settings` switch on over the given planes, with the given column kernels.
void RunRefinementPasses(const RefinementPlanes& planes, const RefinementSettings& settings,
                         const RefinementKernels& kernels);

// The reference passes in the same order, for checking the fast ones.
void RunRefinementPasses_Reference(const RefinementPlanes& planes,
                                   const RefinementSettings& settings);

}  // namespace velantor
