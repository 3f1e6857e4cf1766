#include "host/imaging/dib_pixels.h"

#include <bit>
#include <utility>

namespace host {
namespace {

// A masked channel scaled to 0..255: the mask's highest value becomes 255.
struct Channel {
  std::uint32_t mask = 0;
  int shift = 0;
  std::uint32_t top = 0;

  explicit Channel(std::uint32_t m) : mask(m) {
    if (m == 0) return;
    shift = std::countr_zero(m);
    top = m >> shift;
  }
  std::uint8_t From(std::uint32_t value) const {
    if (top == 0) return 0;
    const std::uint64_t v = (value & mask) >> shift;
    return static_cast<std::uint8_t>((v * 255 + top / 2) / top);
  }
};

std::uint32_t Little16(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8;
}

std::uint32_t Little32(const std::uint8_t* p) { return Little16(p) | Little16(p + 2) << 16; }

bool BitCountAndCompressionAgree(const DibLayout& layout) {
  switch (layout.bitCount) {
    case 1:
    case 4:
    case 8:
    case 24:
      return layout.compression == kDibRgb;
    case 16:
    case 32:
      return layout.compression == kDibRgb || layout.compression == kDibBitfields;
    default:
      return false;
  }
}

void DecodeRow(const DibLayout& layout, const Channel (&channels)[3], const std::uint8_t* row,
               std::uint8_t* rgb) {
  const std::int64_t width = layout.width;
  switch (layout.bitCount) {
    case 1:
    case 4:
    case 8: {
      const int bits = layout.bitCount;
      const int perByte = 8 / bits;
      const unsigned valueMask = (1u << bits) - 1;
      for (std::int64_t x = 0; x < width; ++x) {
        const int shift = 8 - bits * static_cast<int>(x % perByte + 1);
        const std::size_t index = (row[x / perByte] >> shift) & valueMask;
        if (index < layout.palette.size()) {
          const auto& entry = layout.palette[index];
          rgb[0] = entry[0];
          rgb[1] = entry[1];
          rgb[2] = entry[2];
        } else {
          rgb[0] = rgb[1] = rgb[2] = 0;
        }
        rgb += 3;
      }
      break;
    }
    case 16:
      for (std::int64_t x = 0; x < width; ++x, rgb += 3) {
        const std::uint32_t value = Little16(row + 2 * x);
        for (int c = 0; c < 3; ++c) rgb[c] = channels[c].From(value);
      }
      break;
    case 24:
    case 32: {
      const int step = layout.bitCount / 8;
      for (std::int64_t x = 0; x < width; ++x, rgb += 3) {
        const std::uint8_t* pixel = row + step * x;
        if (layout.compression == kDibBitfields) {
          const std::uint32_t value = Little32(pixel);
          for (int c = 0; c < 3; ++c) rgb[c] = channels[c].From(value);
        } else {
          rgb[0] = pixel[2];
          rgb[1] = pixel[1];
          rgb[2] = pixel[0];
        }
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace

std::int64_t DibRowBytes(std::int64_t width, int bitCount) {
  if (width <= 0 || bitCount <= 0 || bitCount > 32) return 0;
  return (width * bitCount + 31) / 32 * 4;
}

Status DecodeDibPixels(const DibLayout& layout, std::span<const std::uint8_t> pixels, Image* out) {
  if (!BitCountAndCompressionAgree(layout)) {
    return HostError{"unsupported pixel format (" + std::to_string(layout.bitCount) +
                     " bits, compression " + std::to_string(layout.compression) + ")"};
  }
  const std::int64_t rows = layout.height < 0 ? -layout.height : layout.height;
  if (layout.width <= 0 || rows == 0) return HostError{"the picture has no pixels"};
  // Dividing instead of multiplying: a hostile header's sizes overflow any product.
  if (layout.width > kMaxImagePixels || rows > kMaxImagePixels / layout.width) {
    return HostError{"the picture is too large (" + std::to_string(layout.width) + " x " +
                     std::to_string(rows) + ")"};
  }
  const std::int64_t rowBytes = DibRowBytes(layout.width, layout.bitCount);
  if (static_cast<std::int64_t>(pixels.size()) / rowBytes < rows) {
    return HostError{"the pixel data is truncated"};
  }

  std::uint32_t masks[3] = {layout.masks[0], layout.masks[1], layout.masks[2]};
  if (layout.compression == kDibRgb && layout.bitCount == 16) {
    masks[0] = 0x7C00;
    masks[1] = 0x03E0;
    masks[2] = 0x001F;
  }
  const Channel channels[3] = {Channel(masks[0]), Channel(masks[1]), Channel(masks[2])};

  Image image;
  image.width = static_cast<int>(layout.width);
  image.height = static_cast<int>(rows);
  image.rgb.resize(static_cast<std::size_t>(layout.width * rows * 3));
  for (std::int64_t y = 0; y < rows; ++y) {
    const std::int64_t stored = layout.height > 0 ? rows - 1 - y : y;
    DecodeRow(layout, channels, pixels.data() + stored * rowBytes,
              image.rgb.data() + y * layout.width * 3);
  }
  *out = std::move(image);
  return Done{};
}

}  // namespace host
