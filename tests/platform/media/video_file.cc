#include "tests/platform/media/video_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/frame.h>
}

namespace velantor_test {
namespace {

// Y, Cb, Cr of an RGB colour by the matrix's luma weights, scaled to the range's code values.
std::array<std::uint8_t, 3> ToYuv(Rgba colour, Colorimetry colorimetry) {
  const double kr = colorimetry.matrix == AVCOL_SPC_BT709 ? 0.2126 : 0.299;
  const double kb = colorimetry.matrix == AVCOL_SPC_BT709 ? 0.0722 : 0.114;
  const double r = colour.r / 255.0;
  const double g = colour.g / 255.0;
  const double b = colour.b / 255.0;
  const double y = kr * r + (1 - kr - kb) * g + kb * b;
  const double cb = (b - y) / (2 * (1 - kb));
  const double cr = (r - y) / (2 * (1 - kr));
  const bool full = colorimetry.range == AVCOL_RANGE_JPEG;
  const auto code = [](double value) { return static_cast<std::uint8_t>(std::lround(value)); };
  return {code(full ? 255 * y : 16 + 219 * y), code(128 + (full ? 255 : 224) * cb),
          code(128 + (full ? 255 : 224) * cr)};
}

struct Muxing {
  AVFormatContext* output = nullptr;
  AVCodecContext* encoder = nullptr;
  AVFrame* frame = nullptr;
  AVPacket* packet = nullptr;

  ~Muxing() {
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&encoder);
    if (output != nullptr) avio_closep(&output->pb);
    avformat_free_context(output);
  }

  // Hands every packet the encoder has ready to the muxer.
  bool Drain() {
    int received;
    while ((received = avcodec_receive_packet(encoder, packet)) == 0) {
      av_packet_rescale_ts(packet, encoder->time_base, output->streams[0]->time_base);
      packet->stream_index = 0;
      if (av_interleaved_write_frame(output, packet) < 0) return false;
    }
    return received == AVERROR(EAGAIN) || received == AVERROR_EOF;
  }
};

}  // namespace

void WriteSolidColourVideo(const std::filesystem::path& path, int width, int height,
                           int frames_per_second, Colorimetry colorimetry,
                           const std::vector<Rgba>& colours, VideoCoding coding) {
  const bool mjpeg = coding == VideoCoding::kMotionJpegInAvi;
  Muxing mux;
  ASSERT_GE(avformat_alloc_output_context2(&mux.output, nullptr, mjpeg ? "avi" : "matroska",
                                           path.c_str()),
            0);
  const AVCodec* codec = avcodec_find_encoder(mjpeg ? AV_CODEC_ID_MJPEG : AV_CODEC_ID_FFV1);
  ASSERT_NE(codec, nullptr);
  AVStream* stream = avformat_new_stream(mux.output, nullptr);
  mux.encoder = avcodec_alloc_context3(codec);
  mux.frame = av_frame_alloc();
  mux.packet = av_packet_alloc();
  ASSERT_TRUE(stream != nullptr && mux.encoder != nullptr && mux.frame != nullptr &&
              mux.packet != nullptr);

  mux.encoder->width = width;
  mux.encoder->height = height;
  mux.encoder->pix_fmt = AV_PIX_FMT_YUV444P;
  mux.encoder->time_base = {1, frames_per_second};
  mux.encoder->framerate = {frames_per_second, 1};
  mux.encoder->colorspace = colorimetry.matrix;
  mux.encoder->color_range = colorimetry.range;
  if ((mux.output->oformat->flags & AVFMT_GLOBALHEADER) != 0) {
    mux.encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  }
  ASSERT_EQ(avcodec_open2(mux.encoder, codec, nullptr), 0);
  ASSERT_GE(avcodec_parameters_from_context(stream->codecpar, mux.encoder), 0);
  stream->time_base = mux.encoder->time_base;
  stream->avg_frame_rate = mux.encoder->framerate;
  ASSERT_GE(avio_open(&mux.output->pb, path.c_str(), AVIO_FLAG_WRITE), 0) << path;
  ASSERT_GE(avformat_write_header(mux.output, nullptr), 0);

  mux.frame->format = AV_PIX_FMT_YUV444P;
  mux.frame->width = width;
  mux.frame->height = height;
  ASSERT_EQ(av_frame_get_buffer(mux.frame, 0), 0);
  for (std::size_t i = 0; i < colours.size(); ++i) {
    ASSERT_EQ(av_frame_make_writable(mux.frame), 0);
    const std::array<std::uint8_t, 3> yuv = ToYuv(colours[i], colorimetry);
    for (int plane = 0; plane < 3; ++plane) {
      for (int y = 0; y < height; ++y) {
        std::memset(
            mux.frame->data[plane] + static_cast<std::ptrdiff_t>(y) * mux.frame->linesize[plane],
            yuv[plane], static_cast<std::size_t>(width));
      }
    }
    mux.frame->pts = static_cast<std::int64_t>(i);
    ASSERT_EQ(avcodec_send_frame(mux.encoder, mux.frame), 0);
    ASSERT_TRUE(mux.Drain());
  }
  ASSERT_EQ(avcodec_send_frame(mux.encoder, nullptr), 0);
  ASSERT_TRUE(mux.Drain());
  ASSERT_EQ(av_write_trailer(mux.output), 0);
}

void DamageMotionJpegFrame(const std::filesystem::path& path, int frame) {
  std::vector<char> bytes;
  {
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  // Entropy-coded data never holds 0xFF followed by a marker byte, so every start-of-image
  // marker begins a frame.
  const auto find = [&](std::size_t from, unsigned char second) {
    for (std::size_t i = from; i + 2 < bytes.size(); ++i) {
      if (static_cast<unsigned char>(bytes[i]) == 0xFF &&
          static_cast<unsigned char>(bytes[i + 1]) == second) {
        return i;
      }
    }
    return bytes.size();
  };
  std::size_t at = 0;
  for (int k = 0; k <= frame; ++k) {
    at = find(k == 0 ? 0 : at + 2, 0xD8);
    ASSERT_LT(at, bytes.size()) << "frame " << frame << " not found";
  }
  // FF C4, two bytes of length, the table's class and id, then the 16 code counts.
  const std::size_t table = find(at, 0xC4);
  ASSERT_LT(table + 21, bytes.size());
  std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(table + 5),
            bytes.begin() + static_cast<std::ptrdiff_t>(table + 21), static_cast<char>(0xFF));
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace velantor_test
