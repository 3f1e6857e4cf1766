// Brings a cast member's picture, a packed DIB, to the frame layout a fill image is composed
// from: rows of `stride` bytes at `bytes_per_pixel` bytes per pixel, blue, green, red.
//
// What the picture's header describes is all that is read: the 40-byte header, the color
// entries it counts (biClrUsed), the bit-field masks of a 16-bit BI_BITFIELDS picture, and
// its rows, each padded to 4 bytes. A picture smaller than the frame is padded with black, a
// larger one cropped; both keep the picture's top-left corner at the frame's top-left corner.
// 8-bit pictures are expanded through their color entries (gray levels when they have none),
// 16-bit ones from their 5-5-5 or bit-field channels, 24- and 32-bit ones by their bytes. A
// 32-bit frame's fourth byte and the alignment bytes after each row's last pixel are 0.
#pragma once

#include <cstddef>
#include <cstdint>

#include "capture/frame_view.h"

namespace velantor {

// Bytes a converted image takes: the header plus room for the largest frame.
std::size_t FillImageBytes();

// Writes the converted image of `dib` into `image` (FillImageBytes() bytes) in the geometry of
// `layout`, whose pixels are not read: a header that tells the layout (biWidth, biHeight,
// biBitCount of the frame), then the pixels. Answers false, writing nothing, for a layout other
// than 3 or 4 bytes per pixel and for pictures it cannot read: a header that is not 40 bytes, a
// width or height of 0 or beyond 32767, a depth other than 8, 16, 24 or 32 bits, an 8-bit picture
// that is compressed, a 16-bit one compressed other than BI_RGB or BI_BITFIELDS.
bool ConvertFillImage(const std::uint8_t* dib, const FrameView& layout, std::uint8_t* image);

}  // namespace velantor
