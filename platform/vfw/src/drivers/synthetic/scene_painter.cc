#include "drivers/synthetic/scene_painter.h"

#include <algorithm>
#include <cstring>

namespace vfwsys::synthetic {
namespace {

std::uint32_t Mix(std::uint32_t value) {
  value ^= value >> 16;
  value *= 0x7feb352dU;
  value ^= value >> 15;
  value *= 0x846ca68bU;
  value ^= value >> 16;
  return value;
}

std::uint32_t Hash(std::uint32_t seed, int x, int y) {
  const std::uint32_t column = Mix(static_cast<std::uint32_t>(x) * 0x9e3779b1U);
  return Mix(seed ^ Mix(column ^ (static_cast<std::uint32_t>(y) + 0x632be5abU)));
}

// Runs from `low` to `high` and back, one step per unit of `travel`.
int Bounce(std::uint64_t travel, int low, int high) {
  if (high <= low) return low;
  const auto span = static_cast<std::uint64_t>(high - low);
  const std::uint64_t place = travel % (2 * span);
  return low + static_cast<int>(place <= span ? place : 2 * span - place);
}

// A ball of `radius` bouncing across `size` pixels; centred when it cannot move at all.
int BounceWithin(std::uint64_t travel, int radius, int size) {
  if (size - 1 - radius < radius) return (size - 1) / 2;
  return Bounce(travel, radius, size - 1 - radius);
}

bool InDisc(int x, int y, int center_x, int center_y, int radius) {
  const std::int64_t dx = x - center_x;
  const std::int64_t dy = y - center_y;
  return dx * dx + dy * dy <= static_cast<std::int64_t>(radius) * radius;
}

std::uint8_t Channel(int value) { return static_cast<std::uint8_t>(std::clamp(value, 0, 255)); }

}  // namespace

void StorePixel(const Rgb& color, int bit_count, std::uint8_t* pixel) {
  switch (bit_count) {
    case 16: {
      const unsigned word =
          (color.red >> 3U) << 10U | (color.green >> 3U) << 5U | (color.blue >> 3U);
      pixel[0] = static_cast<std::uint8_t>(word & 0xffU);
      pixel[1] = static_cast<std::uint8_t>(word >> 8U);
      break;
    }
    case 32:
      pixel[3] = 255;
      [[fallthrough]];
    case 24:
      pixel[0] = color.blue;
      pixel[1] = color.green;
      pixel[2] = color.red;
      break;
    default:
      break;
  }
}

bool SceneLayout::InBall(int x, int y) const { return InDisc(x, y, ball_x, ball_y, ball_radius); }

bool SceneLayout::InFigure(int x, int y) const {
  const bool in_body = x >= body_left && x < body_right && y >= body_top && y < body_bottom;
  return in_body || InDisc(x, y, head_x, head_y, head_radius);
}

SceneLayout LayoutScene(std::uint32_t seed, std::uint64_t frame, int width, int height) {
  SceneLayout layout;
  // Each seed starts the ball and the figure somewhere else.
  const std::uint64_t phase_x = Hash(seed, -1, 0) % 997;
  const std::uint64_t phase_y = Hash(seed, -2, 0) % 991;
  const std::uint64_t phase_walk = Hash(seed, -3, 0) % 983;

  layout.ball_radius = std::max(1, height / 10);
  const int radius = layout.ball_radius;
  layout.ball_x = BounceWithin(phase_x + 4 * frame, radius, width);
  layout.ball_y = BounceWithin(phase_y + 3 * frame, radius, height);

  const int body_width = std::max(1, width / 10);
  const int body_height = std::max(1, height * 2 / 5);
  // From wholly off the left edge to wholly off the right one, then round again.
  const auto walk = static_cast<std::uint64_t>(width + 2 * body_width);
  layout.body_left = static_cast<int>((phase_walk + 2 * frame) % walk) - body_width;
  layout.body_right = layout.body_left + body_width;
  layout.body_bottom = height - height / 12;
  layout.body_top = layout.body_bottom - body_height;
  layout.head_radius = std::max(1, body_width * 2 / 5);
  layout.head_x = layout.body_left + body_width / 2;
  layout.head_y = layout.body_top - layout.head_radius;
  return layout;
}

Rgb BackgroundAt(std::uint32_t seed, int x, int y) {
  const int patch = static_cast<int>(Hash(seed, x >> 4, y >> 4) % 48);
  const int grain = static_cast<int>(Hash(seed ^ 0xa5a5a5a5U, x, y) % 17) - 8;
  const int weave = (x / 3 + y / 5) % 4 == 0 ? 14 : 0;
  return {Channel(96 + patch / 2 + grain + weave), Channel(112 + patch + grain),
          Channel(120 + patch * 3 / 4 + grain + weave / 2)};
}

Rgb SceneColorAt(std::uint32_t seed, Scene scene, const SceneLayout& layout, int x, int y) {
  if (scene != Scene::kEmptyBackground && layout.InBall(x, y)) return kBallColor;
  if (scene == Scene::kBallAndFigure && layout.InFigure(x, y)) return kFigureColor;
  return BackgroundAt(seed, x, y);
}

void PaintSceneReference(std::uint32_t seed, Scene scene, std::uint64_t frame,
                         const vfw::FrameFormat& format, std::uint8_t* out) {
  const std::int32_t row_bytes = format.RowBytes();
  std::memset(out, 0, static_cast<std::size_t>(format.ImageBytes()));
  if (!PaintsBitCount(format.bitCount) || format.ImageBytes() == 0) return;
  const int pixel_bytes = format.bitCount / 8;
  const SceneLayout layout = LayoutScene(seed, frame, format.width, format.height);
  for (int y = 0; y < format.height; ++y) {
    std::uint8_t* line = out + static_cast<std::size_t>(format.height - 1 - y) * row_bytes;
    for (int x = 0; x < format.width; ++x) {
      StorePixel(SceneColorAt(seed, scene, layout, x, y), format.bitCount, line + x * pixel_bytes);
    }
  }
}

}  // namespace vfwsys::synthetic
