#include "host/stage/stage_kernels.h"

#include <cctype>
#include <cstdlib>
#include <string>

namespace stage {
namespace {

bool SettingAllowsAvx2(const char* setting) {
  if (setting == nullptr || *setting == '\0') return true;
  std::string name(setting);
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name == "avx2";
}

}  // namespace

StageKernels PortableStageKernels() { return {PortableInkRows(), PortablePixelRows()}; }

#if VELANTOR_STAGE_X86
StageKernels Avx2StageKernels() { return {Avx2InkRows(), Avx2PixelRows()}; }
#endif

bool StageKernelsUseAvx2() {
#if VELANTOR_STAGE_X86
  static const bool avx2 =
      __builtin_cpu_supports("avx2") != 0 && SettingAllowsAvx2(std::getenv("VELANTOR_CPU"));
  return avx2;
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
