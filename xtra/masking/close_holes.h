// Close holes and remove specks: over the cells at least two away from the frame's edges, a
// cell becomes 0 when at most 2 * howBig of the 13 cells within two steps of it (|dx| + |dy|
// <= 2) are set, else 1 when at least 13 - 2 * howBig are, else it keeps its value (for a
// two-valued plane; in general the cells' values are summed). howBig 0 is a pass that is not
// run; negative values change nothing on a two-valued plane.
#pragma once

#include <cstdint>

#include "masking/refinement_kernels.h"
#include "masking/refinement_planes.h"

namespace velantor {

// The thresholds for howBig, in 64 bits: 2 * howBig leaves 32 bits for large settings.
CloseHolesRule CloseHolesRuleFor(std::int32_t howBig);

// The rule cell by cell, as stated: the reference for the fast pass.
void CloseHoles_Reference(const RefinementPlanes& planes, std::int32_t howBig);

// The same result from one sweep with the given column kernels.
void CloseHoles(const RefinementPlanes& planes, std::int32_t howBig,
                const RefinementKernels& kernels = BestRefinementKernels());

}  // namespace velantor
