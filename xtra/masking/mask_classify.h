// Classification of a frame into the mask plane: a pixel is foreground (1) when the squared
// RGB distance between it and its reference color exceeds the squared tolerance, else
// background (0). The reference is either the same pixel of a reference frame or one key color.
//
// The distance is summed over the three channels in 64-bit unsigned arithmetic, so key
// components and tolerances anywhere in the 32-bit range keep the exact result. The fourth
// byte of a 32-bit pixel takes no part.
#pragma once

#include <cstdint>

#include "capture/frame_store.h"
#include "capture/frame_view.h"
#include "masking/mask_plane_bit_rows.h"

namespace velantor {

// What a pixel is compared with.
struct ClassifyReference {
  // The reference frame, in the frame's layout; null to compare with the key color instead.
  const std::uint8_t* frame = nullptr;
  std::int32_t keyR = 0;
  std::int32_t keyG = 0;
  std::int32_t keyB = 0;
};

// The squared tolerance: only |tolerance| matters.
std::uint64_t SquaredTolerance(std::int32_t tolerance);

// Whether every key component lies within 32767 of every byte value (255 - 32767 ... 32767):
// a channel difference then fits a signed 16-bit lane, two squared differences a signed 32-bit
// one and three an unsigned 32-bit one, which the vector versions need for a key color.
bool KeyFitsSixteenBitLanes(const ClassifyReference& ref);

// One row: out[x] = 1 when pixel x of `row` is farther than the tolerance from its reference
// (`refRow`, the same row of the reference frame, or the key color when refRow is null).
// Reads exactly the row's pixels; writes out[0..pixels).
using ClassifyRowFn = void (*)(const std::uint8_t* row, const std::uint8_t* refRow,
                               const ClassifyReference& ref, std::uint64_t squaredTolerance,
                               std::uint8_t* out, int pixels, int bytesPerPixel);

// The rule as stated, pixel by pixel: the reference every faster version must match.
void ClassifyRow_Reference(const std::uint8_t* row, const std::uint8_t* refRow,
                           const ClassifyReference& ref, std::uint64_t squaredTolerance,
                           std::uint8_t* out, int pixels, int bytesPerPixel);

// AVX2, 32 pixels a step, the reference for the tail and for key colors whose distances leave
// 16-bit lanes. Call only on a processor with AVX2.
void ClassifyRow_Avx2(const std::uint8_t* row, const std::uint8_t* refRow,
                      const ClassifyReference& ref, std::uint64_t squaredTolerance,
                      std::uint8_t* out, int pixels, int bytesPerPixel);

// AVX-512, 16 pixels a step with the last one masked, the reference for key colors whose
// distances leave 16-bit lanes. Call only on a processor with AVX-512 (F, BW, VL, DQ).
void ClassifyRow_Avx512(const std::uint8_t* row, const std::uint8_t* refRow,
                        const ClassifyReference& ref, std::uint64_t squaredTolerance,
                        std::uint8_t* out, int pixels, int bytesPerPixel);

// One row as bits: bit k of words[w * wordStride] is pixel 16w + k's class (the out[x] of a
// ClassifyRowFn). Writes the (pixels + 15) / 16 words of the row; bits past its last pixel are
// 0. Reads exactly the row's pixels.
using ClassifyBitsRowFn = void (*)(const std::uint8_t* row, const std::uint8_t* refRow,
                                   const ClassifyReference& ref, std::uint64_t squaredTolerance,
                                   std::uint16_t* words, int wordStride, int pixels,
                                   int bytesPerPixel);

// The rule, a pixel at a time.
void ClassifyRowBits_Reference(const std::uint8_t* row, const std::uint8_t* refRow,
                               const ClassifyReference& ref, std::uint64_t squaredTolerance,
                               std::uint16_t* words, int wordStride, int pixels, int bytesPerPixel);
// ClassifyRow_Avx512's steps, each storing its compare mask as the word; keys whose distances
// leave 16-bit lanes go to the reference. Call only on a processor with AVX-512 (F, BW, VL, DQ).
void ClassifyRowBits_Avx512(const std::uint8_t* row, const std::uint8_t* refRow,
                            const ClassifyReference& ref, std::uint64_t squaredTolerance,
                            std::uint16_t* words, int wordStride, int pixels, int bytesPerPixel);

// The row function that runs here, picked once (shell/kernel_variant.h).
ClassifyRowFn BestClassifyRow();

// The whole frame, straight into mask[x][y] cell by cell: the reference. A reference frame
// has the frame's layout.
void ClassifyFrame_Reference(const FrameView& frame, const ClassifyReference& ref,
                             std::int32_t tolerance, MaskCells mask);

// The whole frame with `rowFn`, 64 rows at a time (mask_plane_rows.h), turned into the
// plane's column order. Writes only the frame's cells.
void ClassifyFrame(const FrameView& frame, const ClassifyReference& ref, std::int32_t tolerance,
                   ClassifyRowFn rowFn, MaskCells mask);

// The whole frame with `rowFn` into 64 rows of bits at a time, moved into the plane with
// `toPlane` (mask_plane_bit_rows.h). Writes only the frame's cells.
void ClassifyFrameInBits(const FrameView& frame, const ClassifyReference& ref,
                         std::int32_t tolerance, ClassifyBitsRowFn rowFn, BitRowsToPlaneFn toPlane,
                         MaskCells mask);

// The whole frame the fastest way that runs here: in bits with ClassifyRowBits_Avx512 where
// AVX-512 runs (shell/kernel_variant.h), else with BestClassifyRow().
void ClassifyFrame(const FrameView& frame, const ClassifyReference& ref, std::int32_t tolerance,
                   MaskCells mask);

}  // namespace velantor
