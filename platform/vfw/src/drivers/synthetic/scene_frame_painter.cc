#include "drivers/synthetic/scene_frame_painter.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace vfwsys::synthetic {
namespace {

// Paints spans of one color into bottom-up rows, given in top-down coordinates and clipped to
// the picture, so the moving things may stand partly or wholly outside it.
class SpanPainter {
 public:
  SpanPainter(const vfw::FrameFormat& format, std::uint8_t* out)
      : format_(format), out_(out), pixel_bytes_(format.bitCount / 8) {}

  // Pixels [left, right) of top-down row y.
  void Span(const Rgb& color, int y, int left, int right) const {
    if (y < 0 || y >= format_.height) return;
    left = std::max(left, 0);
    right = std::min(right, format_.width);
    if (left >= right) return;
    std::uint8_t packed[4] = {};
    StorePixel(color, format_.bitCount, packed);
    std::uint8_t* pixel = out_ +
                          static_cast<std::size_t>(format_.height - 1 - y) * format_.RowBytes() +
                          static_cast<std::size_t>(left) * pixel_bytes_;
    for (int x = left; x < right; ++x, pixel += pixel_bytes_) {
      std::memcpy(pixel, packed, static_cast<std::size_t>(pixel_bytes_));
    }
  }

  // The pixels with dx * dx + dy * dy <= radius * radius, as SceneLayout's discs hold them.
  void Disc(const Rgb& color, int center_x, int center_y, int radius) const {
    const std::int64_t reach = static_cast<std::int64_t>(radius) * radius;
    const int first = std::max(center_y - radius, 0);
    const int last = std::min(center_y + radius, format_.height - 1);
    for (int y = first; y <= last; ++y) {
      const std::int64_t dy = y - center_y;
      // The widest dx that still lies inside; dy * dy <= reach, so dx = 0 always does.
      std::int64_t dx = radius;
      while (dx * dx + dy * dy > reach) --dx;
      Span(color, y, static_cast<int>(center_x - dx), static_cast<int>(center_x + dx + 1));
    }
  }

  // Columns [left, right) of rows [top, bottom).
  void Box(const Rgb& color, int left, int top, int right, int bottom) const {
    for (int y = std::max(top, 0); y < std::min(bottom, format_.height); ++y) {
      Span(color, y, left, right);
    }
  }

 private:
  const vfw::FrameFormat format_;
  std::uint8_t* const out_;
  const int pixel_bytes_;
};

}  // namespace

void SceneFramePainter::Paint(std::uint32_t seed, Scene scene, std::uint64_t frame,
                              const vfw::FrameFormat& format, std::uint8_t* out) {
  if (!KeepBackground(seed, format)) {
    PaintSceneReference(seed, scene, frame, format, out);
    return;
  }
  std::memcpy(out, background_.data(), background_.size());
  if (scene == Scene::kEmptyBackground) return;
  const SceneLayout layout = LayoutScene(seed, frame, format.width, format.height);
  const SpanPainter painter(format, out);
  // The figure first, so that the ball covers it where they meet.
  if (scene == Scene::kBallAndFigure) {
    painter.Box(kFigureColor, layout.body_left, layout.body_top, layout.body_right,
                layout.body_bottom);
    painter.Disc(kFigureColor, layout.head_x, layout.head_y, layout.head_radius);
  }
  painter.Disc(kBallColor, layout.ball_x, layout.ball_y, layout.ball_radius);
}

bool SceneFramePainter::KeepBackground(std::uint32_t seed, const vfw::FrameFormat& format) {
  if (has_background_ && background_seed_ == seed && background_format_ == format) return true;
  has_background_ = false;
  if (!PaintsBitCount(format.bitCount) || format.ImageBytes() == 0) return false;
  try {
    background_.resize(static_cast<std::size_t>(format.ImageBytes()));
  } catch (const std::bad_alloc&) {
    background_ = {};
    return false;
  }
  PaintSceneReference(seed, Scene::kEmptyBackground, 0, format, background_.data());
  background_seed_ = seed;
  background_format_ = format;
  has_background_ = true;
  return true;
}

}  // namespace vfwsys::synthetic
