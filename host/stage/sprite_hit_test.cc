#include "host/stage/sprite_hit_test.h"

#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/stage/ink.h"
#include "host/stage/matte_mask.h"
#include "host/stage/sprite_placement.h"

namespace stage {
namespace {

bool Inside(const StageRect& rect, int x, int y) {
  return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

// Whether the sprite draws the stage pixel (x, y), which lies inside its rectangle.
bool DrawsAt(const SpriteChannel& sprite, int x, int y) {
  const Ink ink = DrawnInk(sprite.ink);
  if (ink != Ink::kMatte && ink != Ink::kBackgroundTransparent) return true;
  const SpriteBitmap& bitmap = sprite.bitmap;
  const int sx = SourceIndex(x, sprite.rect.left, RectWidth(sprite.rect), bitmap.width);
  const int sy = SourceIndex(y, sprite.rect.top, RectHeight(sprite.rect), bitmap.height);
  if (ink == Ink::kBackgroundTransparent) return PixelAt(bitmap, sx, sy) != sprite.backColor;
  const std::size_t at = static_cast<std::size_t>(sy) * static_cast<std::size_t>(bitmap.width) +
                         static_cast<std::size_t>(sx);
  const std::size_t pixels =
      static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.height);
  // The compositor works a matte out when the sprite brings none of the bitmap's size.
  if (sprite.matte.size() == pixels) return sprite.matte[at] != 0;
  return MatteMask(bitmap)[at] != 0;
}

}  // namespace

int SpriteAt(std::span<const SpriteChannel> sprites, int x, int y, int stageWidth,
             int stageHeight) {
  if (x < 0 || y < 0 || x >= stageWidth || y >= stageHeight) return 0;
  std::vector<std::size_t> order;
  DrawingOrder(sprites, &order);
  for (auto index = order.rbegin(); index != order.rend(); ++index) {
    const SpriteChannel& sprite = sprites[*index];
    if (!sprite.visible || !BitmapIsUsable(sprite.bitmap) || !Inside(sprite.rect, x, y)) continue;
    if (DrawsAt(sprite, x, y)) return sprite.channel;
  }
  return 0;
}

}  // namespace stage
