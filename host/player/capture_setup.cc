#include "host/player/capture_setup.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "vfw/media_driver.h"

namespace player {
namespace {

// "800 x 600 at 24 bits".
std::string FormatText(const vfw::FrameFormat& format) {
  return std::to_string(format.width) + " x " + std::to_string(format.height) + " at " +
         std::to_string(format.bitCount) + " bits";
}

// "videoSource 2 (--device 2=media:clip.mp4)".
std::string SourceName(const DeviceChoice& device) {
  const std::string n = std::to_string(device.video_source);
  if (device.synthetic) return "videoSource " + n + " (the synthetic camera)";
  return "videoSource " + n + " (--device " + n + "=media:" + device.media_source + ")";
}

// Passes everything to the driver it wraps and notes what a movie author needs to hear: the
// end of the source, a failed connection, a broken capture, and how a format asked for by the
// format dialog was answered.
class WatchingDriver final : public vfw::CaptureDriver {
 public:
  struct Watch {
    DeviceChoice device;
    EndOfSource ended;
    SharedCaptureProblems problems;
    // Shared by every driver made for this device: whether any of them ever connected.
    std::shared_ptr<std::atomic<bool>> connected_once;
  };

  WatchingDriver(std::unique_ptr<vfw::CaptureDriver> inner, Watch watch)
      : inner_(std::move(inner)), watch_(std::move(watch)) {}

  std::string Describe() const override { return inner_->Describe(); }

  bool Connect(std::string* error) override {
    if (inner_->Connect(error)) {
      watch_.connected_once->store(true);
      return true;
    }
    const std::string text = SourceName(watch_.device) + " cannot be opened: " + *error;
    if (!watch_.device.synthetic && !watch_.connected_once->load()) {
      watch_.problems->Note(
          WithMissingPathHint(text, *error, "names are relative to the folder the player runs in"),
          CaptureProblems::Consequence::kSourceFailed);
    } else {
      watch_.problems->Note(text);
    }
    return false;
  }

  void Disconnect() override { inner_->Disconnect(); }
  vfw::FrameFormat CurrentFormat() const override { return inner_->CurrentFormat(); }

  bool Negotiate(vfw::FrameFormat* format) override {
    const std::string answer = watch_.problems->TakeDialogFormat();
    const vfw::FrameFormat asked = *format;
    const bool accepted = inner_->Negotiate(format);
    if (answer.empty()) return accepted;
    if (!accepted) {
      watch_.problems->Note("--dialog " + answer + ": " + SourceName(watch_.device) + " refused " +
                            FormatText(asked) +
                            " (capture formats go up to 640 x 480 at 24 or 32 bits); the format "
                            "stays " +
                            FormatText(inner_->CurrentFormat()));
    } else if (*format != asked) {
      watch_.problems->Note("--dialog " + answer + ": " + SourceName(watch_.device) + " gave " +
                            FormatText(*format) + " instead of " + FormatText(asked));
    }
    return accepted;
  }

  double FramesPerSecond() const override { return inner_->FramesPerSecond(); }

  vfw::ReadResult ReadFrame(std::uint8_t* frame, std::size_t bytes, std::string* error) override {
    const vfw::ReadResult result = inner_->ReadFrame(frame, bytes, error);
    if (result == vfw::ReadResult::kEnded) watch_.ended->store(true);
    if (result == vfw::ReadResult::kFailed) {
      watch_.problems->Note(SourceName(watch_.device) + " stopped delivering frames: " + *error,
                            CaptureProblems::Consequence::kSourceFailed);
    }
    return result;
  }

  std::vector<std::string> Inputs() const override { return inner_->Inputs(); }

  bool ChooseInput(std::size_t index) override {
    if (inner_->ChooseInput(index)) return true;
    watch_.problems->Note(SourceName(watch_.device) + " refused its input " +
                          std::to_string(index + 1));
    return false;
  }

