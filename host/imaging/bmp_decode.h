// Decoding the bytes of a Windows BMP file.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "host/host_result.h"
#include "host/imaging/image.h"

namespace host {

// True when the bytes start like a BMP file ("BM").
bool LooksLikeBmp(std::span<const std::uint8_t> bytes);

// Decodes an uncompressed BMP: a 12-byte core header or an info header of 40, 52, 56, 108 or
// 124 bytes; 1, 4 and 8 bits through the color table, 16, 24 and 32 bits direct, with masks
// at 16 and 32 bits (BI_BITFIELDS). Fills `out`, or answers what is wrong,
// leaving `out` as it was. A color table cut short by the pixel offset is used as far
// as it goes.
Status DecodeBmp(std::span<const std::uint8_t> bytes, Image* out);

}  // namespace host
