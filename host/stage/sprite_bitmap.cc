#include "host/stage/sprite_bitmap.h"

namespace stage {

SpriteBitmap BitmapOfImage(const host::Image& image) {
  if (image.width <= 0 || image.height <= 0 ||
      image.rgb.size() !=
          static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3) {
    return {};
  }
  return {image.rgb.data(), image.width, image.height, static_cast<std::ptrdiff_t>(image.width) * 3,
          PixelLayout::kRgb24};
}

bool BitmapIsUsable(const SpriteBitmap& bitmap) {
  return bitmap.pixels != nullptr && bitmap.width > 0 && bitmap.height > 0 &&
         bitmap.stride >= static_cast<std::ptrdiff_t>(bitmap.width) * BytesPerPixel(bitmap.layout);
}

}  // namespace stage
