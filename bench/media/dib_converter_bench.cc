// The media driver's colour conversion of one decoded 640 x 480 H.264 picture (YUV 4:2:0) into
// a capture frame at 24 and 32 bits, and its decoding beside it for scale. The clip is made
// here, from the synthetic camera's picture coded with FFmpeg's H.264 encoder, so nothing is
// downloaded; without an H.264 encoder in FFmpeg the benchmarks say so and skip.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "drivers/media/dib_converter.h"
#include "drivers/media/ffmpeg_ptr.h"
#include "vfw/capture_drivers.h"

namespace {

using vfw::media::CodecContextPtr;
using vfw::media::FramePtr;
using vfw::media::PacketPtr;
using vfw::media::ScalerPtr;

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kFrames = 4;

// One frame of the synthetic camera at 640 x 480 x 24 (bottom-up rows), as a scene with edges,
// texture and flat areas, which is what a camera clip holds.
std::vector<std::uint8_t> CameraFrame(int index) {
  auto camera = vfw::MakeSyntheticCamera();
  std::string error;
  vfw::FrameFormat format{kWidth, kHeight, 24, 0};
  if (!camera->Connect(&error) || !camera->Negotiate(&format)) return {};
  std::vector<std::uint8_t> frame(static_cast<std::size_t>(format.ImageBytes()));
  for (int i = 0; i <= index; ++i) {
    if (camera->ReadFrame(frame.data(), frame.size(), &error) != vfw::ReadResult::kFrame) return {};
  }
  return frame;
}

// The coded packets of kFrames camera frames, and the decoder's picture of the last.
struct Clip {
  CodecContextPtr decoder;
  std::vector<PacketPtr> packets;
  FramePtr picture;
  std::string error;
};

Clip MakeClip() {
  Clip clip;
  const AVCodec* encoder_codec = avcodec_find_encoder(AV_CODEC_ID_H264);
  const AVCodec* decoder_codec = avcodec_find_decoder(AV_CODEC_ID_H264);
  if (encoder_codec == nullptr || decoder_codec == nullptr) {
    clip.error = "this FFmpeg has no H.264 encoder or decoder";
    return clip;
  }
  CodecContextPtr encoder(avcodec_alloc_context3(encoder_codec));
  encoder->width = kWidth;
  encoder->height = kHeight;
  encoder->pix_fmt = AV_PIX_FMT_YUV420P;
  encoder->time_base = AVRational{1, 30};
  encoder->gop_size = kFrames;
  encoder->max_b_frames = 0;
  if (avcodec_open2(encoder.get(), encoder_codec, nullptr) < 0) {
    clip.error = "the H.264 encoder does not open";
    return clip;
  }
  ScalerPtr to_yuv(sws_getContext(kWidth, kHeight, AV_PIX_FMT_BGR24, kWidth, kHeight,
                                  AV_PIX_FMT_YUV420P, SWS_BICUBIC, nullptr, nullptr, nullptr));
  FramePtr yuv(av_frame_alloc());
  yuv->format = AV_PIX_FMT_YUV420P;
  yuv->width = kWidth;
  yuv->height = kHeight;
  if (to_yuv == nullptr || av_frame_get_buffer(yuv.get(), 0) < 0) {
    clip.error = "out of memory";
    return clip;
  }
  const int row_bytes = vfw::FrameFormat{kWidth, kHeight, 24, 0}.RowBytes();
  PacketPtr packet(av_packet_alloc());
  for (int i = 0; i <= kFrames; ++i) {
    const bool flushing = i == kFrames;
    if (!flushing) {
      std::vector<std::uint8_t> frame = CameraFrame(i);
      if (frame.empty()) {
        clip.error = "the synthetic camera gave no frame";
        return clip;
      }
      // Bottom-up rows: start at the last and step back.
      const std::uint8_t* rows[1] = {frame.data() +
                                     static_cast<std::ptrdiff_t>(kHeight - 1) * row_bytes};
      const int strides[1] = {-row_bytes};
      if (av_frame_make_writable(yuv.get()) < 0) return clip;
      sws_scale(to_yuv.get(), rows, strides, 0, kHeight, yuv->data, yuv->linesize);
      yuv->pts = i;
    }
    avcodec_send_frame(encoder.get(), flushing ? nullptr : yuv.get());
    while (avcodec_receive_packet(encoder.get(), packet.get()) == 0) {
      clip.packets.emplace_back(av_packet_clone(packet.get()));
      av_packet_unref(packet.get());
    }
  }
  clip.decoder.reset(avcodec_alloc_context3(decoder_codec));
  clip.picture.reset(av_frame_alloc());
  if (clip.packets.size() != kFrames ||
      avcodec_open2(clip.decoder.get(), decoder_codec, nullptr) < 0) {
    clip.error = "the clip does not code";
    return clip;
  }
  for (const PacketPtr& coded : clip.packets) avcodec_send_packet(clip.decoder.get(), coded.get());
  avcodec_send_packet(clip.decoder.get(), nullptr);
  // A receive that finds no more pictures empties the frame it was given, so each picture is
  // received into one of its own and kept.
  FramePtr received(av_frame_alloc());
  while (avcodec_receive_frame(clip.decoder.get(), received.get()) == 0) {
    av_frame_unref(clip.picture.get());
    av_frame_move_ref(clip.picture.get(), received.get());
  }
  if (clip.picture->width != kWidth || clip.picture->format != AV_PIX_FMT_YUV420P) {
    clip.error = "the decoded picture is not 640 x 480 YUV 4:2:0";
  }
  return clip;
}

const Clip& TheClip() {
  static const Clip clip = MakeClip();
  return clip;
}

void BM_ConvertDecodedPicture(benchmark::State& state) {
  const Clip& clip = TheClip();
  if (!clip.error.empty()) {
    state.SkipWithError(clip.error.c_str());
    return;
  }
  const vfw::FrameFormat format{kWidth, kHeight, static_cast<std::int32_t>(state.range(0)), 0};
  std::vector<std::uint8_t> frame(static_cast<std::size_t>(format.ImageBytes()));
  vfw::media::DibConverter converter;
  std::string error;
  for (auto _ : state) {
    if (!converter.Convert(*clip.picture, format, frame.data(), &error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    benchmark::DoNotOptimize(frame.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ConvertDecodedPicture)
    ->ArgName("bits")
    ->Arg(24)
    ->Arg(32)
    ->Unit(benchmark::kMicrosecond);

// Decoding the same clip's pictures, the other half of the driver's work on each frame.
void BM_DecodeH264Picture(benchmark::State& state) {
  const Clip& clip = TheClip();
  if (!clip.error.empty()) {
    state.SkipWithError(clip.error.c_str());
    return;
  }
  const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_H264);
  FramePtr picture(av_frame_alloc());
  std::int64_t decoded = 0;
  for (auto _ : state) {
    state.PauseTiming();
    CodecContextPtr decoder(avcodec_alloc_context3(codec));
    decoder->thread_count = 1;
    avcodec_open2(decoder.get(), codec, nullptr);
    state.ResumeTiming();
    for (const PacketPtr& coded : clip.packets) avcodec_send_packet(decoder.get(), coded.get());
    avcodec_send_packet(decoder.get(), nullptr);
    while (avcodec_receive_frame(decoder.get(), picture.get()) == 0) ++decoded;
  }
  // Per picture, as the conversion is.
  state.SetItemsProcessed(decoded);
}
BENCHMARK(BM_DecodeH264Picture)->Unit(benchmark::kMicrosecond);

}  // namespace
