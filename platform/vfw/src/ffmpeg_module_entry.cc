// The one export of libvelantor-ffmpeg.so (ffmpeg_module.h).
#include "drivers/media/ffmpeg_media_driver.h"
#include "ffmpeg_module.h"
#include "recording/ffmpeg_avi_writer.h"

extern "C" __attribute__((visibility("default"))) const vfwsys::FfmpegModule*
VelantorFfmpegModule() {
  static constexpr vfwsys::FfmpegModule kModule{
      &vfw::media::MakeFfmpegMediaDriver,
      &vfwsys::recording::FfmpegAviWriter::Open,
  };
  return &kModule;
}
