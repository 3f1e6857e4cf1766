#pragma once

#include <memory>
#include <string>

#include "ffmpeg_ptr.h"
#include "source_address.h"
#include "vfw/capture_drivers.h"

namespace vfw::media {

// An opened source: its demuxer, the video stream chosen from it and that stream's decoder.
class MediaStream {
 public:
  // Null, with *error naming the source and FFmpeg's reason, when the source cannot be opened.
  static std::unique_ptr<MediaStream> Open(const SourceAddress& address, std::string* error);

  int width() const { return decoder_->width; }
  int height() const { return decoder_->height; }
  AVPixelFormat pixel_format() const { return decoder_->pix_fmt; }
  // The stream's frame rate, 0 when neither the container nor the stream states one.
  double frames_per_second() const;

  // Decodes the next picture into `picture`. A damaged packet or picture is skipped and
  // counted, and the first one of a connection is named on standard error; only
  // kMostDamagedInARow of them in a row, or a failure that is not damage (a read error, no
  // memory), answer kFailed. Once the source has run out this answers kEnded, every time, and
  // the number of damaged frames skipped is said if there was more than one.
  ReadResult NextPicture(AVFrame* picture, std::string* error);

  // So many damaged frames in a row mean the decoder cannot read this source at all.
  static constexpr int kMostDamagedInARow = 100;

 private:
  MediaStream(std::string source, FormatContextPtr input, int stream_index, CodecContextPtr decoder,
              PacketPtr packet);

  std::string source_;
  FormatContextPtr input_;
  int stream_index_;
  CodecContextPtr decoder_;
  // Whether a failed step of decoding is damage to be skipped (true) or the end of the
  // source's playback (false, with *error set).
  enum class Step { kRead, kDecode };
  bool SkipDamaged(Step step, int code, std::string* error);

  PacketPtr packet_;
  bool ended_ = false;
  int damaged_ = 0;
  int damaged_in_a_row_ = 0;
};

}  // namespace vfw::media
