#include "masking/fill_settings.h"

#include "vfw/vfw_bitmap.h"

namespace velantor {

std::int32_t maskFill = kFillColor;
std::uint8_t maskR = 0;
std::uint8_t maskG = 0;
std::uint8_t maskB = 0;
std::int32_t foregroundFill = kFillLiveVideo;
std::uint8_t foregroundR = 0;
std::uint8_t foregroundG = 0;
std::uint8_t foregroundB = 0;
std::uint8_t* maskDIB = nullptr;
std::uint8_t* foregroundDIB = nullptr;

const std::uint8_t* FillImagePixels(const std::uint8_t* dib) {
  return dib != nullptr ? dib + sizeof(BITMAPINFOHEADER) : nullptr;
}

}  // namespace velantor
