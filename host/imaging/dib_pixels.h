// Decoding the pixel rows of a device-independent bitmap, shared by BMP files and packed DIBs.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "host/host_result.h"
#include "host/imaging/image.h"

namespace host {

// The largest picture the host decodes, in pixels; a header naming more is refused before any
// pixel memory is taken, whatever the file's size.
inline constexpr std::int64_t kMaxImagePixels = std::int64_t{1} << 26;

inline constexpr std::uint32_t kDibRgb = 0;
inline constexpr std::uint32_t kDibBitfields = 3;

struct DibLayout {
  std::int64_t width = 0;
  // Positive: rows stored bottom-up; negative: top-down.
  std::int64_t height = 0;
  int bitCount = 24;
  // kDibRgb, or kDibBitfields at 16 and 32 bits with the red, green and blue masks below.
  std::uint32_t compression = kDibRgb;
  std::array<std::uint32_t, 3> masks{};
  // Red, green, blue per entry, for 1, 4 and 8 bits. An index beyond the table reads as black.
  std::vector<std::array<std::uint8_t, 3>> palette;
};

// Rows of (width * bitCount) bits padded to 4 bytes, or 0 when the width or bit count is not
// one a DIB can have.
std::int64_t DibRowBytes(std::int64_t width, int bitCount);

// Decodes the rows in `pixels` (extra bytes after them are ignored). Fills `out`, or answers
// what is wrong and leaves `out` as it was: a bit count other than 1,
// 4, 8, 16, 24, 32, a compression other than those above, a size that is zero, negative
// (width) or above kMaxImagePixels, or fewer bytes than the rows need.
Status DecodeDibPixels(const DibLayout& layout, std::span<const std::uint8_t> pixels, Image* out);

}  // namespace host
