#include "recording/avi_writer.h"

#include "ffmpeg_module.h"

namespace vfwsys::recording {

std::unique_ptr<AviWriter> AviWriter::Open(const std::string& path, CreateMode mode,
                                           const AviSettings& settings, std::string* error,
                                           bool* already_exists) {
  std::string reason;
  const FfmpegModule* module = LoadFfmpegModule(&reason);
  if (module == nullptr) {
    *error = path + ": " + reason;
    return nullptr;
  }
  return module->open_avi_writer(path, mode, settings, error, already_exists);
}

}  // namespace vfwsys::recording
