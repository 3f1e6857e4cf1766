// The row kernels one compositor runs, and which set runs here.
#pragma once

#include "host/stage/ink_rows.h"
#include "host/stage/pixel_rows.h"

namespace stage {

struct StageKernels {
  InkRows inks;
  PixelRows pixels;
};

StageKernels PortableStageKernels();
#if VELANTOR_STAGE_X86
StageKernels Avx2StageKernels();
#endif

// Whether the AVX2 kernels may run: the processor has AVX2 and VELANTOR_CPU allows it (unset,
// empty, "avx2" or "avx512" in any case; any other value keeps to the portable kernels), as for the
// project's other kernels. Worked out once; any thread may ask.
bool StageKernelsUseAvx2();

// The kernels that run here.
StageKernels BestStageKernels();

}  // namespace stage
