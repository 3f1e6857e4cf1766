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
  // 1 for a pixel that shows, 2 for white not yet reached from the edge, 0 for outer white:
  // each pixel's colour is read once, and the fill then looks only at these bytes.
  constexpr std::uint8_t kWhiteUnreached = 2;
  std::vector<std::uint8_t> shows(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      shows[at(x, y)] = PixelAt(bitmap, x, y) == kWhite ? kWhiteUnreached : 1;
    }
  }
  // A stack of pixels found transparent whose neighbours are still to look at; a pixel goes on
  // it once, when it is marked, so the stack never holds more than the bitmap's pixels.
  struct Point {
    int x;
    int y;
  };
  std::vector<Point> pending;
  const auto reach = [&](int x, int y) {
    std::uint8_t& show = shows[at(x, y)];
    if (show == kWhiteUnreached) {
      show = 0;
      pending.push_back({x, y});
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
    const auto [x, y] = pending.back();
    pending.pop_back();
    if (x > 0) reach(x - 1, y);
    if (x + 1 < width) reach(x + 1, y);
    if (y > 0) reach(x, y - 1);
    if (y + 1 < height) reach(x, y + 1);
  }
  for (std::uint8_t& show : shows) show = show != 0 ? 1 : 0;
  return shows;
}

}  // namespace stage
