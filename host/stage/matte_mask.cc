#include "host/stage/matte_mask.h"

#include <cstddef>

namespace stage {

std::vector<std::uint8_t> MatteMask(const SpriteBitmap& bitmap) {
  if (!BitmapIsUsable(bitmap)) return {};
  const int width = bitmap.width;
  const int height = bitmap.height;
  const auto at = [width](int x, int y) {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
           static_cast<std::size_t>(x);
  };
  std::vector<std::uint8_t> shows(static_cast<std::size_t>(width) * height, 1);
  // A stack of pixels found transparent whose neighbours are still to look at; a pixel goes on
  // it once, when it is marked, so the stack never holds more than the bitmap's pixels.
  std::vector<std::size_t> pending;
  const auto reach = [&](int x, int y) {
    const std::size_t index = at(x, y);
    if (shows[index] != 0 && PixelAt(bitmap, x, y) == kWhite) {
      shows[index] = 0;
      pending.push_back(index);
    }
  };
  for (int x = 0; x < width; ++x) {
    reach(x, 0);
    reach(x, height - 1);
  }
  for (int y = 0; y < height; ++y) {
    reach(0, y);
    reach(width - 1, y);
  }
  while (!pending.empty()) {
    const std::size_t index = pending.back();
    pending.pop_back();
    const int x = static_cast<int>(index % static_cast<std::size_t>(width));
    const int y = static_cast<int>(index / static_cast<std::size_t>(width));
    if (x > 0) reach(x - 1, y);
    if (x + 1 < width) reach(x + 1, y);
    if (y > 0) reach(x, y - 1);
    if (y + 1 < height) reach(x, y + 1);
  }
  return shows;
}

}  // namespace stage
