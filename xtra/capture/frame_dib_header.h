// The header that makes a stored frame a packed DIB: the frame's rows already are a bottom-up,
// uncompressed DIB's pixels, so a header of its geometry in front of them is all it takes.
#pragma once

#include <cstdint>

#include "capture/frame_view.h"
#include "vfw/vfw_bitmap.h"

namespace velantor {

// A 40-byte header of `layout`'s width, height and pixel size, uncompressed; the image size is
// left 0, as uncompressed pictures allow. The layout's pixels are not read.
inline BITMAPINFOHEADER DibHeaderOf(const FrameView& layout) {
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = layout.width;
  header.biHeight = layout.height;
  header.biPlanes = 1;
  header.biBitCount = static_cast<WORD>(layout.bytes_per_pixel * 8);
  header.biCompression = BI_RGB;
  return header;
}

}  // namespace velantor
