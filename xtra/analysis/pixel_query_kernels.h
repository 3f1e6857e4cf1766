// Row kernels of the rect queries: a run of pixels of one stored row turned into the integers
// the result list gets, so that the host is called outside the pixel loop.
//
// Colors: red, green, blue per pixel (three integers). Grays: (red + green + blue) / 3 with
// the fraction dropped (one integer). `first` is the run's first pixel; the kernels read only
// the run's pixel bytes and write exactly `pixels` (grays) or 3 * `pixels` (colors) integers.
#pragma once

#include <cstdint>

namespace velantor {

using RowIntegersFn = void (*)(const std::uint8_t* first, std::int32_t pixels,
                               std::int32_t bytesPerPixel, std::int32_t* out);

// The rule as stated, pixel by pixel: the references the faster versions must match.
void RowColors_Reference(const std::uint8_t* first, std::int32_t pixels, std::int32_t bytesPerPixel,
                         std::int32_t* out);
void RowGrays_Reference(const std::uint8_t* first, std::int32_t pixels, std::int32_t bytesPerPixel,
                        std::int32_t* out);

// Fixed pixel sizes, portable code.
void RowColors_Portable(const std::uint8_t* first, std::int32_t pixels, std::int32_t bytesPerPixel,
                        std::int32_t* out);
void RowGrays_Portable(const std::uint8_t* first, std::int32_t pixels, std::int32_t bytesPerPixel,
                       std::int32_t* out);

// Eight pixels per step; runs of fewer than 8 pixels go to the portable code. Call only on a
// processor with AVX2.
void RowColors_Avx2(const std::uint8_t* first, std::int32_t pixels, std::int32_t bytesPerPixel,
                    std::int32_t* out);
void RowGrays_Avx2(const std::uint8_t* first, std::int32_t pixels, std::int32_t bytesPerPixel,
                   std::int32_t* out);

// The versions that run here, each picked once (shell/kernel_variant.h).
RowIntegersFn BestRowColors();
RowIntegersFn BestRowGrays();

}  // namespace velantor
