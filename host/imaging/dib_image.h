// Converts between host pictures and packed DIBs, the "winDIB" media of bitmap cast members:
// a 40-byte BITMAPINFOHEADER followed by bottom-up rows padded to whole 4-byte words.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "host/imaging/image.h"

namespace host {

// A 24-bit packed DIB of the picture.
std::vector<std::uint8_t> PackedDibFromImage(const Image& image);

// The picture of a packed DIB of 8 (with its color table), 16, 24 or 32 bits; false, leaving
// `out` as it was, for bytes that are no such DIB or are too short for what the header says.
bool ImageFromPackedDib(std::span<const std::uint8_t> packedDib, Image* out);

}  // namespace host
