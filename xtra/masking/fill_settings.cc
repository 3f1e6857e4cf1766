#include "masking/fill_settings.h"

#include "vfw/vfw_bitmap.h"

namespace velantor {

const std::uint8_t* FillImagePixels(const std::uint8_t* dib) {
  return dib != nullptr ? dib + sizeof(BITMAPINFOHEADER) : nullptr;
}

}  // namespace velantor
