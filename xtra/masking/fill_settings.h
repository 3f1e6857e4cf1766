// The two fills of the masked output frame: the foreground layer, which covers the whole frame
// first, and the mask layer, which covers what the mask removed. Kept in the frame store for
// the life of the loaded Xtra; nothing resets them.
#pragma once

#include <cstdint>

#include "shell/global_bytes.h"

namespace velantor {

// Fill types; any other value means the layer is not written.
inline constexpr std::int32_t kFillLiveVideo = 0;
inline constexpr std::int32_t kFillColor = 1;
inline constexpr std::int32_t kFillBackground = 2;
inline constexpr std::int32_t kFillImage = 3;

struct FillSetting {
  std::int32_t type = kFillColor;  // maskFill / foregroundFill
  std::uint8_t r = 0;              // maskR / foregroundR
  std::uint8_t g = 0;              // maskG / foregroundG
  std::uint8_t b = 0;              // maskB / foregroundB
  // maskDIB / foregroundDIB: the layer's image, a packed DIB whose pixels already have the
  // frame layout of the moment the fill was set (header, then rows of that stride at that
  // depth), with room for the largest frame, so a later, larger format never reads past it.
  // Null when the layer has none.
  std::uint8_t* image = nullptr;
  // The memory `image` points into, made by the first image fill and reused by every later
  // one. A fill that finds no memory for it has no image; the next image fill tries again.
  GlobalBytes image_memory;
};

// The pixels of such an image, or null.
const std::uint8_t* FillImagePixels(const std::uint8_t* dib);

}  // namespace velantor
