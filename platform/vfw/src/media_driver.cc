// vfw::MakeMediaDriver, on the platform's side: the driver itself is in the FFmpeg module,
// loaded here the first time a media source is asked for.
#include "vfw/media_driver.h"

#include <utility>

#include "ffmpeg_module.h"

namespace vfw {
namespace {

// Stands in for the media driver when the FFmpeg module cannot be loaded, so that the failure
// reaches the host the way any source that cannot be opened does: Connect fails, saying why.
class UnloadableMediaDriver final : public CaptureDriver {
 public:
  UnloadableMediaDriver(std::string source, std::string reason)
      : source_(std::move(source)), reason_(std::move(reason)) {}

  std::string Describe() const override { return "media: " + source_; }
  bool Connect(std::string* error) override {
    *error = "media: cannot open \"" + source_ + "\": " + reason_;
    return false;
  }
  void Disconnect() override {}
  FrameFormat CurrentFormat() const override { return FrameFormat{0, 0, 24, 0}; }
  bool Negotiate(FrameFormat*) override { return false; }
  double FramesPerSecond() const override { return 30.0; }
  ReadResult ReadFrame(std::uint8_t*, std::size_t, std::string* error) override {
    *error = "media: \"" + source_ + "\" is not connected";
    return ReadResult::kFailed;
  }

 private:
  const std::string source_;
  const std::string reason_;
};

}  // namespace

std::unique_ptr<CaptureDriver> MakeMediaDriver(std::string source) {
  std::string error;
  const vfwsys::FfmpegModule* module = vfwsys::LoadFfmpegModule(&error);
  if (module == nullptr) {
    return std::make_unique<UnloadableMediaDriver>(std::move(source), std::move(error));
  }
  return module->make_media_driver(std::move(source));
}

}  // namespace vfw
