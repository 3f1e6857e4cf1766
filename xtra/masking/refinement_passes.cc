#include "masking/refinement_passes.h"

#include "masking/close_holes.h"
#include "masking/grow_shrink.h"
#include "masking/outline.h"
#include "masking/refinement_settings.h"
#include "masking/soft_edge.h"

namespace velantor {

void RunRefinementPasses() { RunRefinementPasses(FramePlanes(), BestRefinementKernels()); }

void RunRefinementPasses(const RefinementPlanes& planes, const RefinementKernels& kernels) {
  if (closeHoles != 0) CloseHoles(planes, closeHoles, kernels);
  if (growShrink != 0) GrowShrink(planes, growShrink, kernels);
  if (makeOutline > 0) Outline(planes, makeOutline, kernels);
  if (makesmooth != 0) SoftEdge(planes, kernels);
}

void RunRefinementPasses_Reference(const RefinementPlanes& planes) {
  if (closeHoles != 0) CloseHoles_Reference(planes, closeHoles);
  if (growShrink != 0) GrowShrink_Reference(planes, growShrink);
  if (makeOutline > 0) Outline_Reference(planes, makeOutline);
  if (makesmooth != 0) SoftEdge_Reference(planes);
}

}  // namespace velantor
