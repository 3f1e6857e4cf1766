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

enum class VideoCoding {
  kFfv1InMatroska,   // lossless
  kMotionJpegInAvi,  // needs the full range; every frame carries its own Huffman tables
};

// Writes one frame of each colour, every pixel alike, as 4:4:4 video coded as `coding` at
// `frames_per_second`. The samples are worked out with `colorimetry`, and the file says so.
void WriteSolidColourVideo(const std::filesystem::path& path, int width, int height,
                           int frames_per_second, Colorimetry colorimetry,
                           const std::vector<Rgba>& colours,
                           VideoCoding coding = VideoCoding::kFfv1InMatroska);

// Damages frame `frame` (from 0) of a Motion JPEG file: the code counts of its first Huffman
// table are overwritten so that they promise more codes than a table can hold.
void DamageMotionJpegFrame(const std::filesystem::path& path, int frame);

}  // namespace velantor_test
