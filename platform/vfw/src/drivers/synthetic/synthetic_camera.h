// The synthetic camera driver (vfw::MakeSyntheticCamera). Private to the platform library.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "drivers/synthetic/scene_frame_painter.h"
#include "drivers/synthetic/scene_painter.h"
#include "vfw/capture_drivers.h"

namespace vfwsys::synthetic {

class SyntheticCamera final : public vfw::CaptureDriver {
 public:
  explicit SyntheticCamera(const vfw::SyntheticCameraOptions& options);

  std::string Describe() const override;
  bool Connect(std::string* error) override;
  void Disconnect() override;
  vfw::FrameFormat CurrentFormat() const override { return format_; }
  bool Negotiate(vfw::FrameFormat* format) override;
  double FramesPerSecond() const override { return 30; }
  vfw::ReadResult ReadFrame(std::uint8_t* frame, std::size_t bytes, std::string* error) override;
  std::vector<std::string> Inputs() const override;
  bool ChooseInput(std::size_t index) override;

 private:
  const vfw::SyntheticCameraOptions options_;
  vfw::FrameFormat format_;
  Scene scene_ = Scene::kBallAndFigure;
  bool connected_ = false;
  // Frames count from Connect, so that a reconnected camera shows the same run again.
  std::uint64_t next_frame_ = 0;
  // Keeps the background of the format last read; used by ReadFrame only.
  SceneFramePainter painter_;
};

}  // namespace vfwsys::synthetic
