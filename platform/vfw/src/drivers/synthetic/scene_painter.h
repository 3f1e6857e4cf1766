// The synthetic camera's picture: a textured static background, a red ball bouncing around and
// a dark figure walking across it. Every frame is a pure function of the seed, the frame
// number, the scene and the format, so a test can predict each pixel. Private to the platform
// library.
#pragma once

#include <cstdint>

#include "vfw/capture_drivers.h"

namespace vfwsys::synthetic {

enum class Scene { kBallAndFigure, kBallOnly, kEmptyBackground };

struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  bool operator==(const Rgb&) const = default;
};

// Far from anything the background holds: a blob finder keyed on red finds only the ball, and
// background removal finds the figure wherever it stands.
inline constexpr Rgb kBallColor{230, 20, 20};
inline constexpr Rgb kFigureColor{24, 22, 28};

// Where the moving things stand in one frame, in top-down pixel coordinates (row 0 at the
// top). The figure may stand partly or wholly outside the picture while it walks on and off.
struct SceneLayout {
  // Ball: a disc; the radius is a tenth of the height (at least 1). It moves 4 pixels across
  // and 3 down per frame, bouncing off the edges.
  int ball_x = 0;
  int ball_y = 0;
  int ball_radius = 1;
  // Figure: a body (right and bottom exclusive) with a round head on top. It walks 2 pixels
  // right per frame, steps off the right edge and comes back in from the left.
  int body_left = 0;
  int body_top = 0;
  int body_right = 0;
  int body_bottom = 0;
  int head_x = 0;
  int head_y = 0;
  int head_radius = 1;

  bool InBall(int x, int y) const;
  bool InFigure(int x, int y) const;
};

SceneLayout LayoutScene(std::uint32_t seed, std::uint64_t frame, int width, int height);

// The background, the same in every frame: coarse patches, a weave and per-pixel grain, all
// mid-tones with more green and blue than red.
Rgb BackgroundAt(std::uint32_t seed, int x, int y);

// What the scene shows at (x, y): the ball over the figure over the background.
Rgb SceneColorAt(std::uint32_t seed, Scene scene, const SceneLayout& layout, int x, int y);

// Stores one pixel of `color` at `pixel`, packed for `bit_count` as PaintSceneReference says;
// other bit counts store nothing.
void StorePixel(const Rgb& color, int bit_count, std::uint8_t* pixel);

// The painting rule, pixel by pixel: writes the frame into `out`, format.ImageBytes() bytes of
// bottom-up rows with zeroed padding: blue, green, red at 24 bits, then 255 at 32 bits; at 16
// bits little-endian 5-5-5 words, red in the high bits. Other bit counts give all zeros. The
// camera paints with SceneFramePainter (scene_frame_painter.h), which gives the same bytes faster.
void PaintSceneReference(std::uint32_t seed, Scene scene, std::uint64_t frame,
                         const vfw::FrameFormat& format, std::uint8_t* out);

// The bit counts the scene is painted in; frames of any other are all zeros.
inline bool PaintsBitCount(int bit_count) {
  return bit_count == 16 || bit_count == 24 || bit_count == 32;
}

}  // namespace vfwsys::synthetic
