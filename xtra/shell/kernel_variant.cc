#include "shell/kernel_variant.h"

#include <cctype>
#include <cstdlib>

namespace velantor {
namespace {

constexpr KernelVariant kAllVariants[] = {KernelVariant::kPortable, KernelVariant::kSsse3,
                                          KernelVariant::kAvx2};

bool SameIgnoringCase(const char* a, const char* b) {
  for (; *a != '\0' && *b != '\0'; ++a, ++b) {
    if (std::tolower(static_cast<unsigned char>(*a)) !=
        std::tolower(static_cast<unsigned char>(*b))) {
      return false;
    }
  }
  return *a == *b;
}

}  // namespace

const char* VariantName(KernelVariant variant) {
  switch (variant) {
    case KernelVariant::kSsse3:
      return "ssse3";
    case KernelVariant::kAvx2:
      return "avx2";
    case KernelVariant::kPortable:
      break;
  }
  return "portable";
}

KernelVariant ProcessorVariant() {
#if VELANTOR_X86
  if (__builtin_cpu_supports("avx2")) return KernelVariant::kAvx2;
  if (__builtin_cpu_supports("ssse3")) return KernelVariant::kSsse3;
#endif
  return KernelVariant::kPortable;
}

KernelVariant VariantForSetting(const char* setting, KernelVariant processor) {
  if (setting == nullptr || *setting == '\0') return processor;
  for (KernelVariant variant : kAllVariants) {
    if (SameIgnoringCase(setting, VariantName(variant))) {
      return variant < processor ? variant : processor;
    }
  }
  return KernelVariant::kPortable;
}

KernelVariant ChosenVariant() {
  static const KernelVariant chosen =
      VariantForSetting(std::getenv("VELANTOR_CPU"), ProcessorVariant());
  return chosen;
}

}  // namespace velantor
