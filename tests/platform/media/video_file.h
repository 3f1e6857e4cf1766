// Short video files with known content, written with FFmpeg's own muxers and encoders.
#pragma once

#include <filesystem>
#include <vector>

#include "tests/platform/media/image_files.h"

extern "C" {
#include <libavutil/pixfmt.h>
}

namespace velantor_test {

// How a video's YUV samples are to be read back as RGB.
struct Colorimetry {
  AVColorSpace matrix;
  AVColorRange range;
};

// Writes one frame of each colour, every pixel alike, as lossless FFV1 4:4:4 in Matroska at
// `frames_per_second`. The samples are worked out with `colorimetry`, and the file says so.
void WriteSolidColourVideo(const std::filesystem::path& path, int width, int height,
                           int frames_per_second, Colorimetry colorimetry,
                           const std::vector<Rgba>& colours);

}  // namespace velantor_test
