#include <cctype>
#include <cstdlib>
#include <string>

#include "win/platform_control.h"

namespace {

// The vector versions VELANTOR_CPU allows, as the Xtra reads the setting: unset or empty leaves
// the choice to the processor; "avx512" (any case) allows both kinds, "avx2" only the AVX2
// versions; any other name ("portable" among them) keeps the kernels to plain C++.
enum class Allowed { kNone, kAvx2, kAvx512 };

Allowed SettingAllows(const char* setting) {
  if (setting == nullptr || *setting == '\0') return Allowed::kAvx512;
  std::string name(setting);
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (name == "avx512") return Allowed::kAvx512;
  if (name == "avx2") return Allowed::kAvx2;
  return Allowed::kNone;
}

}  // namespace

bool VelMayUseAvx2() {
#if defined(__x86_64__) || defined(__i386__)
  static const bool allowed = __builtin_cpu_supports("avx2") != 0 &&
                              SettingAllows(std::getenv("VELANTOR_CPU")) != Allowed::kNone;
  return allowed;
#else
  return false;
#endif
}

bool VelMayUseAvx512Vbmi() {
#if defined(__x86_64__) || defined(__i386__)
  static const bool allowed =
      __builtin_cpu_supports("avx512f") != 0 && __builtin_cpu_supports("avx512bw") != 0 &&
      __builtin_cpu_supports("avx512vl") != 0 && __builtin_cpu_supports("avx512vbmi") != 0 &&
      SettingAllows(std::getenv("VELANTOR_CPU")) == Allowed::kAvx512;
  return allowed;
#else
  return false;
#endif
}
