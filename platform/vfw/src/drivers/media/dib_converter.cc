#include "dib_converter.h"

#include <cstring>
#include <string>
#include <utility>

#include "ffmpeg_error.h"

extern "C" {
#include <libavutil/common.h>
#include <libavutil/pixdesc.h>
}

namespace vfw::media {
namespace {

// Left to itself swscale halves the chroma of RGB and 4:4:4 pictures while it scales them,
// which bleeds colour across sharp edges and into the last column of odd widths; full chroma,
// with accurate rounding, keeps each pixel's own colour.
constexpr int kFullChromaFlags =
    SWS_BILINEAR | SWS_FULL_CHR_H_INP | SWS_FULL_CHR_H_INT | SWS_ACCURATE_RND;
// Pictures whose chroma is already shared by neighbouring pixels (4:2:0, 4:2:2: nearly every
// camera and coded clip) have no colour of their own per pixel to keep. For them the flags
// above only buy a smoother chroma ramp across an edge (each column's chroma interpolated
// instead of repeated over its pair) and rounding to the nearest level, at seven times the
// cost: they turn swscale's vector YUV-to-RGB path off. Without them a 640 x 480 4:2:0 picture
// converts in about 0.1 ms instead of 0.8 (bench/media/dib_converter_bench), for a colour edge
// up to one column softer and channels up to three levels away instead of one.
constexpr int kSharedChromaFlags = SWS_BILINEAR;

// YUV pictures whose chroma planes (1 and 2) are narrower than the picture.
bool HasSharedChroma(AVPixelFormat source) {
  const AVPixFmtDescriptor* descriptor = av_pix_fmt_desc_get(source);
  constexpr std::uint64_t kNotPlainYuv = AV_PIX_FMT_FLAG_RGB | AV_PIX_FMT_FLAG_PAL |
                                         AV_PIX_FMT_FLAG_HWACCEL | AV_PIX_FMT_FLAG_BITSTREAM;
  return descriptor != nullptr && descriptor->log2_chroma_w > 0 &&
         (descriptor->flags & kNotPlainYuv) == 0;
}

// Pictures that read the same from their last line up with negative strides: YUV whose chroma
// planes (1, 2) are shared as HasSharedChroma says, and packed RGB (raw AVI frames, RGB
// images). A palette in plane 1, a Bayer pattern or a hardware frame would not.
bool FlipsByStrides(AVPixelFormat source) {
  if (HasSharedChroma(source)) return true;
  const AVPixFmtDescriptor* descriptor = av_pix_fmt_desc_get(source);
  constexpr std::uint64_t kNotPackedRgb = AV_PIX_FMT_FLAG_PAL | AV_PIX_FMT_FLAG_BAYER |
                                          AV_PIX_FMT_FLAG_HWACCEL | AV_PIX_FMT_FLAG_BITSTREAM |
                                          AV_PIX_FMT_FLAG_PLANAR;
  return descriptor != nullptr && (descriptor->flags & AV_PIX_FMT_FLAG_RGB) != 0 &&
         (descriptor->flags & kNotPackedRgb) == 0;
}

// swscale's vector code may write whole blocks of up to 16 pixels, and its packed writers pairs
// of pixels, past a row's last pixel; a frame row has at most 3 bytes of padding and the last
// row none, so only rows of whole blocks are written into the frame directly.
bool WritesWholeRows(const FrameFormat& target) { return target.width % 16 == 0; }

// The picture's planes from its last line up, so that swscale's first row of output is the
// frame's first stored (bottom) row.
struct FlippedPicture {
  const std::uint8_t* planes[4] = {};
  int strides[4] = {};
};

FlippedPicture FlipRows(const AVFrame& picture) {
  const auto format = static_cast<AVPixelFormat>(picture.format);
  const AVPixFmtDescriptor* descriptor = av_pix_fmt_desc_get(format);
  const int plane_count = av_pix_fmt_count_planes(format);
  FlippedPicture flipped;
  for (int plane = 0; plane < plane_count && plane < 4; ++plane) {
    const bool chroma = plane == 1 || plane == 2;
    const int lines =
        chroma ? AV_CEIL_RSHIFT(picture.height, descriptor->log2_chroma_h) : picture.height;
    flipped.planes[plane] =
        picture.data[plane] + static_cast<std::ptrdiff_t>(lines - 1) * picture.linesize[plane];
    flipped.strides[plane] = -picture.linesize[plane];
  }
  return flipped;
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
  const bool shared_chroma = HasSharedChroma(source_format);
  ScalerPtr scaler(sws_getContext(setup.source_width, setup.source_height, source_format,
                                  setup.target.width, setup.target.height, target_format,
                                  shared_chroma ? kSharedChromaFlags : kFullChromaFlags, nullptr,
                                  nullptr, nullptr));
  const bool direct = FlipsByStrides(source_format) && WritesWholeRows(setup.target);
  FramePtr scaled(direct ? nullptr : av_frame_alloc());
  if (scaler == nullptr || (!direct && scaled == nullptr)) {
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
  if (!direct) {
    scaled->format = target_format;
    scaled->width = setup.target.width;
    scaled->height = setup.target.height;
    if (const int allocated = av_frame_get_buffer(scaled.get(), 0); allocated < 0) {
      *error = "media: cannot convert pictures: " + FfmpegErrorText(allocated);
      return false;
    }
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
  const auto failed = [&] {
    *error = "media: cannot convert a " + std::to_string(picture.width) + "x" +
             std::to_string(picture.height) + " picture";
    return false;
  };
  const std::size_t row_bytes = static_cast<std::size_t>(format.RowBytes());
  if (scaled_ == nullptr) {
    // Rows of whole blocks have no padding: the frame takes swscale's output as it is, without
    // the copy through a picture of swscale's own.
    const FlippedPicture flipped = FlipRows(picture);
    std::uint8_t* const target[4] = {frame, nullptr, nullptr, nullptr};
    const int target_strides[4] = {static_cast<int>(row_bytes), 0, 0, 0};
    const int rows = sws_scale(scaler_.get(), flipped.planes, flipped.strides, 0, picture.height,
                               target, target_strides);
    return rows == format.height || failed();
  }
  const int rows = sws_scale(scaler_.get(), picture.data, picture.linesize, 0, picture.height,
                             scaled_->data, scaled_->linesize);
  if (rows != format.height) return failed();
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
