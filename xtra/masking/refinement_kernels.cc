#include "masking/refinement_kernels.h"

#include "shell/kernel_variant.h"

namespace velantor {

const RefinementKernels& BestRefinementKernels() {
  static const RefinementKernels* const best =
      PickKernel<const RefinementKernels*>({.portable = &RefinementKernels_Portable(),
                                            .avx2 = &RefinementKernels_Avx2(),
                                            .avx512 = &RefinementKernels_Avx512()});
  return *best;
}

}  // namespace velantor
