/*
 * Keeps a process-wide map from window class name to procedure. RegisterClassA adds each class
 * once under a mutex and answers its atom, and FindWindowClassProcedure looks a procedure up by
 * exact, case-sensitive name.
 */
#include "window_classes.h"

#include <limits>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace winsys {
namespace {

struct ClassRegistry {
  std::mutex mutex;
  std::map<std::string, WNDPROC, std::less<>> classes;
};

ClassRegistry& Registry() {
  static ClassRegistry* const registry = new ClassRegistry();
  return *registry;
}

}  // namespace

WNDPROC FindWindowClassProcedure(const char* name) {
  if (name == nullptr) return nullptr;
  auto& registry = Registry();
  const std::lock_guard lock(registry.mutex);
  // The transparent comparator lets the lookup take a string_view without building a std::string.
  const auto found = registry.classes.find(std::string_view(name));
  return found == registry.classes.end() ? nullptr : found->second;
}

}  // namespace winsys

WORD RegisterClassA(const WNDCLASSA* windowClass) {
  if (windowClass == nullptr || windowClass->lpszClassName == nullptr ||
      windowClass->lpfnWndProc == nullptr) {
    return 0;
  }
  auto& registry = winsys::Registry();
  const std::lock_guard lock(registry.mutex);
  // Atoms are the class's place in registration order; they run out after 65535 classes.
  if (registry.classes.size() >= std::numeric_limits<WORD>::max()) return 0;
  const auto atom = static_cast<WORD>(registry.classes.size() + 1);
  // A name already registered keeps its first procedure, and the call answers 0. For example, with
  // 3 classes registered, a new name gets atom 4.
  const bool added =
      registry.classes.try_emplace(windowClass->lpszClassName, windowClass->lpfnWndProc).second;
  return added ? atom : 0;
}
