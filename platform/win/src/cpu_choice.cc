#include <cctype>
#include <cstdlib>
#include <string>

#include "win/platform_control.h"

namespace {

// Unset or empty leaves the choice to the processor; "avx2" (any case) allows it; any other
// name ("portable" among them) keeps the kernels to plain C++, as the Xtra reads the setting.
bool SettingAllowsAvx2(const char* setting) {
  if (setting == nullptr || *setting == '\0') return true;
  std::string name(setting);
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name == "avx2";
}

}  // namespace

bool VelMayUseAvx2() {
#if defined(__x86_64__) || defined(__i386__)
  static const bool allowed =
      __builtin_cpu_supports("avx2") != 0 && SettingAllowsAvx2(std::getenv("VELANTOR_CPU"));
  return allowed;
#else
  return false;
#endif
}
