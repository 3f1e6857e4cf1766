#include "drivers/synthetic/synthetic_camera.h"

#include <algorithm>
#include <array>
#include <memory>

namespace vfwsys::synthetic {
namespace {

using Formats = vfw::SyntheticCameraOptions::Formats;

constexpr int kWidestFrame = 640;
constexpr int kTallestFrame = 480;
constexpr int kSizeStep = 16;

// In the order of Scene's values.
constexpr std::array<const char*, 3> kSceneNames{"ball and figure", "ball only",
                                                 "empty background"};

bool OffersBitCount(Formats formats, std::int32_t bit_count) {
  if (formats == Formats::kRgb16Only) return bit_count == 16;
  return bit_count == 24 || bit_count == 32;
}

int StepDown(int size) { return std::max(kSizeStep, size / kSizeStep * kSizeStep); }

}  // namespace

SyntheticCamera::SyntheticCamera(const vfw::SyntheticCameraOptions& options)
    : options_(options), format_{320, 240, options.formats == Formats::kRgb16Only ? 16 : 24, 0} {}

std::string SyntheticCamera::Describe() const { return "synthetic camera"; }

bool SyntheticCamera::Connect(std::string* /*error*/) {
  connected_ = true;
  next_frame_ = 0;
  return true;
}

void SyntheticCamera::Disconnect() { connected_ = false; }

bool SyntheticCamera::Negotiate(vfw::FrameFormat* format) {
  const bool fits = format->width >= 1 && format->width <= kWidestFrame && format->height >= 1 &&
                    format->height <= kTallestFrame;
  if (!fits || format->compression != 0 || !OffersBitCount(options_.formats, format->bitCount)) {
    return false;
  }
  if (options_.formats == Formats::kSizesInStepsOf16) {
    format->width = StepDown(format->width);
    format->height = StepDown(format->height);
  }
  format_ = *format;
  return true;
}

vfw::ReadResult SyntheticCamera::ReadFrame(std::uint8_t* frame, std::size_t bytes,
                                           std::string* error) {
  if (!connected_) {
    *error = "the synthetic camera is not connected";
    return vfw::ReadResult::kFailed;
  }
  if (bytes < static_cast<std::size_t>(format_.ImageBytes())) {
    *error = "the frame buffer is smaller than a frame";
    return vfw::ReadResult::kFailed;
  }
  painter_.Paint(options_.seed, scene_, next_frame_++, format_, frame);
  return vfw::ReadResult::kFrame;
}

std::vector<std::string> SyntheticCamera::Inputs() const {
  return {kSceneNames.begin(), kSceneNames.end()};
}

bool SyntheticCamera::ChooseInput(std::size_t index) {
  if (index >= kSceneNames.size()) return false;
  scene_ = static_cast<Scene>(index);
  return true;
}

}  // namespace vfwsys::synthetic

namespace vfw {

std::unique_ptr<CaptureDriver> MakeSyntheticCamera(const SyntheticCameraOptions& options) {
  return std::make_unique<vfwsys::synthetic::SyntheticCamera>(options);
}

}  // namespace vfw
