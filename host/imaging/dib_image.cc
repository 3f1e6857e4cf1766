#include "host/imaging/dib_image.h"

#include <cstring>

#include "host/imaging/dib_pixels.h"
#include "vfw/vfw_bitmap.h"

namespace host {
namespace {

constexpr std::size_t kHeaderBytes = sizeof(BITMAPINFOHEADER);

}  // namespace

// A picture without pixels, or whose bytes do not match its size, gives no DIB: an empty
// vector.
std::vector<std::uint8_t> PackedDibFromImage(const Image& image) {
  if (!IsWholeImage(image)) return {};
  const std::size_t width = static_cast<std::size_t>(image.width);
  const std::size_t height = static_cast<std::size_t>(image.height);
  const std::size_t rowBytes = (width * 3 + 3) / 4 * 4;
  std::vector<std::uint8_t> dib(kHeaderBytes + rowBytes * height, 0);
  BITMAPINFOHEADER header{};
  header.biSize = kHeaderBytes;
  header.biWidth = image.width;
  header.biHeight = image.height;
  header.biPlanes = 1;
  header.biBitCount = 24;
  header.biCompression = BI_RGB;
  header.biSizeImage = static_cast<DWORD>(rowBytes * height);
  std::memcpy(dib.data(), &header, sizeof header);
  for (std::size_t y = 0; y < height; ++y) {
    // Bottom-up: the picture's top line is the last stored row.
    const std::uint8_t* from = image.rgb.data() + y * width * 3;
    std::uint8_t* to = dib.data() + kHeaderBytes + (height - 1 - y) * rowBytes;
    for (std::size_t x = 0; x < width; ++x, from += 3, to += 3) {
      to[0] = from[2];
      to[1] = from[1];
      to[2] = from[0];
    }
  }
  return dib;
}

// The color table of an 8-bit DIB has biClrUsed entries, or 256 when that is 0; at 16 and 32
// bits with BI_BITFIELDS three masks follow the header instead.
bool ImageFromPackedDib(std::span<const std::uint8_t> packedDib, Image* out) {
  if (out == nullptr || packedDib.size() < kHeaderBytes) return false;
  BITMAPINFOHEADER header;
  std::memcpy(&header, packedDib.data(), sizeof header);
  if (header.biSize != kHeaderBytes) return false;
  if (header.biBitCount != 8 && header.biBitCount != 16 && header.biBitCount != 24 &&
      header.biBitCount != 32) {
    return false;
  }
  DibLayout layout;
  layout.width = header.biWidth;
  layout.height = header.biHeight;
  layout.bitCount = header.biBitCount;
  layout.compression = header.biCompression;

  std::size_t offset = kHeaderBytes;
  if (header.biBitCount == 8) {
    const std::size_t entries = header.biClrUsed == 0 ? 256 : header.biClrUsed;
    if (entries > 256 || packedDib.size() - offset < entries * 4) return false;
    for (std::size_t i = 0; i < entries; ++i, offset += 4) {
      const std::uint8_t* entry = packedDib.data() + offset;
      layout.palette.push_back({entry[2], entry[1], entry[0]});
    }
  } else if (header.biCompression == kDibBitfields) {
    if (packedDib.size() - offset < 12) return false;
    for (std::size_t c = 0; c < 3; ++c, offset += 4) {
      std::memcpy(&layout.masks[c], packedDib.data() + offset, 4);
    }
  }
  return DecodeDibPixels(layout, packedDib.subspan(offset), out).ok();
}

}  // namespace host
