#include "host/services/packed_dib.h"

#include <cstring>

#include "vfw/vfw_bitmap.h"

namespace host {

bool IsPackedDib(std::span<const std::uint8_t> bytes) {
  BITMAPINFOHEADER header;
  if (bytes.size() < sizeof header) return false;
  std::memcpy(&header, bytes.data(), sizeof header);
  if (header.biSize != sizeof header || header.biWidth <= 0 || header.biHeight == 0) {
    return false;
  }
  switch (header.biBitCount) {
    case 8:
    case 16:
    case 24:
    case 32:
      break;
    default:
      return false;
  }
  // 64-bit arithmetic and a division instead of a product: a hostile header can name a width
  // and height whose pixel size overflows any integer type.
  const std::uint64_t row_bytes =
      (static_cast<std::uint64_t>(header.biWidth) * header.biBitCount + 31) / 32 * 4;
  const std::int64_t height = header.biHeight;
  const std::uint64_t rows = static_cast<std::uint64_t>(height < 0 ? -height : height);
  const std::uint64_t pixel_bytes = bytes.size() - sizeof header;
  return rows <= pixel_bytes / row_bytes;
}

}  // namespace host
