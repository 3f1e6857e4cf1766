// Composes the stage picture in Director's layers: the stage colour, then the video the Xtra
// drew on the stage, then the sprites, by locZ and, at the same locZ, by channel (ties keep
// the order given). Each sprite draws by its ink (ink.h), stretched to its rectangle and
// clipped at the stage's edges.
//
// ComposeStage works row by row through the ink row kernels; ComposeStageReference is the
// same rule pixel by pixel, which the tests and benchmarks hold it to byte for byte.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "host/imaging/image.h"
#include "host/stage/sprite_channel.h"
#include "host/stage/stage_color.h"
#include "host/stage/stage_kernels.h"
#include "host/stage/video_layer.h"

namespace stage {

// The largest stage side the compositor draws; Director's stage is far smaller.
inline constexpr int kMaxStageSide = 16384;

struct StageSetup {
  int width = 0;
  int height = 0;
  StageColor color = kWhite;
};

inline bool StageIsDrawable(const StageSetup& setup) {
  return setup.width >= 1 && setup.width <= kMaxStageSide && setup.height >= 1 &&
         setup.height <= kMaxStageSide;
}

// Keeps the buffers one frame's composition needs, so that frames after the first allocate
// nothing. One thread at a time.
class StageCompositor {
 public:
  explicit StageCompositor(StageKernels kernels = BestStageKernels()) : kernels_(kernels) {}

  // Writes the stage picture into `out` (width * height pixels, red, green, blue, top-down).
  // False, with `out` emptied, for a stage side outside 1..kMaxStageSide.
  bool Compose(const StageSetup& setup, const VideoLayer& video,
               std::span<const SpriteChannel> sprites, host::Image* out);

 private:
  void DrawSprite(const SpriteChannel& sprite, int stageWidth, int stageHeight);

  StageKernels kernels_;
  std::vector<std::uint8_t> canvas_;   // the stage, 4 bytes a pixel
  std::vector<std::uint8_t> run_;      // one gathered sprite run, 4 bytes a pixel
  std::vector<std::int32_t> columns_;  // bitmap column of each stage column of the run
  std::vector<std::uint8_t> matte_;    // a matte worked out for this call
  std::vector<std::size_t> order_;     // the sprites' indices in drawing order
};

// The same picture by the rule, pixel by pixel.
bool ComposeStageReference(const StageSetup& setup, const VideoLayer& video,
                           std::span<const SpriteChannel> sprites, host::Image* out);

}  // namespace stage
