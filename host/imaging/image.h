// A picture as the host's programs handle it: top-down rows of 8-bit red, green, blue, no
// padding. Pictures cross to the Xtra as packed DIBs (dib_image.h) and to disk as PNG or BMP
// (image_file.h).
#pragma once

#include <cstdint>
#include <vector>

namespace host {

struct Image {
  int width = 0;
  int height = 0;
  // width * height * 3 bytes: row 0 is the top line, each pixel red, green, blue.
  std::vector<std::uint8_t> rgb;
};

// Whether the picture has pixels and exactly width * height * 3 bytes of them.
inline bool IsWholeImage(const Image& image) {
  if (image.width <= 0 || image.height <= 0) return false;
  const std::uint64_t bytes =
      static_cast<std::uint64_t>(image.width) * static_cast<std::uint64_t>(image.height) * 3;
  return image.rgb.size() == bytes;
}

}  // namespace host
