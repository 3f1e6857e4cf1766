#include "host/stage/sprite_bitmap.h"

namespace stage {

SpriteBitmap BitmapOfImage(const host::Image& image) {
  if (!host::IsWholeImage(image)) return {};
  return {image.rgb.data(), image.width, image.height, static_cast<std::ptrdiff_t>(image.width) * 3,
          PixelLayout::kRgb24};
}

bool BitmapIsUsable(const SpriteBitmap& bitmap) {
  return bitmap.pixels != nullptr && bitmap.width > 0 && bitmap.height > 0 &&
         bitmap.stride >= static_cast<std::ptrdiff_t>(bitmap.width) * BytesPerPixel(bitmap.layout);
}

}  // namespace stage
