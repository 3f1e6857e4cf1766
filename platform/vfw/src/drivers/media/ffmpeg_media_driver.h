// The media driver through FFmpeg, as vfw/media_driver.h describes it. Part of the platform's
// FFmpeg module; the platform reaches it through vfw::MakeMediaDriver.
#pragma once

#include <memory>
#include <string>

#include "vfw/capture_drivers.h"

namespace vfw::media {

std::unique_ptr<CaptureDriver> MakeFfmpegMediaDriver(std::string source);

}  // namespace vfw::media
