#include "host/player/capture_setup.h"

#include <algorithm>
#include <string>
#include <utility>

#include "vfw/media_driver.h"

namespace player {
namespace {

// Passes everything to the driver it wraps and notes the end of the source.
class EndWatchingDriver final : public vfw::CaptureDriver {
 public:
  EndWatchingDriver(std::unique_ptr<vfw::CaptureDriver> inner, EndOfSource ended)
      : inner_(std::move(inner)), ended_(std::move(ended)) {}

  std::string Describe() const override { return inner_->Describe(); }
  bool Connect(std::string* error) override { return inner_->Connect(error); }
  void Disconnect() override { inner_->Disconnect(); }
  vfw::FrameFormat CurrentFormat() const override { return inner_->CurrentFormat(); }
  bool Negotiate(vfw::FrameFormat* format) override { return inner_->Negotiate(format); }
  double FramesPerSecond() const override { return inner_->FramesPerSecond(); }
  vfw::ReadResult ReadFrame(std::uint8_t* frame, std::size_t bytes, std::string* error) override {
    const vfw::ReadResult result = inner_->ReadFrame(frame, bytes, error);
    if (result == vfw::ReadResult::kEnded) ended_->store(true);
    return result;
  }
  std::vector<std::string> Inputs() const override { return inner_->Inputs(); }
  bool ChooseInput(std::size_t index) override { return inner_->ChooseInput(index); }

 private:
  std::unique_ptr<vfw::CaptureDriver> inner_;
  EndOfSource ended_;
};

vfw::CaptureDriverFactory Factory(const DeviceChoice& device, std::uint32_t seed,
                                  const EndOfSource& ended) {
  return [device, seed, ended]() -> std::unique_ptr<vfw::CaptureDriver> {
    std::unique_ptr<vfw::CaptureDriver> inner;
    if (device.synthetic) {
      vfw::SyntheticCameraOptions options;
      options.seed = seed;
      inner = vfw::MakeSyntheticCamera(options);
    } else {
      inner = vfw::MakeMediaDriver(device.media_source);
    }
    return std::make_unique<EndWatchingDriver>(std::move(inner), ended);
  };
}

}  // namespace

std::vector<vfw::CaptureDriverFactory> MakeDriverFactories(const std::vector<DeviceChoice>& devices,
                                                           std::uint32_t seed,
                                                           const EndOfSource& ended) {
  int count = 1;
  for (const DeviceChoice& d : devices) count = std::max(count, d.video_source);
  std::vector<vfw::CaptureDriverFactory> factories(static_cast<std::size_t>(count));
  factories[0] = Factory(DeviceChoice{}, seed, ended);
  for (const DeviceChoice& d : devices) {
    factories[static_cast<std::size_t>(d.video_source) - 1] = Factory(d, seed, ended);
  }
  for (vfw::CaptureDriverFactory& f : factories) {
    if (!f) f = [] { return std::unique_ptr<vfw::CaptureDriver>(); };
  }
  return factories;
}

vfw::DialogResponder MakeDialogResponder(const DialogAnswers& answers) {
  return [answers](vfw::DialogRequest& request) {
    switch (request.kind) {
      case vfw::DialogKind::kVideoFormat:
        if (!answers.format_width) return false;
        request.format.width = *answers.format_width;
        request.format.height = *answers.format_height;
        if (answers.format_bits) request.format.bitCount = *answers.format_bits;
        return true;
      case vfw::DialogKind::kVideoSource: {
        if (!answers.source_input) return false;
        const auto input = static_cast<std::size_t>(*answers.source_input) - 1;
        if (input >= request.inputs.size()) return false;
        request.input = input;
        return true;
      }
      case vfw::DialogKind::kVideoDisplay:
        return answers.display;
      case vfw::DialogKind::kVideoCompression:
        return answers.compression;
    }
    return false;
  };
}

}  // namespace player
