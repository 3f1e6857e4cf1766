// Packing the colors of every step-th pixel of a row next to one another, 3 bytes a pixel, so
// that the coarse pattern pass compares contiguous bytes instead of skipping over unused ones.
#pragma once

#include <cstddef>
#include <cstdint>

namespace velantor {

// Bytes 0, 1 and 2 of `count` pixels `srcStep` bytes apart, written to dst[0 .. 3 * count).
// Reads end with the red byte of the last pixel.
void PackColors(const std::uint8_t* src, int srcStep, std::uint8_t* dst, int count);

}  // namespace velantor
