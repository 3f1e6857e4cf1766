// The two fills of the masked output frame: the foreground layer, which covers the whole frame
// first, and the mask layer, which covers what the mask removed. Process-wide, shared by every
// instance, kept for the life of the loaded Xtra; nothing resets them. Host thread only.
#pragma once

#include <cstdint>

namespace velantor {

// Fill types; any other value means the layer is not written.
inline constexpr std::int32_t kFillLiveVideo = 0;
inline constexpr std::int32_t kFillColor = 1;
inline constexpr std::int32_t kFillBackground = 2;
inline constexpr std::int32_t kFillImage = 3;

// Removed areas are black and the foreground is the live video until the setters say else.
extern std::int32_t maskFill;
extern std::uint8_t maskR;
extern std::uint8_t maskG;
extern std::uint8_t maskB;
extern std::int32_t foregroundFill;
extern std::uint8_t foregroundR;
extern std::uint8_t foregroundG;
extern std::uint8_t foregroundB;

// A layer's image: a packed DIB whose pixels already have the frame layout of the moment the
// fill was set (header, then rows of that linelength at that bytesPP), with room for the
// largest frame, so a later, larger format never reads past it. Null when the layer has none.
extern std::uint8_t* maskDIB;
extern std::uint8_t* foregroundDIB;

// The pixels of such an image, or null.
const std::uint8_t* FillImagePixels(const std::uint8_t* dib);

}  // namespace velantor
