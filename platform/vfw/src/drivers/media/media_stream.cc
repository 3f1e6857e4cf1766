#include "media_stream.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "fault_injection.h"
#include "ffmpeg_error.h"

extern "C" {
#include <libavdevice/avdevice.h>
}

namespace vfw::media {
namespace {

void RegisterDevicesOnce() {
  static std::once_flag once;
  std::call_once(once, [] { avdevice_register_all(); });
}

std::string Quoted(const std::string& source) { return "\"" + source + "\""; }

std::string CannotOpen(const std::string& source, const std::string& reason) {
  return "media: cannot open " + Quoted(source) + ": " + reason;
}

// The largest picture a source may have, as for pictures read from files: 8192 x 8192. A
// damaged header can claim any size, and FFmpeg allocates what it claims before it finds the
// data missing.
constexpr std::int64_t kMostSourcePixels = std::int64_t{8192} * 8192;

// FFmpeg's decoders refuse pictures beyond this; the ones that probe the streams as well.
std::vector<AVDictionary*> ProbeOptions(const AVFormatContext& input) {
  std::vector<AVDictionary*> options(input.nb_streams, nullptr);
  for (AVDictionary*& stream : options) {
    av_dict_set_int(&stream, "max_pixels", kMostSourcePixels, 0);
  }
  return options;
}

FormatContextPtr OpenInput(const SourceAddress& address, std::string* error) {
  const AVInputFormat* format = nullptr;
  if (!address.input_format.empty()) {
    format = av_find_input_format(address.input_format.c_str());
    if (format == nullptr) {
      *error = CannotOpen(address.source, "this FFmpeg has no " + address.input_format + " input");
      return nullptr;
    }
  }
  AVDictionary* options = nullptr;
  for (const auto& [key, value] : address.options)
    av_dict_set(&options, key.c_str(), value.c_str(), 0);
  AVFormatContext* input = nullptr;
  const int opened = avformat_open_input(&input, address.url.c_str(), format, &options);
  av_dict_free(&options);
  if (opened < 0) {
    *error = CannotOpen(address.source, FfmpegErrorText(opened));
    return nullptr;
  }
  FormatContextPtr owned(input);
  if (address.live) owned->flags |= AVFMT_FLAG_NOBUFFER;
  std::vector<AVDictionary*> probe = ProbeOptions(*owned);
  const int found = avformat_find_stream_info(owned.get(), probe.empty() ? nullptr : probe.data());
  for (AVDictionary*& stream : probe) av_dict_free(&stream);
  if (found < 0) {
    *error = CannotOpen(address.source, FfmpegErrorText(found));
    return nullptr;
  }
  return owned;
}

CodecContextPtr OpenDecoder(const SourceAddress& address, const AVStream& stream,
                            const AVCodec& codec, std::string* error) {
  CodecContextPtr decoder(avcodec_alloc_context3(&codec));
  if (decoder == nullptr) {
    *error = CannotOpen(address.source, FfmpegErrorText(AVERROR(ENOMEM)));
    return nullptr;
  }
  if (const int copied = avcodec_parameters_to_context(decoder.get(), stream.codecpar);
      copied < 0) {
    *error = CannotOpen(address.source, FfmpegErrorText(copied));
    return nullptr;
  }
  decoder->max_pixels = kMostSourcePixels;
  if (static_cast<std::int64_t>(decoder->width) * decoder->height > kMostSourcePixels) {
    *error = CannotOpen(address.source, "the picture is " + std::to_string(decoder->width) + " x " +
                                            std::to_string(decoder->height) +
                                            ", more than 8192 x 8192 pixels");
    return nullptr;
  }
  // Frame threading holds pictures back until every thread has one; slices cost no latency.
  decoder->thread_type = FF_THREAD_SLICE;
  decoder->thread_count = 0;
  if (address.live) decoder->flags |= AV_CODEC_FLAG_LOW_DELAY;
  if (const int opened = avcodec_open2(decoder.get(), &codec, nullptr); opened < 0) {
    *error = CannotOpen(address.source, FfmpegErrorText(opened));
    return nullptr;
  }
  if (decoder->width <= 0 || decoder->height <= 0) {
    *error =
        CannotOpen(address.source, "the picture size is unknown, or more than 8192 x 8192 pixels");
    return nullptr;
  }
  return decoder;
}

double ToDouble(AVRational rate) { return rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 0.0; }

}  // namespace

std::unique_ptr<MediaStream> MediaStream::Open(const SourceAddress& address, std::string* error) {
  RegisterDevicesOnce();
  FormatContextPtr input = OpenInput(address, error);
  if (input == nullptr) return nullptr;
  const AVCodec* codec = nullptr;
  const int index = av_find_best_stream(input.get(), AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
  if (index < 0) {
    *error = CannotOpen(address.source, FfmpegErrorText(index));
    return nullptr;
  }
  // Sound and other streams are dropped by the demuxer rather than read and thrown away.
  for (unsigned i = 0; i < input->nb_streams; ++i) {
    if (static_cast<int>(i) != index) input->streams[i]->discard = AVDISCARD_ALL;
  }
  CodecContextPtr decoder = OpenDecoder(address, *input->streams[index], *codec, error);
  if (decoder == nullptr) return nullptr;
  PacketPtr packet(av_packet_alloc());
  if (packet == nullptr) {
    *error = CannotOpen(address.source, FfmpegErrorText(AVERROR(ENOMEM)));
    return nullptr;
  }
  return std::unique_ptr<MediaStream>(new MediaStream(address.source, std::move(input), index,
                                                      std::move(decoder), std::move(packet)));
}

MediaStream::MediaStream(std::string source, FormatContextPtr input, int stream_index,
                         CodecContextPtr decoder, PacketPtr packet)
    : source_(std::move(source)),
      input_(std::move(input)),
      stream_index_(stream_index),
      decoder_(std::move(decoder)),
      packet_(std::move(packet)) {}

double MediaStream::frames_per_second() const {
  const AVStream& stream = *input_->streams[stream_index_];
  const double average = ToDouble(stream.avg_frame_rate);
  return average > 0 ? average : ToDouble(stream.r_frame_rate);
}

ReadResult MediaStream::NextPicture(AVFrame* picture, std::string* error) {
  while (!ended_) {
    const int received = avcodec_receive_frame(decoder_.get(), picture);
    if (received == 0) {
      damaged_in_a_row_ = 0;
      return ReadResult::kFrame;
    }
    if (received == AVERROR_EOF) {
      ended_ = true;
      break;
    }
    if (received != AVERROR(EAGAIN)) {
      if (SkipDamaged(Step::kDecode, received, error)) continue;
      return ReadResult::kFailed;
    }
    // A draining decoder never answers EAGAIN, so the demuxer is not read again once it has
    // run out.
    const int injected = vfwsys::TakeInjectedFault(vfw::Fault::kMediaRead);
    const int read = injected != 0 ? AVERROR(injected) : av_read_frame(input_.get(), packet_.get());
    if (read == AVERROR_EOF) {
      avcodec_send_packet(decoder_.get(), nullptr);
      continue;
    }
    if (read < 0) {
      if (SkipDamaged(Step::kRead, read, error)) continue;
      return ReadResult::kFailed;
    }
    const bool ours = packet_->stream_index == stream_index_;
    const int sent = ours ? avcodec_send_packet(decoder_.get(), packet_.get()) : 0;
    av_packet_unref(packet_.get());
    if (sent < 0 && !SkipDamaged(Step::kDecode, sent, error)) return ReadResult::kFailed;
  }
  if (damaged_ > 1) {
    std::fprintf(stderr, "media: %s: %d damaged frames were skipped\n", Quoted(source_).c_str(),
                 damaged_);
    damaged_ = 0;
  }
  return ReadResult::kEnded;
}

bool MediaStream::SkipDamaged(Step step, int code, std::string* error) {
  const std::string reason = FfmpegErrorText(code);
  const char* verb = step == Step::kRead ? "read" : "decode";
  // A demuxer that meets damage answers INVALIDDATA and moves on; any other read error is the
  // file or device itself failing. A decoder may meet damage in any form, but memory it
  // cannot get is no damage.
  const bool damage = step == Step::kRead ? code == AVERROR_INVALIDDATA : code != AVERROR(ENOMEM);
  if (!damage) {
    *error = std::string("media: cannot ") + verb + " " + Quoted(source_) + ": " + reason;
    return false;
  }
  if (++damaged_in_a_row_ >= kMostDamagedInARow) {
    *error = std::string("media: cannot ") + verb + " " + Quoted(source_) + ": " +
             std::to_string(damaged_in_a_row_) + " damaged frames in a row (" + reason + ")";
    return false;
  }
  if (damaged_++ == 0) {
    std::fprintf(stderr,
                 "media: %s: skipped a damaged frame (cannot %s it: %s); later damaged frames "
                 "are skipped too\n",
                 Quoted(source_).c_str(), verb, reason.c_str());
  }
  return true;
}

}  // namespace vfw::media
