#include "host/stage/stage_kernels.h"

#include "win/platform_control.h"

namespace stage {

StageKernels PortableStageKernels() { return {PortableInkRows(), PortablePixelRows()}; }

#if VELANTOR_STAGE_X86
StageKernels Avx2StageKernels() { return {Avx2InkRows(), Avx2PixelRows()}; }
#endif

bool StageKernelsUseAvx2() {
#if VELANTOR_STAGE_X86
  return VelMayUseAvx2();
#else
  return false;
#endif
}

StageKernels BestStageKernels() {
#if VELANTOR_STAGE_X86
  if (StageKernelsUseAvx2()) return Avx2StageKernels();
#endif
  return PortableStageKernels();
}

}  // namespace stage
