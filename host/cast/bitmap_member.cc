#include "host/cast/bitmap_member.h"

#include <iterator>
#include <vector>

#include "host/imaging/bmp_decode.h"
#include "host/imaging/dib_image.h"
#include "host/imaging/image_file.h"
#include "host/imaging/limited_file.h"
#include "host/imaging/png_codec.h"

namespace cast {
namespace {

std::uint32_t ReadLe16(std::span<const std::uint8_t> bytes, std::size_t at) {
  return bytes[at] | (std::uint32_t{bytes[at + 1]} << 8);
}

std::uint32_t ReadLe32(std::span<const std::uint8_t> bytes, std::size_t at) {
  return ReadLe16(bytes, at) | (ReadLe16(bytes, at + 2) << 16);
}

// Channels of 16 bits are read as 8, so a deep PNG states what the member holds.
int FoldDepth(int bits) {
  switch (bits) {
    case 1:
    case 2:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32:
      return bits;
    case 48:
      return 24;
    case 64:
      return 32;
    default:
      return 0;
  }
}

// PNG: the IHDR chunk comes first; its bit depth is byte 24 and its colour type byte 25.
int PngDepth(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 26) return 0;
  // Channels by colour type: grey, -, RGB, palette index, grey and alpha, -, RGBA.
  constexpr int kChannels[] = {1, 0, 3, 1, 2, 0, 4};
  const std::uint8_t color_type = bytes[25];
  if (color_type >= std::size(kChannels)) return 0;
  return FoldDepth(bytes[24] * kChannels[color_type]);
}

// An info header: its size, then the bit count 14 bytes on (10 in the old 12-byte header).
int InfoHeaderDepth(std::span<const std::uint8_t> bytes, std::size_t header_at) {
  if (bytes.size() < header_at + 4) return 0;
  const std::uint32_t header_size = ReadLe32(bytes, header_at);
  const std::size_t bit_count_at = header_at + (header_size == 12 ? 10 : 14);
  if (bytes.size() < bit_count_at + 2) return 0;
  return FoldDepth(static_cast<int>(ReadLe16(bytes, bit_count_at)));
}

}  // namespace

int StatedDepth(std::span<const std::uint8_t> bytes) {
  if (host::LooksLikePng(bytes)) return PngDepth(bytes);
  // A BMP file's 14-byte file header comes before the info header; a packed DIB starts with it.
  if (host::LooksLikeBmp(bytes)) return InfoHeaderDepth(bytes, 14);
  return InfoHeaderDepth(bytes, 0);
}

host::Result<BitmapMember> LoadBitmapFile(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  const host::Status read =
      host::ReadLimitedFile(path, host::kMaxPictureFileBytes, "a picture", &bytes);
  if (!read.ok()) return host::HostError{read.error()};
  BitmapMember bitmap;
  const host::Status decoded = host::DecodeImageBytes(bytes, &bitmap.picture);
  if (!decoded.ok()) return host::HostError{path + ": " + decoded.error()};
  bitmap.depth = StatedDepth(bytes);
  if (bitmap.depth == 0) bitmap.depth = 24;
  return bitmap;
}

host::Result<BitmapMember> BitmapFromPackedDib(std::span<const std::uint8_t> packed_dib) {
  BitmapMember bitmap;
  if (!host::ImageFromPackedDib(packed_dib, &bitmap.picture)) {
    return host::HostError{"not a packed DIB of 8, 16, 24 or 32 bits"};
  }
  bitmap.depth = InfoHeaderDepth(packed_dib, 0);
  if (bitmap.depth == 0) bitmap.depth = 24;
  return bitmap;
}

}  // namespace cast
