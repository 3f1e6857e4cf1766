#include "host/stage/sprite_placement.h"

#include <algorithm>
#include <numeric>

namespace stage {

StageSpan VisiblePart(const StageRect& rect, int stageWidth, int stageHeight) {
  const std::int64_t left = std::max<std::int64_t>(rect.left, 0);
  const std::int64_t top = std::max<std::int64_t>(rect.top, 0);
  const std::int64_t right = std::min<std::int64_t>(rect.right, stageWidth);
  const std::int64_t bottom = std::min<std::int64_t>(rect.bottom, stageHeight);
  if (right <= left || bottom <= top) return {};
  return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
          static_cast<int>(bottom)};
}

void DrawingOrder(std::span<const SpriteChannel> sprites, std::vector<std::size_t>* order) {
  order->resize(sprites.size());
  std::iota(order->begin(), order->end(), std::size_t{0});
  std::stable_sort(order->begin(), order->end(), [&](std::size_t a, std::size_t b) {
    if (sprites[a].locZ != sprites[b].locZ) return sprites[a].locZ < sprites[b].locZ;
    return sprites[a].channel < sprites[b].channel;
  });
}

}  // namespace stage
