// The compositor's rule, pixel by pixel, written to be read against ink.h rather than to be
// fast.
#include <cstddef>
#include <cstdint>

#include "host/stage/ink.h"
#include "host/stage/matte_mask.h"
#include "host/stage/sprite_placement.h"
#include "host/stage/stage_compositor.h"

namespace stage {
namespace {

// One channel of an ink's result, before the blend.
unsigned InkResult(Ink ink, unsigned s, unsigned d) {
  switch (ink) {
    case Ink::kAddPin:
      return s + d > 255 ? 255 : s + d;
    case Ink::kAdd:
      return (s + d) % 256;
    case Ink::kSubtractPin:
      return d > s ? d - s : 0;
    case Ink::kSubtract:
      return (d + 256 - s) % 256;
    case Ink::kLightest:
      return s > d ? s : d;
    case Ink::kDarkest:
      return s < d ? s : d;
    case Ink::kCopy:
    case Ink::kMatte:
    case Ink::kBlend:
    case Ink::kBackgroundTransparent:
      break;
  }
  return s;
}

std::uint8_t Blended(unsigned result, unsigned d, unsigned weight) {
  return static_cast<std::uint8_t>((result * weight + d * (256 - weight) + 128) / 256);
}

std::uint8_t* StagePixel(host::Image* stage, int x, int y) {
  return stage->rgb.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(stage->width) +
                              static_cast<std::size_t>(x)) *
                                 3;
}

void DrawSprite(const SpriteChannel& sprite, host::Image* stage) {
  const SpriteBitmap& bitmap = sprite.bitmap;
  if (!sprite.visible || !BitmapIsUsable(bitmap)) return;
  const StageSpan span = VisiblePart(sprite.rect, stage->width, stage->height);
  if (span.empty()) return;
  const Ink ink = DrawnInk(sprite.ink);
  const unsigned weight = BlendWeight(sprite.blend);
  const std::size_t bitmapPixels =
      static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.height);
  std::vector<std::uint8_t> matte;
  if (ink == Ink::kMatte) {
    matte = sprite.matte.size() == bitmapPixels
                ? std::vector<std::uint8_t>(sprite.matte.begin(), sprite.matte.end())
                : MatteMask(bitmap);
  }
  for (int y = span.top; y < span.bottom; ++y) {
    const int sy = SourceIndex(y, sprite.rect.top, RectHeight(sprite.rect), bitmap.height);
    for (int x = span.left; x < span.right; ++x) {
      const int sx = SourceIndex(x, sprite.rect.left, RectWidth(sprite.rect), bitmap.width);
      const StageColor s = PixelAt(bitmap, sx, sy);
      if (ink == Ink::kMatte &&
          matte[static_cast<std::size_t>(sy) * static_cast<std::size_t>(bitmap.width) +
                static_cast<std::size_t>(sx)] == 0) {
        continue;
      }
      if (ink == Ink::kBackgroundTransparent && s == sprite.backColor) continue;
      std::uint8_t* d = StagePixel(stage, x, y);
      const unsigned source[3] = {s.red, s.green, s.blue};
      for (int c = 0; c < 3; ++c) d[c] = Blended(InkResult(ink, source[c], d[c]), d[c], weight);
    }
  }
}

}  // namespace

bool ComposeStageReference(const StageSetup& setup, const VideoLayer& video,
                           std::span<const SpriteChannel> sprites, host::Image* out) {
  *out = host::Image{};
  if (!StageIsDrawable(setup)) return false;
  out->width = setup.width;
  out->height = setup.height;
  out->rgb.resize(static_cast<std::size_t>(setup.width) * static_cast<std::size_t>(setup.height) *
                  3);
  for (int y = 0; y < setup.height; ++y) {
    for (int x = 0; x < setup.width; ++x) {
      std::uint8_t* d = StagePixel(out, x, y);
      d[0] = setup.color.red;
      d[1] = setup.color.green;
      d[2] = setup.color.blue;
    }
  }
  const StageSpan videoPart = VideoPart(video, setup.width, setup.height);
  for (int y = videoPart.top; y < videoPart.bottom; ++y) {
    for (int x = videoPart.left; x < videoPart.right; ++x) {
      const std::uint8_t* v =
          video.pixels->rgb.data() +
          (static_cast<std::size_t>(y) * static_cast<std::size_t>(video.pixels->width) +
           static_cast<std::size_t>(x)) *
              3;
      std::uint8_t* d = StagePixel(out, x, y);
      for (int c = 0; c < 3; ++c) d[c] = v[c];
    }
  }
  std::vector<std::size_t> order;
  DrawingOrder(sprites, &order);
  for (const std::size_t index : order) DrawSprite(sprites[index], out);
  return true;
}

}  // namespace stage
