// The refinement passes that the maskEdit methods switch on, run over the mask plane of the
// current frame in their fixed order: close holes, grow or shrink, outline, soft edge.
// Host thread only.
#pragma once

namespace velantor {

// Runs every pass whose setting is on over the cells of the current frame's geometry.
void RunRefinementPasses();

}  // namespace velantor
