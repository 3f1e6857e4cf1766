#pragma once

#include <cstdint>
#include <string>

#include "ffmpeg_ptr.h"
#include "vfw/capture_drivers.h"

namespace vfw::media {

// The bit count a source is delivered at before any negotiation: 32 when its pixels carry
// alpha or take four bytes, else 24.
std::int32_t NativeBitCount(AVPixelFormat format);

// Turns decoded pictures of any size and pixel format into capture frames: scaled to the
// frame's size, bottom-up rows of blue-green-red(-alpha) pixels, each row padded with zeros to a
// multiple of 4 bytes.
class DibConverter {
 public:
  // Writes `picture` as `format` (24 or 32 bits, uncompressed) into `frame`, which holds at
  // least format.ImageBytes().
  bool Convert(const AVFrame& picture, const FrameFormat& format, std::uint8_t* frame,
               std::string* error);

 private:
  struct Setup {
    int source_width = 0;
    int source_height = 0;
    int source_format = AV_PIX_FMT_NONE;
    int source_colorspace = AVCOL_SPC_UNSPECIFIED;
    int source_range = AVCOL_RANGE_UNSPECIFIED;
    FrameFormat target;
    bool operator==(const Setup&) const = default;
  };

  bool Prepare(const Setup& setup, std::string* error);

  Setup setup_;
  ScalerPtr scaler_;
  // Null when swscale writes the frame's rows directly (4:2:0, 4:2:2 and packed RGB pictures
  // into rows of whole 16-pixel blocks, read from their last line up); otherwise swscale writes
  // top-down rows of its own alignment here, turned into frame rows after.
  FramePtr scaled_;
};

}  // namespace vfw::media
