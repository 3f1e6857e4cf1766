// Row kernels for storing a delivered frame mirrored left to right: pixel c of the stored row
// is pixel pixels - 1 - c of the delivered row. Only the pixels are written; the bytes after
// a row's last pixel are left alone. Source and destination never overlap.
#pragma once

#include <cstdint>

namespace velantor {

using MirrorRowFn = void (*)(const std::uint8_t* src, std::uint8_t* dst, int pixels,
                             int bytesPerPixel);

// The rule as stated, byte by byte: the reference every faster version must match.
void MirrorRow_Reference(const std::uint8_t* src, std::uint8_t* dst, int pixels, int bytesPerPixel);

// Fixed-size pixel moves: portable code.
void MirrorRow_Portable(const std::uint8_t* src, std::uint8_t* dst, int pixels, int bytesPerPixel);

// SSSE3 byte shuffles for 3- and 4-byte pixels, the portable code for the rest. Call only on
// a processor with SSSE3. Never reads or writes outside the row's pixels.
void MirrorRow_Ssse3(const std::uint8_t* src, std::uint8_t* dst, int pixels, int bytesPerPixel);

// The version that runs here, picked once (shell/kernel_variant.h). Any thread may call it.
MirrorRowFn BestMirrorRow();

}  // namespace velantor
