// OpenStageWindow, on the player's side: the window itself is in the SDL2 module
// (stage_window_module.h), loaded here the first time a movie asks for a window.
#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "host/player/stage_window.h"
#include "host/player/stage_window_module.h"

namespace player {
namespace {

bool IsSet(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

// The module beside the running program. Its folder is asked of the system, not left to a run
// path, which a sanitizer's interception of dlopen hides.
std::string ModulePath() {
  std::error_code failed;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failed);
  if (failed) return kStageWindowModuleFile;
  return (program.parent_path() / kStageWindowModuleFile).string();
}

host::Result<const StageWindowModule*> LoadStageWindowModule() {
  // The handle is kept for the life of the process: SDL's display libraries are not made to be
  // unloaded.
  void* handle = dlopen(ModulePath().c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* reason = dlerror();
    return host::HostError{std::string("cannot load SDL2 support (") + kStageWindowModuleFile +
                           "): " + (reason != nullptr ? reason : "unknown reason") +
                           "; it belongs beside velantor-player, with SDL2's libraries installed"};
  }
  using Entry = const StageWindowModule* (*)();
  auto entry = reinterpret_cast<Entry>(dlsym(handle, kStageWindowModuleEntry));
  const StageWindowModule* module = entry != nullptr ? entry() : nullptr;
  if (module == nullptr) {
    return host::HostError{std::string(kStageWindowModuleFile) + " has no " +
                           kStageWindowModuleEntry};
  }
  return module;
}

}  // namespace

host::Result<std::unique_ptr<StageWindow>> OpenStageWindow(int width, int height,
                                                           const std::string& title) {
  const auto failed = [](const std::string& why) {
    return host::HostError{"cannot open a window (" + why +
                           "); run without --window, or where a display is"};
  };
  // Probing for a display prints lines of the display libraries' own ("XDG_RUNTIME_DIR is
  // invalid...") before any message of ours; with nothing to find, say so without loading them.
  if (!IsSet("SDL_VIDEODRIVER") && !IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY")) {
    return failed("no display found: neither DISPLAY nor WAYLAND_DISPLAY is set");
  }
  // Loaded once per process; a failure is remembered and told again.
  static const host::Result<const StageWindowModule*> module = LoadStageWindowModule();
  if (!module.ok()) return failed(module.error());
  auto window = module.value()->open(width, height, title);
  if (!window.ok()) return failed(window.error());
  return window;
}

}  // namespace player
