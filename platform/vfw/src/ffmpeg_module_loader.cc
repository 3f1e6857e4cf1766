#include <dlfcn.h>

#include <filesystem>

#include "ffmpeg_module.h"
#include "vfw/media_driver.h"

namespace vfwsys {
namespace {

// The module beside the platform library: the library that defines vfw::MakeMediaDriver, even
// when this code is compiled into a test program. Its folder is asked of the system's loader,
// not left to a run path, which a sanitizer's interception of dlopen hides.
std::string ModulePath() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&vfw::MakeMediaDriver), &info) == 0 ||
      info.dli_fname == nullptr) {
    return kFfmpegModuleFile;
  }
  return (std::filesystem::path(info.dli_fname).parent_path() / kFfmpegModuleFile).string();
}

struct Loaded {
  const FfmpegModule* module = nullptr;
  std::string error;
};

Loaded Load() {
  // The handle is kept for the life of the process: FFmpeg's libraries are not made to be
  // unloaded.
  void* handle = dlopen(ModulePath().c_str(), RTLD_NOW | RTLD_LOCAL);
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
