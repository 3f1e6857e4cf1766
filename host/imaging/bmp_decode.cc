#include "host/imaging/bmp_decode.h"

#include <algorithm>

#include "host/imaging/dib_pixels.h"

namespace host {
namespace {

constexpr std::size_t kFileHeaderBytes = 14;
constexpr std::size_t kCoreHeaderBytes = 12;
constexpr std::uint32_t kBmpRle8 = 1;
constexpr std::uint32_t kBmpRle4 = 2;

std::uint32_t U16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8;
}

std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
  return U16(b, at) | U16(b, at + 2) << 16;
}

std::int32_t S32(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::int32_t>(U32(b, at));
}

bool IsInfoHeaderSize(std::uint32_t size) {
  return size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}

}  // namespace

bool LooksLikeBmp(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M';
}

Status DecodeBmp(std::span<const std::uint8_t> bytes, Image* out) {
  if (!LooksLikeBmp(bytes)) return HostError{"not a BMP file"};
  if (bytes.size() < kFileHeaderBytes + 4)
    return HostError{"truncated BMP file (no bitmap header)"};
  const std::uint32_t pixelOffset = U32(bytes, 10);
  const std::uint32_t headerSize = U32(bytes, kFileHeaderBytes);
  const bool core = headerSize == kCoreHeaderBytes;
  if (!core && !IsInfoHeaderSize(headerSize)) {
    return HostError{"unsupported BMP header of " + std::to_string(headerSize) + " bytes"};
  }
  if (bytes.size() < kFileHeaderBytes + headerSize)
    return HostError{"truncated BMP file (bitmap header)"};

  DibLayout layout;
  const std::size_t h = kFileHeaderBytes;
  std::size_t tableStart = h + headerSize;
  std::size_t entryBytes = 4;
  if (core) {
    layout.width = U16(bytes, h + 4);
    layout.height = U16(bytes, h + 6);
    layout.bitCount = static_cast<int>(U16(bytes, h + 10));
    entryBytes = 3;
  } else {
    layout.width = S32(bytes, h + 4);
    layout.height = S32(bytes, h + 8);
    layout.bitCount = static_cast<int>(U16(bytes, h + 14));
    layout.compression = U32(bytes, h + 16);
    if (layout.compression == kBmpRle8 || layout.compression == kBmpRle4) {
      return HostError{"run-length encoded BMP files are not supported"};
    }
    if (layout.compression == kDibBitfields) {
      // The masks belong to the larger headers; after a 40-byte one they follow it.
      if (headerSize == 40) {
        if (bytes.size() < tableStart + 12) return HostError{"truncated BMP file (color masks)"};
        tableStart += 12;
      }
      for (std::size_t c = 0; c < 3; ++c) layout.masks[c] = U32(bytes, h + 40 + 4 * c);
    }
  }

  if (layout.bitCount >= 1 && layout.bitCount <= 8) {
    const std::uint32_t used = core ? 0 : U32(bytes, h + 32);
    const std::size_t declared =
        used == 0 || used > (1u << layout.bitCount) ? std::size_t{1} << layout.bitCount : used;
    const std::size_t tableEnd = pixelOffset >= tableStart ? pixelOffset : tableStart;
    const std::size_t room = (std::min(tableEnd, bytes.size()) - tableStart) / entryBytes;
    for (std::size_t i = 0; i < std::min(declared, room); ++i) {
      const std::uint8_t* entry = bytes.data() + tableStart + i * entryBytes;
      layout.palette.push_back({entry[2], entry[1], entry[0]});
    }
  }

  if (pixelOffset > bytes.size()) return HostError{"truncated BMP file (no pixel data)"};
  const Status decoded = DecodeDibPixels(layout, bytes.subspan(pixelOffset), out);
  if (!decoded.ok()) return HostError{"BMP file: " + decoded.error()};
  return Done{};
}

}  // namespace host
