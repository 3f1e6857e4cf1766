#include "recording/ffmpeg_avi_writer.h"

#include <unistd.h>

#include <cmath>

#include "drivers/media/ffmpeg_error.h"

extern "C" {
#include <libavutil/dict.h>
#include <libavutil/rational.h>
}

namespace vfwsys::recording {
namespace {

// Room kept for the file's ending beyond its frames: the final headers are patched in place,
// and the indexes take at most 16 (old-style) + 8 (OpenDML) bytes per frame.
constexpr std::int64_t kEndingRoom = 64 * 1024;
constexpr std::int64_t kIndexBytesPerFrame = 32;
// The chunk header of each frame.
constexpr std::int64_t kChunkHeaderBytes = 8;

AVRational FrameRate(double frames_per_second) {
  if (!std::isfinite(frames_per_second) || frames_per_second <= 0) return AVRational{30, 1};
  return av_d2q(frames_per_second, 1001000);
}

std::string Fail(const std::string& path, const char* what, int code) {
  return path + ": " + what + ": " + vfw::media::FfmpegErrorText(code);
}

}  // namespace

std::unique_ptr<AviWriter> FfmpegAviWriter::Open(const std::string& path, CreateMode mode,
                                                 const AviSettings& settings, std::string* error,
                                                 bool* already_exists) {
  const vfw::FrameFormat& format = settings.format;
  if (format.width <= 0 || format.height <= 0 || format.compression != 0 ||
      (format.bitCount != 24 && format.bitCount != 32)) {
    *error = path + ": only uncompressed 24- and 32-bit frames can be recorded";
    return nullptr;
  }
  std::unique_ptr<FfmpegAviWriter> writer(new FfmpegAviWriter());
  writer->path_ = path;
  writer->settings_ = settings;
  writer->packet_.reset(av_packet_alloc());
  if (!writer->packet_) {
    *error = path + ": out of memory";
    return nullptr;
  }
  const bool mjpeg = settings.compression.codec == vfw::RecordingCompression::Codec::kMjpeg;
  if (mjpeg) {
    writer->encoder_ = MjpegEncoder::Make(format, settings.compression.quality, error);
    if (!writer->encoder_) return nullptr;
  }
  if (const int code = avformat_alloc_output_context2(&writer->muxer_, nullptr, "avi", nullptr);
      code < 0) {
    *error = Fail(path, "no AVI muxer", code);
    return nullptr;
  }
  writer->stream_ = avformat_new_stream(writer->muxer_, nullptr);
  if (writer->stream_ == nullptr) {
    *error = path + ": out of memory";
    return nullptr;
  }
  const AVRational rate = FrameRate(settings.frames_per_second);
  writer->stream_->time_base = av_inv_q(rate);
  writer->stream_->avg_frame_rate = rate;
  writer->stream_->r_frame_rate = rate;
  AVCodecParameters* parameters = writer->stream_->codecpar;
  if (mjpeg) {
    avcodec_parameters_from_context(parameters, writer->encoder_->context());
  } else {
    parameters->codec_type = AVMEDIA_TYPE_VIDEO;
    parameters->codec_id = AV_CODEC_ID_RAWVIDEO;
    parameters->codec_tag = 0;
    parameters->format = format.bitCount == 32 ? AV_PIX_FMT_BGRA : AV_PIX_FMT_BGR24;
    parameters->bits_per_coded_sample = format.bitCount;
    parameters->width = format.width;
    parameters->height = format.height;
  }

  // The file is created only once everything above has worked, so that a recording that
  // cannot be made leaves whatever is at the path alone.
  writer->sink_ = CaptureFileSink::Open(path, mode, error, already_exists);
  if (!writer->sink_) return nullptr;
  writer->muxer_->pb = writer->sink_->io();
  AVDictionary* options = nullptr;
  // The delivered rows are bottom-up, as an uncompressed DIB in an AVI stores them.
  if (!mjpeg) av_dict_set(&options, "flipped_raw_rgb", "1", 0);
  const int code = avformat_write_header(writer->muxer_, &options);
  av_dict_free(&options);
  // A file whose header could not be written in whole is no take: it goes.
  if (code < 0) {
    *error = Fail(path, "the header could not be written", code);
    writer->Discard();
    return nullptr;
  }
  if (!writer->sink_->Reserve(kEndingRoom, error) || !writer->sink_->MarkComplete(error)) {
    writer->Discard();
    return nullptr;
  }
  return writer;
}

FfmpegAviWriter::~FfmpegAviWriter() {
  std::string ignored;
  Finish(&ignored);
}

AviWriter::WriteResult FfmpegAviWriter::Write(const std::uint8_t* frame, std::size_t bytes,
                                              std::int64_t number, std::string* error) {
  if (broken_ || finished_) {
    *error = path() + ": the recording has ended";
    return WriteResult::kFailed;
  }
  const std::int64_t image_bytes = settings_.format.ImageBytes();
  if (static_cast<std::int64_t>(bytes) < image_bytes) {
    *error = path() + ": a frame shorter than its format";
    return WriteResult::kFailed;
  }
  if (number <= last_number_) number = last_number_ + 1;
  // The empty frames that fill skipped frame times take a chunk header and index entries too.
  const std::int64_t skipped = last_number_ < 0 ? 0 : number - last_number_ - 1;
  const AVPacket* encoded = nullptr;
  if (encoder_) {
    encoded = encoder_->Encode(frame, error);
    if (encoded == nullptr) return WriteResult::kFailed;
  }
  const std::int64_t payload = encoded != nullptr ? encoded->size : image_bytes;
  const std::int64_t room = kChunkHeaderBytes + payload + 1 +
                            (skipped + 1) * (kChunkHeaderBytes + kIndexBytesPerFrame) +
                            (frames_written_ + skipped + 1) * kIndexBytesPerFrame + kEndingRoom;
  if (!sink_->Reserve(room, error)) return WriteResult::kNoRoom;

  AVPacket* packet = packet_.get();
  av_packet_unref(packet);
  if (encoded != nullptr) {
    if (av_packet_ref(packet, encoded) < 0) {
      *error = path() + ": out of memory";
      return WriteResult::kFailed;
    }
  } else {
    // Handed over as it is: the muxer copies the bytes into the file before it returns.
    packet->data = const_cast<std::uint8_t*>(frame);
    packet->size = static_cast<int>(image_bytes);
  }
  packet->stream_index = stream_->index;
  packet->pts = packet->dts = number;
  packet->duration = 1;
  packet->flags |= AV_PKT_FLAG_KEY;
  const int code = av_write_frame(muxer_, packet);
  if (encoded == nullptr) {
    packet->data = nullptr;
    packet->size = 0;
  }
  if (code < 0 || !sink_->MarkComplete(error)) {
    if (code < 0) {
      *error = sink_->write_error().empty() ? Fail(path(), "a frame could not be written", code)
                                            : sink_->write_error();
    }
    broken_ = true;
    sink_->CutBackToMark();
    return WriteResult::kFailed;
  }
  last_number_ = number;
  ++frames_written_;
  return WriteResult::kWritten;
}

void FfmpegAviWriter::Discard() {
  broken_ = true;
  const bool created = sink_ != nullptr;
  std::string ignored;
  Finish(&ignored);
  if (created) ::unlink(path_.c_str());
}

bool FfmpegAviWriter::Finish(std::string* error) {
  if (finished_) return true;
  finished_ = true;
  bool complete = !broken_ && muxer_ != nullptr && sink_ != nullptr;
  if (complete) {
    const int code = av_write_trailer(muxer_);
    if (code < 0 || !sink_->MarkComplete(error)) {
      if (code < 0) *error = Fail(path(), "the index could not be written", code);
      sink_->CutBackToMark();
      complete = false;
    }
  } else if (sink_ != nullptr) {
    *error = path() + ": left without its index after a failed write";
  }
  if (muxer_ != nullptr) {
    // The output belongs to the sink, which closes it.
    muxer_->pb = nullptr;
    avformat_free_context(muxer_);
    muxer_ = nullptr;
  }
  sink_.reset();
  return complete;
}

}  // namespace vfwsys::recording
