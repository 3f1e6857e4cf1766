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

  // Decodes the next picture into `picture`. Once the source has run out this answers kEnded,
  // every time.
  ReadResult NextPicture(AVFrame* picture, std::string* error);

 private:
  MediaStream(std::string source, FormatContextPtr input, int stream_index, CodecContextPtr decoder,
              PacketPtr packet);

  std::string source_;
  FormatContextPtr input_;
  int stream_index_;
  CodecContextPtr decoder_;
  PacketPtr packet_;
  bool ended_ = false;
};

}  // namespace vfw::media
