// The platform's FFmpeg module, libvelantor-ffmpeg.so: everything of the platform that needs
// FFmpeg (the media driver, and the AVI writer with its Motion JPEG encoder) built apart from
// libvelantor-platform.so and loaded the first time a media source or a recording is used.
// FFmpeg brings some two hundred shared libraries with it; binding them at every start would
// cost a movie on the synthetic camera most of its start-up time. The module sits in the
// platform library's own folder, and takes the platform's exported symbols from the library
// that loads it. Private to the platform library.
#pragma once

#include <memory>
#include <string>

#include "recording/avi_writer.h"
#include "vfw/capture_drivers.h"

namespace vfwsys {

// What the module offers: one table, read through the module's single export.
struct FfmpegModule {
  std::unique_ptr<vfw::CaptureDriver> (*make_media_driver)(std::string source);
  std::unique_ptr<recording::AviWriter> (*open_avi_writer)(const std::string& path,
                                                           recording::CreateMode mode,
                                                           const recording::AviSettings& settings,
                                                           std::string* error,
                                                           bool* already_exists);
};

// The module's export, looked up by this name.
inline constexpr char kFfmpegModuleEntry[] = "VelantorFfmpegModule";
inline constexpr char kFfmpegModuleFile[] = "libvelantor-ffmpeg.so";

// Loads the module once per process and answers its table; null, with *error naming the module
// and what the system's loader said (a missing file, a missing FFmpeg library), when it cannot.
// A failure is remembered: later calls answer the same error without trying again. Any thread.
const FfmpegModule* LoadFfmpegModule(std::string* error);

}  // namespace vfwsys
