#include "dib_converter.h"

#include <cstring>
#include <string>
#include <utility>

#include "ffmpeg_error.h"

extern "C" {
#include <libavutil/pixdesc.h>
}

namespace vfw::media {
namespace {

// Left to itself swscale halves the chroma of RGB and 4:4:4 pictures while it scales them,
// which bleeds colour across sharp edges and into the last column of odd widths; full chroma,
// with accurate rounding, keeps each pixel's own colour.
constexpr int kFullChromaFlags =
    SWS_BILINEAR | SWS_FULL_CHR_H_INP | SWS_FULL_CHR_H_INT | SWS_ACCURATE_RND;
// Pictures whose chroma is already shared by neighbouring columns (4:2:0, 4:2:2: nearly every
// camera and coded clip) have no colour of their own per pixel to keep. For them the flags
// above only buy a smoother chroma ramp across an edge (each column's chroma interpolated
// instead of repeated over its pair) and rounding to the nearest level instead of within one
// of it, at ten times the cost: they turn off swscale's vector YUV-to-RGB path. Without them
// a 640 x 480 4:2:0 frame converts in a tenth of the time, which is worth a colour edge up to
// one column wider and channels a level or two away (bench/media/dib_converter_bench).
constexpr int kSharedChromaFlags = SWS_BILINEAR;

int ScalerFlags(AVPixelFormat source) {
  const AVPixFmtDescriptor* descriptor = av_pix_fmt_desc_get(source);
  const bool shared_chroma = descriptor != nullptr && descriptor->log2_chroma_w > 0 &&
                             (descriptor->flags & AV_PIX_FMT_FLAG_RGB) == 0;
  return shared_chroma ? kSharedChromaFlags : kFullChromaFlags;
}

AVPixelFormat TargetPixelFormat(const FrameFormat& format) {
  return format.bitCount == 32 ? AV_PIX_FMT_BGRA : AV_PIX_FMT_BGR24;
}

bool IsYuv(AVPixelFormat format) {
  const AVPixFmtDescriptor* descriptor = av_pix_fmt_desc_get(format);
  return descriptor != nullptr && descriptor->nb_components >= 3 &&
         (descriptor->flags & AV_PIX_FMT_FLAG_RGB) == 0;
}

// swscale assumes BT.601 at limited range unless told; HD files and full-range cameras say
// otherwise in each decoded picture.
void ApplySourceColorimetry(SwsContext* scaler, AVColorSpace colorspace, AVColorRange range) {
  int* source_table = nullptr;
  int source_full_range = 0;
  int* target_table = nullptr;
  int target_full_range = 0;
  int brightness = 0;
  int contrast = 0;
  int saturation = 0;
  if (sws_getColorspaceDetails(scaler, &source_table, &source_full_range, &target_table,
                               &target_full_range, &brightness, &contrast, &saturation) < 0) {
    return;
  }
  const int* source_coefficients =
      colorspace != AVCOL_SPC_UNSPECIFIED ? sws_getCoefficients(colorspace) : source_table;
  if (range != AVCOL_RANGE_UNSPECIFIED) source_full_range = range == AVCOL_RANGE_JPEG ? 1 : 0;
  sws_setColorspaceDetails(scaler, source_coefficients, source_full_range, target_table,
                           target_full_range, brightness, contrast, saturation);
}

}  // namespace

std::int32_t NativeBitCount(AVPixelFormat format) {
  const AVPixFmtDescriptor* descriptor = av_pix_fmt_desc_get(format);
  if (descriptor == nullptr) return 24;
  const bool alpha = (descriptor->flags & AV_PIX_FMT_FLAG_ALPHA) != 0;
  const bool four_byte_rgb =
      (descriptor->flags & AV_PIX_FMT_FLAG_RGB) != 0 && av_get_bits_per_pixel(descriptor) == 32;
  return alpha || four_byte_rgb ? 32 : 24;
}

bool DibConverter::Prepare(const Setup& setup, std::string* error) {
  if (scaler_ != nullptr && setup == setup_) return true;
  scaler_.reset();
  scaled_.reset();
  const auto source_format = static_cast<AVPixelFormat>(setup.source_format);
  const AVPixelFormat target_format = TargetPixelFormat(setup.target);
  ScalerPtr scaler(sws_getContext(setup.source_width, setup.source_height, source_format,
                                  setup.target.width, setup.target.height, target_format,
                                  ScalerFlags(source_format), nullptr, nullptr, nullptr));
  FramePtr scaled(av_frame_alloc());
  if (scaler == nullptr || scaled == nullptr) {
    const char* name = av_get_pix_fmt_name(source_format);
    *error = "media: cannot convert " + std::to_string(setup.source_width) + "x" +
             std::to_string(setup.source_height) + " " + (name != nullptr ? name : "unknown") +
             " pictures to " + std::to_string(setup.target.width) + "x" +
             std::to_string(setup.target.height) + " at " + std::to_string(setup.target.bitCount) +
             " bits";
    return false;
  }
  if (IsYuv(source_format)) {
    ApplySourceColorimetry(scaler.get(), static_cast<AVColorSpace>(setup.source_colorspace),
                           static_cast<AVColorRange>(setup.source_range));
  }
  scaled->format = target_format;
  scaled->width = setup.target.width;
  scaled->height = setup.target.height;
  if (const int allocated = av_frame_get_buffer(scaled.get(), 0); allocated < 0) {
    *error = "media: cannot convert pictures: " + FfmpegErrorText(allocated);
    return false;
  }
  scaler_ = std::move(scaler);
  scaled_ = std::move(scaled);
  setup_ = setup;
  return true;
}

bool DibConverter::Convert(const AVFrame& picture, const FrameFormat& format, std::uint8_t* frame,
                           std::string* error) {
  const Setup setup{picture.width,      picture.height,      picture.format,
                    picture.colorspace, picture.color_range, format};
  if (!Prepare(setup, error)) return false;
  const int rows = sws_scale(scaler_.get(), picture.data, picture.linesize, 0, picture.height,
                             scaled_->data, scaled_->linesize);
  if (rows != format.height) {
    *error = "media: cannot convert a " + std::to_string(picture.width) + "x" +
             std::to_string(picture.height) + " picture";
    return false;
  }
  const std::size_t row_bytes = static_cast<std::size_t>(format.RowBytes());
  const std::size_t pixel_bytes = static_cast<std::size_t>(format.width) * (format.bitCount / 8);
  for (int y = 0; y < format.height; ++y) {
    std::uint8_t* row = frame + static_cast<std::size_t>(format.height - 1 - y) * row_bytes;
    std::memcpy(row, scaled_->data[0] + static_cast<std::ptrdiff_t>(y) * scaled_->linesize[0],
                pixel_bytes);
    std::memset(row + pixel_bytes, 0, row_bytes - pixel_bytes);
  }
  return true;
}

}  // namespace vfw::media
