// The "winDIB" media format: a packed device-independent bitmap, that is a 40-byte
// BITMAPINFOHEADER directly followed by the pixel rows (an 8-bit picture may put its color
// table in between).
#pragma once

#include <cstdint>
#include <span>

namespace host {

// True when bytes start with a header of size 40, a positive width, a nonzero height and 8,
// 16, 24 or 32 bits per pixel, and are long enough for the header and every row, each row
// padded to a multiple of 4 bytes. A color table is optional, so it is not demanded.
bool IsPackedDib(std::span<const std::uint8_t> bytes);

}  // namespace host
