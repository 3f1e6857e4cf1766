// Finding the pixel closest in color to a target: the smallest squared RGB distance
// (R - red)^2 + (G - green)^2 + (B - blue)^2 over the whole frame, stored row 0 first and each
// row left to right. Only a strictly smaller distance replaces the best one, which starts at
// 1,000,000 at stored row 0, column 0: the first of equally close pixels wins, and when no
// pixel comes closer than 1,000,000 the start position stands.
//
// Distances are exact for every 32-bit target (no wrap-around): a target far enough outside
// 0 ... 255 simply finds no pixel closer than the start distance.
#pragma once

#include <cstdint>

#include "analysis/pixel_query_frame.h"
#include "moa/moa_types.h"

namespace velantor {

inline constexpr std::int64_t kStartDistance = 1000000;

struct ColorTarget {
  MoaLong red;
  MoaLong green;
  MoaLong blue;
};

// Stored row and column of the winner (0, 0 when nothing came closer than the start).
struct ClosestPixel {
  std::int32_t row = 0;
  std::int32_t column = 0;
  friend bool operator==(const ClosestPixel&, const ClosestPixel&) = default;
};

// The rule as stated, in 64-bit arithmetic: the reference every faster version must match.
// An empty frame answers the start position.
ClosestPixel FindClosestPixel_Reference(const FrameView& frame, const ColorTarget& target);

// Row kernels. A row's best is packed into one key, distance << 10 | column, the distance cut
// at kStartDistance: the smallest key is the row's first closest pixel. Columns must be below
// 1024 and the target must pass TargetFitsRowKernels.
inline constexpr int kKeyColumnBits = 10;
inline constexpr std::int32_t kKeyMaxColumns = 1 << kKeyColumnBits;
inline constexpr std::uint32_t KeyDistance(std::uint32_t key) { return key >> kKeyColumnBits; }
inline constexpr std::uint32_t KeyColumn(std::uint32_t key) { return key & (kKeyMaxColumns - 1); }

using ClosestInRowFn = std::uint32_t (*)(const std::uint8_t* row, std::int32_t pixels,
                                         std::int32_t bytesPerPixel, const ColorTarget& target);

// Plain 32-bit code, any pixel count from 1.
std::uint32_t ClosestInRow_Portable(const std::uint8_t* row, std::int32_t pixels,
                                    std::int32_t bytesPerPixel, const ColorTarget& target);
// Eight pixels per step; rows of fewer than 8 pixels go to the portable code. Reads only the
// row's pixel bytes. Call only on a processor with AVX2.
std::uint32_t ClosestInRow_Avx2(const std::uint8_t* row, std::int32_t pixels,
                                std::int32_t bytesPerPixel, const ColorTarget& target);
// Sixteen pixels per step, any pixel count from 1 (the last step masked). Reads only the row's
// pixel bytes. Call only on a processor with AVX-512 (F, BW, VL, DQ).
std::uint32_t ClosestInRow_Avx512(const std::uint8_t* row, std::int32_t pixels,
                                  std::int32_t bytesPerPixel, const ColorTarget& target);
// As ClosestInRow_Avx512, with VBMI byte permutes and VNNI dot products for targets whose
// channels all lie in 0 ... 255; other targets go to ClosestInRow_Avx512. Call only where
// Avx512VbmiVnniRuns() (shell/kernel_variant.h).
std::uint32_t ClosestInRow_Avx512Vbmi(const std::uint8_t* row, std::int32_t pixels,
                                      std::int32_t bytesPerPixel, const ColorTarget& target);

// Whether some pixel could come closer than the start distance. Only such targets reach the
// row kernels: each channel then differs from the target by less than 1255, so the squares
// and their sums fit 16-bit differences and 32-bit sums.
bool TargetFitsRowKernels(const ColorTarget& target);

// The row kernel that runs here, picked once (shell/kernel_variant.h).
ClosestInRowFn BestClosestInRow();

// One fused pass with the given row kernel; answers exactly what the reference answers.
ClosestPixel FindClosestPixel(const FrameView& frame, const ColorTarget& target,
                              ClosestInRowFn closestInRow);
// With BestClosestInRow().
ClosestPixel FindClosestPixel(const FrameView& frame, const ColorTarget& target);

}  // namespace velantor
