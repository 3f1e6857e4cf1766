#include "tests/platform/capture/avi_reader.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

namespace capture_test {
namespace {

struct Closers {
  void operator()(AVFormatContext* c) const { avformat_close_input(&c); }
  void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
  void operator()(AVPacket* p) const { av_packet_free(&p); }
  void operator()(AVFrame* f) const { av_frame_free(&f); }
  void operator()(SwsContext* s) const { sws_freeContext(s); }
};
template <class T>
using Owned = std::unique_ptr<T, Closers>;

// Turns a decoded picture into bottom-up DIB rows.
std::vector<std::uint8_t> ToDib(const AVFrame* picture, int dib_bits, Owned<SwsContext>& scaler) {
  const AVPixelFormat target = dib_bits == 32 ? AV_PIX_FMT_BGRA : AV_PIX_FMT_BGR24;
  scaler.reset(sws_getCachedContext(scaler.release(), picture->width, picture->height,
                                    static_cast<AVPixelFormat>(picture->format), picture->width,
                                    picture->height, target, SWS_POINT, nullptr, nullptr, nullptr));
  const int row_bytes = (picture->width * dib_bits / 8 + 3) / 4 * 4;
  std::vector<std::uint8_t> dib(static_cast<std::size_t>(row_bytes) * picture->height);
  // Writing upwards from the last row puts the picture's top line last, as a DIB keeps it.
  std::uint8_t* rows[1] = {dib.data() +
                           static_cast<std::ptrdiff_t>(row_bytes) * (picture->height - 1)};
  const int strides[1] = {-row_bytes};
  sws_scale(scaler.get(), picture->data, picture->linesize, 0, picture->height, rows, strides);
  return dib;
}

}  // namespace

AviContents ReadAvi(const std::string& path, int dib_bits, const FrameVisitor& visit) {
  // FFmpeg's notes on JPEG's full-range pixel formats are no news to a test.
  av_log_set_level(AV_LOG_ERROR);
  AviContents contents;
  AVFormatContext* raw_format = nullptr;
  if (avformat_open_input(&raw_format, path.c_str(), nullptr, nullptr) < 0) {
    contents.error = "cannot open " + path;
    return contents;
  }
  Owned<AVFormatContext> format(raw_format);
  if (avformat_find_stream_info(format.get(), nullptr) < 0 || format->nb_streams != 1) {
    contents.error = "no single stream in " + path;
    return contents;
  }
  const AVStream* stream = format->streams[0];
  const AVCodecParameters* parameters = stream->codecpar;
  contents.codec = avcodec_get_name(parameters->codec_id);
  contents.width = parameters->width;
  contents.height = parameters->height;
  contents.bits_per_pixel = parameters->bits_per_coded_sample;
  contents.rate_numerator = stream->avg_frame_rate.num;
  contents.rate_denominator = stream->avg_frame_rate.den;
  contents.declared_frames = stream->nb_frames;
  const AVCodec* codec = avcodec_find_decoder(parameters->codec_id);
  Owned<AVCodecContext> decoder(avcodec_alloc_context3(codec));
  if (codec == nullptr || !decoder ||
      avcodec_parameters_to_context(decoder.get(), parameters) < 0 ||
      avcodec_open2(decoder.get(), codec, nullptr) < 0) {
    contents.error = "no decoder for " + contents.codec;
    return contents;
  }
  Owned<AVPacket> packet(av_packet_alloc());
  Owned<AVFrame> picture(av_frame_alloc());
  Owned<SwsContext> scaler;
  const auto drain = [&] {
    while (avcodec_receive_frame(decoder.get(), picture.get()) >= 0) {
      if (visit) {
        visit(ToDib(picture.get(), dib_bits, scaler));
      } else {
        contents.frames.push_back(ToDib(picture.get(), dib_bits, scaler));
      }
      av_frame_unref(picture.get());
    }
  };
  while (av_read_frame(format.get(), packet.get()) >= 0) {
    if (packet->size > 0 && avcodec_send_packet(decoder.get(), packet.get()) < 0) {
      contents.error = "a packet did not decode";
    }
    av_packet_unref(packet.get());
    drain();
  }
  avcodec_send_packet(decoder.get(), nullptr);
  drain();
  return contents;
}

int LargestByteDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  if (a.size() != b.size()) return 256;
  int largest = 0;
  for (std::size_t i = 0; i < a.size(); ++i) largest = std::max(largest, std::abs(a[i] - b[i]));
  return largest;
}

std::vector<std::uint8_t> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

}  // namespace capture_test
