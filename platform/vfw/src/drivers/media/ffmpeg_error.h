#pragma once

#include <string>

namespace vfw::media {

// FFmpeg's own wording for an AVERROR code, e.g. "No such file or directory".
std::string FfmpegErrorText(int code);

}  // namespace vfw::media
