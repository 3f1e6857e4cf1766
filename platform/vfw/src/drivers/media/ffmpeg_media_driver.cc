#include "ffmpeg_media_driver.h"

#include <optional>
#include <utility>

#include "dib_converter.h"
#include "ffmpeg_ptr.h"
#include "media_stream.h"
#include "source_address.h"

namespace vfw {
namespace {

constexpr std::int32_t kMaxWidth = 640;
constexpr std::int32_t kMaxHeight = 480;
// For sources that state no rate at all.
constexpr double kDefaultFramesPerSecond = 30.0;

bool Deliverable(const FrameFormat& format) {
  return (format.bitCount == 24 || format.bitCount == 32) && format.compression == 0 &&
         format.width >= 1 && format.width <= kMaxWidth && format.height >= 1 &&
         format.height <= kMaxHeight;
}

class MediaDriver final : public CaptureDriver {
 public:
  explicit MediaDriver(std::string source) : address_(media::ParseSource(source)) {}

  std::string Describe() const override { return "media: " + address_.source; }

  bool Connect(std::string* error) override {
    Disconnect();
    media::FramePtr picture(av_frame_alloc());
    if (picture == nullptr) {
      *error = "media: cannot open \"" + address_.source + "\": out of memory";
      return false;
    }
    stream_ = media::MediaStream::Open(address_, error);
    if (stream_ == nullptr) return false;
    picture_ = std::move(picture);
    source_format_ = FrameFormat{stream_->width(), stream_->height(),
                                 media::NativeBitCount(stream_->pixel_format()), 0};
    const double rate = stream_->frames_per_second();
    frames_per_second_ = rate > 0 ? rate : kDefaultFramesPerSecond;
    return true;
  }

  void Disconnect() override {
    stream_.reset();
    picture_.reset();
  }

  FrameFormat CurrentFormat() const override { return negotiated_.value_or(source_format_); }

  bool Negotiate(FrameFormat* format) override {
    if (!Deliverable(*format)) return false;
    negotiated_ = *format;
    return true;
  }

  double FramesPerSecond() const override { return frames_per_second_; }

  ReadResult ReadFrame(std::uint8_t* frame, std::size_t bytes, std::string* error) override {
    if (stream_ == nullptr) {
      *error = "media: \"" + address_.source + "\" is not connected";
      return ReadResult::kFailed;
    }
    const FrameFormat format = CurrentFormat();
    // ImageBytes answers 0 for a size beyond 32-bit arithmetic.
    if (format.ImageBytes() <= 0 || bytes < static_cast<std::size_t>(format.ImageBytes())) {
      *error = "media: a frame of " + std::to_string(format.width) + "x" +
               std::to_string(format.height) + " at " + std::to_string(format.bitCount) +
               " bits needs " + std::to_string(format.ImageBytes()) + " bytes, not " +
               std::to_string(bytes);
      return ReadResult::kFailed;
    }
    const ReadResult result = stream_->NextPicture(picture_.get(), error);
    if (result != ReadResult::kFrame) return result;
    const bool converted = converter_.Convert(*picture_, format, frame, error);
    av_frame_unref(picture_.get());
    return converted ? ReadResult::kFrame : ReadResult::kFailed;
  }

  std::vector<std::string> Inputs() const override { return {address_.source}; }
  bool ChooseInput(std::size_t index) override { return index == 0; }

 private:
  media::SourceAddress address_;
  std::unique_ptr<media::MediaStream> stream_;
  media::FramePtr picture_;
  media::DibConverter converter_;
  FrameFormat source_format_{0, 0, 24, 0};
  std::optional<FrameFormat> negotiated_;
  double frames_per_second_ = kDefaultFramesPerSecond;
};

}  // namespace

namespace media {

std::unique_ptr<CaptureDriver> MakeFfmpegMediaDriver(std::string source) {
  return std::make_unique<MediaDriver>(std::move(source));
}

}  // namespace media
}  // namespace vfw
