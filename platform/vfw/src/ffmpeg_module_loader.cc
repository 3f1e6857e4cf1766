#include <dlfcn.h>

#include "ffmpeg_module.h"

namespace vfwsys {
namespace {

struct Loaded {
  const FfmpegModule* module = nullptr;
  std::string error;
};

Loaded Load() {
  // The platform library is linked with its own folder as its run path, so the bare name finds
  // the module beside it. The handle is kept for the life of the process: FFmpeg's libraries
  // are not made to be unloaded.
  void* handle = dlopen(kFfmpegModuleFile, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* reason = dlerror();
    // The advice comes last, so that the system's reason ("No such file or directory") is not
    // taken for the media file's own.
    return {nullptr, std::string("cannot load FFmpeg support (") + kFfmpegModuleFile +
                         "): " + (reason != nullptr ? reason : "unknown reason") +
                         "; it belongs beside libvelantor-platform.so, with FFmpeg's libraries "
                         "installed"};
  }
  using Entry = const FfmpegModule* (*)();
  auto entry = reinterpret_cast<Entry>(dlsym(handle, kFfmpegModuleEntry));
  const FfmpegModule* module = entry != nullptr ? entry() : nullptr;
  if (module == nullptr) {
    return {nullptr, std::string("cannot load FFmpeg support: ") + kFfmpegModuleFile + " has no " +
                         kFfmpegModuleEntry};
  }
  return {module, {}};
}

}  // namespace

const FfmpegModule* LoadFfmpegModule(std::string* error) {
  // A function-local static is made once, and other threads wait for it.
  static const Loaded loaded = Load();
  if (loaded.module == nullptr) *error = loaded.error;
  return loaded.module;
}

}  // namespace vfwsys
