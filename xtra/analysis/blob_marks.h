// Row kernels that mark the pixels of one stored row for the blob trackers: one bit per pixel,
// pixel i in bit i % 8 of byte i / 8, 1 for a marked pixel. A call writes the bytes that hold
// the row's bits, and nothing else; the bits of a last partial byte beyond the row are 0.
//
// Variants: the portable code gives the exact marks for any test, in 32 bits where that is
// exact (see below) and in 64 bits otherwise. The AVX2 code compares
// 32-bit distances with error squared clamped to INT32_MAX, which gives the same marks as long
// as every distance stays below INT32_MAX: always for the change test (at most 3 * 255^2), and
// for the color test when the target's channels lie in 0..255. It takes whole groups of eight
// pixels and never reads outside them; MarkBlobRow_Avx2 adds the tail with the portable code,
// and hands any other test to the portable code whole.
#pragma once

#include <cstdint>

#include "analysis/blob_pixel_test.h"

namespace velantor {

// `remembered` is the remembered frame's row, read by the change test only.
using MarkBlobRowFn = void (*)(const std::uint8_t* row, const std::uint8_t* remembered, int pixels,
                               int bytesPerPixel, const BlobPixelTest& test, std::uint8_t* marks);

// Any test, 3 or 4 bytes per pixel.
void MarkBlobRow_Portable(const std::uint8_t* row, const std::uint8_t* remembered, int pixels,
                          int bytesPerPixel, const BlobPixelTest& test, std::uint8_t* marks);

// Any test, 3 or 4 bytes per pixel. Call only on a processor with AVX2.
void MarkBlobRow_Avx2(const std::uint8_t* row, const std::uint8_t* remembered, int pixels,
                      int bytesPerPixel, const BlobPixelTest& test, std::uint8_t* marks);

// The version that runs here, picked once (shell/kernel_variant.h).
MarkBlobRowFn BestMarkBlobRow();

// Whether the vector code gives the exact marks for this test.
bool BlobTestFitsVectors(const BlobPixelTest& test);

// Error squared as the vector code compares it.
std::int32_t ClampedErrorSquared(const BlobPixelTest& test);

// Groups of eight pixels only (`groups` of them), 3 or 4 bytes per pixel; one mark byte each.
// Only for tests that fit the vectors (BlobTestFitsVectors).
void MarkChangedGroups3_Avx2(const std::uint8_t* row, const std::uint8_t* remembered, int groups,
                             std::int32_t limit, std::uint8_t* marks);
void MarkChangedGroups4_Avx2(const std::uint8_t* row, const std::uint8_t* remembered, int groups,
                             std::int32_t limit, std::uint8_t* marks);
void MarkColorGroups3_Avx2(const std::uint8_t* row, const std::uint8_t bgr[3], int groups,
                           std::int32_t limit, std::uint8_t* marks);
void MarkColorGroups4_Avx2(const std::uint8_t* row, const std::uint8_t bgr[3], int groups,
                           std::int32_t limit, std::uint8_t* marks);

}  // namespace velantor
