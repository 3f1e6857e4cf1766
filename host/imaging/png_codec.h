// PNG encoding and decoding in memory, through libpng.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "host/host_result.h"
#include "host/imaging/image.h"

namespace host {

// True when the bytes start with the PNG signature.
bool LooksLikePng(std::span<const std::uint8_t> bytes);

// An 8-bit RGB PNG of the picture, into `png`. Answers why not when it fails.
Status EncodePng(const Image& image, std::vector<std::uint8_t>* png);

// Decodes a PNG expanded to 8-bit RGB, alpha dropped. Fills `out`, or answers what went
// wrong, leaving `out` as it was.
Status DecodePng(std::span<const std::uint8_t> bytes, Image* out);

}  // namespace host
