#include "ffmpeg_error.h"

extern "C" {
#include <libavutil/error.h>
}

namespace vfw::media {

std::string FfmpegErrorText(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

}  // namespace vfw::media
