// Pictures on disk: PNG written and read with libpng, BMP read. Paths are opened as given.
#pragma once

#include <string>

#include "host/imaging/image.h"

namespace host {

// Writes `image` as an 8-bit RGB PNG at `path`, replacing any file there. Answers an empty
// string on success, else a message naming the path and what went wrong.
std::string WritePng(const std::string& path, const Image& image);

// Reads a PNG (any bit depth and color type libpng can expand to 8-bit RGB; alpha dropped) or
// an uncompressed BMP (1, 4, 8, 24 or 32 bits) into `out`. Answers an empty string on success,
// else a message naming the path and what went wrong; `out` is then left as it was. Only a
// regular file of at most kMaxPictureFileBytes is read (limited_file.h).
std::string ReadImageFile(const std::string& path, Image* out);

}  // namespace host
