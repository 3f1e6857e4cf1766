// Writes frames in the frame store's layout (bottom-up rows, blue-green-red pixels, rows padded
// to whole words) as Windows BMP files, which that layout already is apart from the headers.
#pragma once

#include <cstdint>
#include <string>

#include "host/host_result.h"

namespace host {

struct FrameView {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t bytesPerPixel = 3;
  std::int32_t rowBytes = 0;
  const std::uint8_t* rows = nullptr;
};

// Writes the frame to `path`, replacing any file there. Frames of 3 or 4 bytes per pixel only.
// Answers what went wrong when it fails.
Status WriteBmp(const std::string& path, const FrameView& frame);

}  // namespace host
