// The data of a bitmap member, and where it comes from: PNG and BMP files, and the packed DIBs
// ("winDIB") the Xtra grabs into members.
//
// The readers in host/imaging give every picture as 8-bit red, green, blue, whatever the file
// held: palettes are expanded and alpha dropped. The member keeps the depth the source stated
// so that `the depth of member` answers as the author expects, but no palette: an 8-bit
// member shows the colours its palette gave them. Any thread; nothing is shared.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "host/host_result.h"
#include "host/imaging/image.h"

namespace cast {

struct BitmapMember {
  host::Image picture;  // top-down rows of red, green, blue
  // Bits per pixel as the source stated them: 1, 2, 4, 8, 16, 24 or 32 (48 and 64-bit PNGs,
  // read at 8 bits a channel, state 24 and 32).
  int depth = 24;
};

// The bits per pixel a PNG's header or a BMP's or packed DIB's info header states, folded as
// above; 0 when the bytes are too short or state none of these.
int StatedDepth(std::span<const std::uint8_t> bytes);

// Reads a PNG or BMP file. Answers why not, naming the path: the reasons of
// host::ReadImageFile (missing, special or oversized file, not a PNG or BMP, damaged data).
host::Result<BitmapMember> LoadBitmapFile(const std::string& path);

// The picture of a packed DIB of 8, 16, 24 or 32 bits, as the host's cast holds the Xtra's
// grabs. Answers why not for bytes that are no such DIB.
host::Result<BitmapMember> BitmapFromPackedDib(std::span<const std::uint8_t> packed_dib);

}  // namespace cast
