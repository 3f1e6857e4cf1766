#include "masking/refinement_passes.h"

#include "capture/frame_store.h"
#include "masking/close_holes.h"
#include "masking/grow_shrink.h"
#include "masking/outline.h"
#include "masking/refinement_settings.h"
#include "masking/soft_edge.h"

namespace velantor {

void RunRefinementPasses() { RunRefinementPasses(FramePlanes(), BestRefinementKernels()); }

void RunRefinementPasses(const RefinementPlanes& planes, const RefinementKernels& kernels) {
  if (LibraryFrameStore().refinement.close_holes != 0)
    CloseHoles(planes, LibraryFrameStore().refinement.close_holes, kernels);
  if (LibraryFrameStore().refinement.grow_shrink != 0)
    GrowShrink(planes, LibraryFrameStore().refinement.grow_shrink, kernels);
  if (LibraryFrameStore().refinement.outline_width > 0)
    Outline(planes, LibraryFrameStore().refinement.outline_width, kernels);
  if (LibraryFrameStore().refinement.soft_edge != 0) SoftEdge(planes, kernels);
}

void RunRefinementPasses_Reference(const RefinementPlanes& planes) {
  if (LibraryFrameStore().refinement.close_holes != 0)
    CloseHoles_Reference(planes, LibraryFrameStore().refinement.close_holes);
  if (LibraryFrameStore().refinement.grow_shrink != 0)
    GrowShrink_Reference(planes, LibraryFrameStore().refinement.grow_shrink);
  if (LibraryFrameStore().refinement.outline_width > 0)
    Outline_Reference(planes, LibraryFrameStore().refinement.outline_width);
  if (LibraryFrameStore().refinement.soft_edge != 0) SoftEdge_Reference(planes);
}

}  // namespace velantor
