// Pictures on disk: PNG written and read with libpng, BMP read. Paths are opened as given.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "host/host_result.h"
#include "host/imaging/image.h"

namespace host {

// Writes `image` as an 8-bit RGB PNG at `path`, replacing any file there. Answers why not, naming
// the path and what went wrong.
Status WritePng(const std::string& path, const Image& image);

// Reads a PNG (any bit depth and color type libpng can expand to 8-bit RGB; alpha dropped) or
// an uncompressed BMP (1, 4, 8, 24 or 32 bits) into `out`. Answers why not, naming the path and
// what went wrong; `out` is then left as it was. Only a regular file of at most
// kMaxPictureFileBytes is read (limited_file.h).
Status ReadImageFile(const std::string& path, Image* out);

// The decoding half of ReadImageFile, for callers that read the bytes themselves: a PNG or a
// BMP by its first bytes. Answers what is wrong (without a path), leaving `out` as it was.
Status DecodeImageBytes(std::span<const std::uint8_t> bytes, Image* out);

}  // namespace host
