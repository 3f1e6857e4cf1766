// Moves classified rows kept as bits into the mask plane, stored [column][stored row].
//
// A row kernel that leaves each pixel's class as one bit (a vector compare's mask, stored as
// it is) writes 16 pixels as one 16-bit word. Reading the words of 64 rows, one compare per
// column picks that column's bit from every row at once, and one masked byte move writes the
// column's 64 cells: the plane needs no byte transpose.
#pragma once

#include <cstdint>

#include "capture/frame_store.h"

namespace velantor {

inline constexpr int kBitBlockRows = 64;
inline constexpr int kBitRowWords = (kMaxFrameWidth + 15) / 16;

// Up to 64 rows of bits, word-major: words[w][r] holds pixels 16w ... 16w + 15 of row r, pixel
// 16w + k in bit k. Word-major keeps a word's 64 rows in two 64-byte lines.
using BitRowBlock = std::uint16_t[kBitRowWords][kBitBlockRows];

// plane[x][y0 + r] = bit x % 16 of words[x / 16][r], for r < rows and x < pixels; nothing else
// is written. rows 1 ... 64, pixels 1 ... kMaxFrameWidth, y0 + rows <= kMaxFrameHeight.
using BitRowsToPlaneFn = void (*)(const BitRowBlock& words, int y0, int rows, int pixels,
                                  std::uint8_t (*plane)[kMaxFrameHeight]);

// Cell by cell: the rule.
void BitRowsToPlane_Reference(const BitRowBlock& words, int y0, int rows, int pixels,
                              std::uint8_t (*plane)[kMaxFrameHeight]);
// A column of 64 cells per compare and masked store. Call only on a processor with AVX-512
// (F, BW).
void BitRowsToPlane_Avx512(const BitRowBlock& words, int y0, int rows, int pixels,
                           std::uint8_t (*plane)[kMaxFrameHeight]);

}  // namespace velantor
