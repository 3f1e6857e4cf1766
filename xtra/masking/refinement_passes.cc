#include "masking/refinement_passes.h"

#include "capture/frame_store.h"
#include "masking/close_holes.h"
#include "masking/grow_shrink.h"
#include "masking/outline.h"
#include "masking/refinement_settings.h"
#include "masking/soft_edge.h"

namespace velantor {

void RunRefinementPasses(FrameStore& store) {
  RunRefinementPasses(FramePlanes(store), store.refinement, BestRefinementKernels());
}

void RunRefinementPasses(const RefinementPlanes& planes, const RefinementSettings& settings,
                         const RefinementKernels& kernels) {
  if (settings.close_holes != 0) CloseHoles(planes, settings.close_holes, kernels);
  if (settings.grow_shrink != 0) GrowShrink(planes, settings.grow_shrink, kernels);
  if (settings.outline_width > 0) Outline(planes, settings.outline_width, kernels);
  if (settings.soft_edge != 0) SoftEdge(planes, kernels);
}

void RunRefinementPasses_Reference(const RefinementPlanes& planes,
                                   const RefinementSettings& settings) {
  if (settings.close_holes != 0) CloseHoles_Reference(planes, settings.close_holes);
  if (settings.grow_shrink != 0) GrowShrink_Reference(planes, settings.grow_shrink);
  if (settings.outline_width > 0) Outline_Reference(planes, settings.outline_width);
  if (settings.soft_edge != 0) SoftEdge_Reference(planes);
}

}  // namespace velantor
