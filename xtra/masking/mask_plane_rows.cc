#include "masking/mask_plane_rows.h"

#include <cstddef>

#include "shell/kernel_variant.h"

namespace velantor {

namespace {

// SSE2, which every x86-64 processor has: no variant to pick, whatever VELANTOR_CPU says.
#if VELANTOR_X86

// dst row c = src column c, for a 16 x 16 block of bytes. Four rounds of interleaves, each
// doubling the run of bytes that already belong to one column. The loops are unrolled so the
// 16 vectors of each round stay in registers: left as loops, every round went through the
// stack.
void Transpose16x16(const std::uint8_t* src, std::size_t srcStride, std::uint8_t* dst,
                    std::size_t dstStride) {
  __m128i a[16];
#pragma GCC unroll 16
  for (int r = 0; r < 16; ++r) {
    a[r] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + r * srcStride));
  }
  __m128i b[16];
#pragma GCC unroll 16
  for (int i = 0; i < 8; ++i) {
    b[2 * i] = _mm_unpacklo_epi8(a[2 * i], a[2 * i + 1]);
    b[2 * i + 1] = _mm_unpackhi_epi8(a[2 * i], a[2 * i + 1]);
  }
  // c[4g + k]: rows 4g..4g+3 of columns 4k..4k+3.
  __m128i c[16];
#pragma GCC unroll 16
  for (int g = 0; g < 4; ++g) {
    const __m128i* q = b + 4 * g;
    c[4 * g + 0] = _mm_unpacklo_epi16(q[0], q[2]);
    c[4 * g + 1] = _mm_unpackhi_epi16(q[0], q[2]);
    c[4 * g + 2] = _mm_unpacklo_epi16(q[1], q[3]);
    c[4 * g + 3] = _mm_unpackhi_epi16(q[1], q[3]);
  }
  // d[8h + 2k + j]: rows 8h..8h+7 of columns 4k + 2j, 4k + 2j + 1.
  __m128i d[16];
#pragma GCC unroll 16
  for (int h = 0; h < 2; ++h) {
#pragma GCC unroll 16
    for (int k = 0; k < 4; ++k) {
      d[8 * h + 2 * k] = _mm_unpacklo_epi32(c[8 * h + k], c[8 * h + 4 + k]);
      d[8 * h + 2 * k + 1] = _mm_unpackhi_epi32(c[8 * h + k], c[8 * h + 4 + k]);
    }
  }
#pragma GCC unroll 16
  for (int p = 0; p < 8; ++p) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + (2 * p) * dstStride),
                     _mm_unpacklo_epi64(d[p], d[8 + p]));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + (2 * p + 1) * dstStride),
                     _mm_unpackhi_epi64(d[p], d[8 + p]));
  }
}

constexpr bool kHaveTranspose = true;

#else

void Transpose16x16(const std::uint8_t*, std::size_t, std::uint8_t*, std::size_t) {}
constexpr bool kHaveTranspose = false;

#endif

}  // namespace

// The rows of a block that the transposes cover: whole groups of 16.
int TransposedRows(int rows) { return kHaveTranspose ? rows / 16 * 16 : 0; }

void PlaneToRows(const std::uint8_t (*plane)[kMaxFrameHeight], int y0, int rows, int pixels,
                 PlaneRowBlock& block) {
  const int transposed = TransposedRows(rows);
  int x = 0;
  if (transposed > 0) {
    // Down each strip of 16 columns, so the strip's cache lines are used up before the next.
    for (; x + 16 <= pixels; x += 16) {
      for (int r = 0; r < transposed; r += 16) {
        Transpose16x16(&plane[x][y0 + r], kMaxFrameHeight, &block[r][x], kMaxFrameWidth);
      }
    }
  }
  // The columns after the last strip in the transposed rows, every column in the others.
  for (int r = 0; r < rows; ++r) {
    for (int c = r < transposed ? x : 0; c < pixels; ++c) block[r][c] = plane[c][y0 + r];
  }
}

void RowsToPlane(const PlaneRowBlock& block, int y0, int rows, int pixels,
                 std::uint8_t (*plane)[kMaxFrameHeight]) {
  const int transposed = TransposedRows(rows);
  int x = 0;
  if (transposed > 0) {
    for (; x + 16 <= pixels; x += 16) {
      for (int r = 0; r < transposed; r += 16) {
        Transpose16x16(&block[r][x], kMaxFrameWidth, &plane[x][y0 + r], kMaxFrameHeight);
      }
    }
  }
  for (int c = 0; c < pixels; ++c) {
    for (int r = c < x ? transposed : 0; r < rows; ++r) plane[c][y0 + r] = block[r][c];
  }
}

}  // namespace velantor
