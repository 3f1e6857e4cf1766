#include "masking/refinement_kernels.h"

#include "shell/cpu_features.h"

namespace velantor {

const RefinementKernels& BestRefinementKernels() {
  static const RefinementKernels& best =
      CpuHas(kCpuAvx2) ? RefinementKernels_AVX2() : RefinementKernels_Portable();
  return best;
}

}  // namespace velantor
