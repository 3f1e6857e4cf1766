// Where sprites land: the part of a rectangle that lies on the stage, which bitmap pixel a
// stage pixel shows, and the order sprites draw in. Shared by the compositor and its
// reference, so both clip and stretch alike; the tests check these rules on their own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "host/stage/sprite_channel.h"

namespace stage {

// Stage columns [left, right) and rows [top, bottom) of a rectangle that lie on a stage of
// the given size; empty when the rectangle is empty or off the stage. Worked out in 64 bits,
// so no rectangle overflows.
struct StageSpan {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool empty() const { return right <= left || bottom <= top; }
};
StageSpan VisiblePart(const StageRect& rect, int stageWidth, int stageHeight);

// The bitmap column (or row) that stage column `stageX` shows for a rectangle starting at
// `rectStart` and `rectSize` wide, over a bitmap `bitmapSize` wide: nearest neighbour,
// (stageX - rectStart) * bitmapSize / rectSize. stageX must lie inside the rectangle.
inline int SourceIndex(int stageX, std::int32_t rectStart, std::int64_t rectSize, int bitmapSize) {
  const std::int64_t offset = static_cast<std::int64_t>(stageX) - rectStart;
  return static_cast<int>(offset * bitmapSize / rectSize);
}

inline std::int64_t RectWidth(const StageRect& rect) {
  return static_cast<std::int64_t>(rect.right) - rect.left;
}
inline std::int64_t RectHeight(const StageRect& rect) {
  return static_cast<std::int64_t>(rect.bottom) - rect.top;
}

// The sprites' indices in drawing order: by locZ, then channel, ties as given.
void DrawingOrder(std::span<const SpriteChannel> sprites, std::vector<std::size_t>* order);

}  // namespace stage
