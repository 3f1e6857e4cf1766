// Motion JPEG for recordings: each delivered DIB frame (bottom-up BGR or BGRX rows) becomes
// one JPEG picture. Part of the platform's FFmpeg module.
#pragma once

#include <memory>
#include <string>

#include "drivers/media/ffmpeg_ptr.h"
#include "vfw/capture_drivers.h"

namespace vfwsys::recording {

class MjpegEncoder {
 public:
  // Null with *error when FFmpeg has no MJPEG encoder or the format is not 24 or 32 bits.
  static std::unique_ptr<MjpegEncoder> Make(const vfw::FrameFormat& format, int quality,
                                            std::string* error);

  // What the AVI stream needs to know of the pictures.
  const AVCodecContext* context() const { return context_.get(); }
  // Encodes one frame of ImageBytes() bytes; the packet is valid until the next call. Null
  // with *error when encoding failed.
  const AVPacket* Encode(const std::uint8_t* frame, std::string* error);

 private:
  MjpegEncoder() = default;

  vfw::FrameFormat format_;
  vfw::media::CodecContextPtr context_;
  vfw::media::ScalerPtr scaler_;
  vfw::media::FramePtr picture_;
  vfw::media::PacketPtr packet_;
};

}  // namespace vfwsys::recording
