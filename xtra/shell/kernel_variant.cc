#include "shell/kernel_variant.h"

#include <strings.h>

#include <cstdlib>
#include <iterator>

namespace velantor {
namespace {

// The names VELANTOR_CPU uses, weakest first, indexed by KernelVariant.
constexpr const char* kVariantNames[] = {"portable", "ssse3", "avx2", "avx512"};
constexpr int kVariantCount = static_cast<int>(std::size(kVariantNames));

}  // namespace

const char* VariantName(KernelVariant variant) {
  const int index = static_cast<int>(variant);
  return index >= 0 && index < kVariantCount ? kVariantNames[index] : kVariantNames[0];
}

KernelVariant ProcessorVariant() {
#if VELANTOR_X86
  if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
      __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512dq")) {
    return KernelVariant::kAvx512;
  }
  if (__builtin_cpu_supports("avx2")) return KernelVariant::kAvx2;
  if (__builtin_cpu_supports("ssse3")) return KernelVariant::kSsse3;
#endif
  return KernelVariant::kPortable;
}

KernelVariant VariantForSetting(const char* setting, KernelVariant processor) {
  if (setting == nullptr || *setting == '\0') return processor;
  for (int index = 0; index < kVariantCount; ++index) {
    if (strcasecmp(setting, kVariantNames[index]) == 0) {
      const KernelVariant asked = static_cast<KernelVariant>(index);
      return asked < processor ? asked : processor;
    }
  }
  return KernelVariant::kPortable;
}

bool Avx512VbmiVnniRuns() {
#if VELANTOR_X86
  static const bool runs = VariantRuns(KernelVariant::kAvx512) &&
                           __builtin_cpu_supports("avx512vbmi") &&
                           __builtin_cpu_supports("avx512vnni");
  return runs;
#else
  return false;
#endif
}

KernelVariant ChosenVariant() {
  static const KernelVariant chosen =
      VariantForSetting(std::getenv("VELANTOR_CPU"), ProcessorVariant());
  return chosen;
}

}  // namespace velantor
