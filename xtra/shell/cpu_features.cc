#include "shell/cpu_features.h"

namespace velantor {
namespace {

unsigned disabledFeatures = 0;

bool ProcessorHas(CpuFeature feature) {
  switch (feature) {
    case kCpuSsse3:
      return __builtin_cpu_supports("ssse3");
    case kCpuAvx2:
      return __builtin_cpu_supports("avx2");
  }
  return false;
}

}  // namespace

bool CpuHas(CpuFeature feature) {
  return (disabledFeatures & feature) == 0 && ProcessorHas(feature);
}

void DisableCpuFeatures(unsigned mask) { disabledFeatures = mask; }

}  // namespace velantor
