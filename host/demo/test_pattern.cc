#include "host/demo/test_pattern.h"

namespace host {

std::vector<std::uint8_t> TestPatternFrame(int width, int height, int bytesPerPixel, int n) {
  const int rowBytes = (width * bytesPerPixel + 3) / 4 * 4;
  std::vector<std::uint8_t> frame(static_cast<std::size_t>(rowBytes) * height, 0);
  const int radius = height / 8 + 1;
  const int ballX = radius + (n * 4) % (width - 2 * radius > 0 ? width - 2 * radius : 1);
  const int ballY = height / 3;  // counted from the top of the picture
  for (int r = 0; r < height; ++r) {
    const int y = height - 1 - r;  // stored row 0 is the picture's bottom line
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = frame.data() + r * rowBytes + x * bytesPerPixel;
      const int dx = x - ballX;
      const int dy = y - ballY;
      if (dx * dx + dy * dy <= radius * radius) {
        p[0] = 20;
        p[1] = 20;
        p[2] = 230;
      } else {
        p[0] = static_cast<std::uint8_t>(255 * x / width);
        p[1] = static_cast<std::uint8_t>(255 * y / height);
        p[2] = static_cast<std::uint8_t>(((x / 16 + y / 16) & 1) ? 90 : 60);
      }
      if (bytesPerPixel == 4) p[3] = 255;
    }
  }
  return frame;
}

}  // namespace host
