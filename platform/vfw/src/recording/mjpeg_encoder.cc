#include "recording/mjpeg_encoder.h"

#include <algorithm>

#include "drivers/media/ffmpeg_error.h"

extern "C" {
#include <libavutil/imgutils.h>
}

namespace vfwsys::recording {

std::unique_ptr<MjpegEncoder> MjpegEncoder::Make(const vfw::FrameFormat& format, int quality,
                                                 std::string* error) {
  if ((format.bitCount != 24 && format.bitCount != 32) || format.compression != 0 ||
      format.width <= 0 || format.height <= 0) {
    *error = "Motion JPEG needs uncompressed 24- or 32-bit frames";
    return nullptr;
  }
  const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MJPEG);
  if (codec == nullptr) {
    *error = "FFmpeg has no Motion JPEG encoder";
    return nullptr;
  }
  std::unique_ptr<MjpegEncoder> encoder(new MjpegEncoder());
  encoder->format_ = format;
  encoder->context_.reset(avcodec_alloc_context3(codec));
  encoder->picture_.reset(av_frame_alloc());
  encoder->packet_.reset(av_packet_alloc());
  if (!encoder->context_ || !encoder->picture_ || !encoder->packet_) {
    *error = "out of memory";
    return nullptr;
  }
  AVCodecContext* context = encoder->context_.get();
  context->width = format.width;
  context->height = format.height;
  // Full-range 4:2:0, as JPEG pictures are; said through the range rather than FFmpeg's
  // deprecated full-range formats.
  context->pix_fmt = AV_PIX_FMT_YUV420P;
  context->color_range = AVCOL_RANGE_JPEG;
  context->time_base = AVRational{1, 30};
  // Quality 1..100 onto JPEG's quantiser scale 31..2 (larger is coarser).
  const int clamped = std::clamp(quality, 1, 100);
  const int scale = 31 - (clamped - 1) * 29 / 99;
  context->flags |= AV_CODEC_FLAG_QSCALE;
  context->global_quality = FF_QP2LAMBDA * scale;
  if (const int code = avcodec_open2(context, codec, nullptr); code < 0) {
    *error = "the Motion JPEG encoder did not open: " + vfw::media::FfmpegErrorText(code);
    return nullptr;
  }
  AVFrame* picture = encoder->picture_.get();
  picture->format = context->pix_fmt;
  picture->width = format.width;
  picture->height = format.height;
  picture->quality = context->global_quality;
  if (av_frame_get_buffer(picture, 0) < 0) {
    *error = "out of memory";
    return nullptr;
  }
  const AVPixelFormat source = format.bitCount == 32 ? AV_PIX_FMT_BGR0 : AV_PIX_FMT_BGR24;
  encoder->scaler_.reset(sws_getContext(format.width, format.height, source, format.width,
                                        format.height, context->pix_fmt, SWS_BICUBIC, nullptr,
                                        nullptr, nullptr));
  if (!encoder->scaler_) {
    *error = "no conversion to Motion JPEG's pixel format";
    return nullptr;
  }
  const int* coefficients = sws_getCoefficients(SWS_CS_ITU601);
  sws_setColorspaceDetails(encoder->scaler_.get(), coefficients, 1, coefficients, 1, 0, 1 << 16,
                           1 << 16);
  return encoder;
}

const AVPacket* MjpegEncoder::Encode(const std::uint8_t* frame, std::string* error) {
  AVFrame* picture = picture_.get();
  if (av_frame_make_writable(picture) < 0) {
    *error = "out of memory";
    return nullptr;
  }
  // The DIB's last stored row is the picture's top line: reading upwards turns it right way up.
  const int row_bytes = format_.RowBytes();
  const std::uint8_t* const rows[1] = {frame + static_cast<std::ptrdiff_t>(row_bytes) *
                                                   (format_.height - 1)};
  const int strides[1] = {-row_bytes};
  sws_scale(scaler_.get(), rows, strides, 0, format_.height, picture->data, picture->linesize);
  ++picture->pts;
  av_packet_unref(packet_.get());
  int code = avcodec_send_frame(context_.get(), picture);
  if (code >= 0) code = avcodec_receive_packet(context_.get(), packet_.get());
  if (code < 0) {
    *error = "Motion JPEG encoding failed: " + vfw::media::FfmpegErrorText(code);
    return nullptr;
  }
  return packet_.get();
}

}  // namespace vfwsys::recording