 private:
  std::unique_ptr<vfw::CaptureDriver> inner_;
  Watch watch_;
};

std::unique_ptr<vfw::CaptureDriver> MakeInnerDriver(const DeviceChoice& device,
                                                    std::uint32_t seed) {
  if (!device.synthetic) return vfw::MakeMediaDriver(device.media_source);
  vfw::SyntheticCameraOptions options;
  options.seed = seed;
  return vfw::MakeSyntheticCamera(options);
}

vfw::CaptureDriverFactory Factory(const DeviceChoice& device, std::uint32_t seed,
                                  const EndOfSource& ended, const SharedCaptureProblems& problems) {
  WatchingDriver::Watch watch{device, ended, problems, std::make_shared<std::atomic<bool>>(false)};
  return [watch, seed]() -> std::unique_ptr<vfw::CaptureDriver> {
    return std::make_unique<WatchingDriver>(MakeInnerDriver(watch.device, seed), watch);
  };
}

// A videoSource no --device names: connecting fails as with a missing capture card, and the
// author hears how to give it a driver.
vfw::CaptureDriverFactory NoDriver(int video_source, const SharedCaptureProblems& problems) {
  return [video_source, problems]() -> std::unique_ptr<vfw::CaptureDriver> {
    const std::string n = std::to_string(video_source);
    problems->Note("videoSource " + n + " has no capture driver; give it one with --device " + n +
                   "=synthetic or --device " + n + "=media:SOURCE");
    return nullptr;
  };
}

vfw::RecordingCompression ChosenCompression(const CompressionAnswer& answer,
                                            vfw::RecordingCompression current) {
  switch (answer.codec) {
    case CompressionAnswer::Codec::kKeep:
      return current;
    case CompressionAnswer::Codec::kDib:
      current.codec = vfw::RecordingCompression::Codec::kDib;
      return current;
    case CompressionAnswer::Codec::kMjpeg:
      current.codec = vfw::RecordingCompression::Codec::kMjpeg;
      current.quality = answer.quality;
      return current;
  }
  return current;
}

// "1 input: "clip.mp4"" or "3 inputs: "a", "b", "c"".
std::string InputsText(const std::vector<std::string>& inputs) {
  std::string text = std::to_string(inputs.size()) + (inputs.size() == 1 ? " input" : " inputs");
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    text += (i == 0 ? ": \"" : ", \"") + inputs[i] + "\"";
  }
  return text;
}

}  // namespace

std::vector<vfw::CaptureDriverFactory> MakeDriverFactories(const std::vector<DeviceChoice>& devices,
                                                           std::uint32_t seed,
                                                           const EndOfSource& ended,
                                                           const SharedCaptureProblems& problems) {
  // Every videoSource a --device could name gets an entry, so that connecting to one without
  // a driver says how to give it one.
  std::vector<vfw::CaptureDriverFactory> factories(static_cast<std::size_t>(kMostVideoSources));
  factories[0] = Factory(DeviceChoice{}, seed, ended, problems);
  for (const DeviceChoice& d : devices) {
    factories[static_cast<std::size_t>(d.video_source) - 1] = Factory(d, seed, ended, problems);
  }
  for (std::size_t i = 0; i < factories.size(); ++i) {
    if (!factories[i]) factories[i] = NoDriver(static_cast<int>(i) + 1, problems);
  }
  return factories;
}

vfw::DialogResponder MakeDialogResponder(const DialogAnswers& answers,
                                         const SharedCaptureProblems& problems) {
  return [answers, problems](vfw::DialogRequest& request) {
    switch (request.kind) {
      case vfw::DialogKind::kVideoFormat: {
        if (!answers.format_width) return false;
        request.format.width = *answers.format_width;
        request.format.height = *answers.format_height;
        if (answers.format_bits) request.format.bitCount = *answers.format_bits;
        std::string answer = "format=" + std::to_string(request.format.width) + "x" +
                             std::to_string(request.format.height);
        if (answers.format_bits) answer += "x" + std::to_string(*answers.format_bits);
        problems->ExpectDialogFormat(std::move(answer));
        return true;
      }
      case vfw::DialogKind::kVideoSource: {
        if (!answers.source_input) return false;
        const auto input = static_cast<std::size_t>(*answers.source_input) - 1;
        if (input >= request.inputs.size()) {
          problems->Note("--dialog source=" + std::to_string(*answers.source_input) +
                         ": this capture source has " + InputsText(request.inputs) +
                         "; the source dialog was cancelled");
          return false;
        }
        request.input = input;
        return true;
      }
      case vfw::DialogKind::kVideoDisplay:
        return answers.display;
      case vfw::DialogKind::kVideoCompression:
        if (!answers.compression) return false;
        request.compression = ChosenCompression(*answers.compression, request.compression);
        return true;
    }
    return false;
  };
}

vfw::CaptureProblemListener MakeCaptureProblemListener(const SharedCaptureProblems& problems) {
  return [problems](const vfw::CaptureProblem& problem) {
    // A driver's problems reach the player through its WatchingDriver, in the movie's words.
    if (problem.kind == vfw::CaptureProblem::Kind::kRecording) {
      problems->NoteRecordingFailure(problem.reason);
    }
  };
}

int MovieTempo(const PlayerOptions& options) {
  if (options.fps_given) return options.fps;
  const DeviceChoice* first = nullptr;
  for (const DeviceChoice& d : options.devices) {
    if (!d.synthetic && (first == nullptr || d.video_source < first->video_source)) first = &d;
  }
  if (first == nullptr) return options.fps;
  const std::unique_ptr<vfw::CaptureDriver> driver = vfw::MakeMediaDriver(first->media_source);
  std::string error;
  if (!driver->Connect(&error)) return options.fps;
  const double rate = driver->FramesPerSecond();
  driver->Disconnect();
  if (!std::isfinite(rate) || rate <= 0) return options.fps;
  return static_cast<int>(std::lround(std::clamp(rate, 1.0, 1000.0)));
}

}  // namespace player
