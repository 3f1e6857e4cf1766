// The synthetic camera's painter. The background is the same in every frame, so it is painted
// pixel by pixel once per seed and format and kept; each frame copies it and paints only the
// ball and the figure over it. The bytes are exactly PaintSceneReference's (scene_painter.h):
// the ball over the figure over the background, with the same zeroed row padding.
//
// One per camera, called from one thread at a time (the capture thread). Private to the
// platform library.
#pragma once

#include <cstdint>
#include <vector>

#include "drivers/synthetic/scene_painter.h"
#include "vfw/capture_drivers.h"

namespace vfwsys::synthetic {

class SceneFramePainter {
 public:
  // Writes the frame into `out`, format.ImageBytes() bytes, as PaintSceneReference does. When
  // the background cannot be kept (no memory for it, or a bit count the scene does not paint),
  // paints with PaintSceneReference instead: slower, the same bytes.
  void Paint(std::uint32_t seed, Scene scene, std::uint64_t frame, const vfw::FrameFormat& format,
             std::uint8_t* out);

 private:
  // Paints and keeps the background of `seed` in `format`, unless it is the one kept already;
  // false when it cannot be kept.
  bool KeepBackground(std::uint32_t seed, const vfw::FrameFormat& format);

  std::vector<std::uint8_t> background_;
  std::uint32_t background_seed_ = 0;
  vfw::FrameFormat background_format_{0, 0, 0, 0};
  bool has_background_ = false;
};

}  // namespace vfwsys::synthetic
