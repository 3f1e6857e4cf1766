#include "masking/mask_plane_bit_rows.h"

#include "shell/avx512_pixels.h"
#include "shell/kernel_variant.h"

namespace velantor {

void BitRowsToPlane_Reference(const BitRowBlock& words, int y0, int rows, int pixels,
                              std::uint8_t (*plane)[kMaxFrameHeight]) {
  for (int x = 0; x < pixels; ++x) {
    for (int r = 0; r < rows; ++r) {
      plane[x][y0 + r] = static_cast<std::uint8_t>((words[x / 16][r] >> (x % 16)) & 1u);
    }
  }
}

#if VELANTOR_X86

VELANTOR_AVX512_FN void BitRowsToPlane_Avx512(const BitRowBlock& words, int y0, int rows,
                                              int pixels, std::uint8_t (*plane)[kMaxFrameHeight]) {
  const __mmask64 wantedRows = avx512_pixels::FirstBytes(rows);
  const __m512i one = _mm512_set1_epi8(1);
  for (int w = 0; w * 16 < pixels; ++w) {
    // Rows 0 ... 31 and 32 ... 63 of this word, one 16-bit lane per row.
    const __m512i low = _mm512_loadu_si512(&words[w][0]);
    const __m512i high = _mm512_loadu_si512(&words[w][32]);
    const int columns = pixels - 16 * w < 16 ? pixels - 16 * w : 16;
    for (int k = 0; k < columns; ++k) {
      const __m512i bit = _mm512_set1_epi16(static_cast<short>(1u << k));
      // Bit r of the mask: row r's pixel 16w + k.
      const __mmask64 column =
          _mm512_kunpackd(_mm512_test_epi16_mask(high, bit), _mm512_test_epi16_mask(low, bit));
      _mm512_mask_storeu_epi8(&plane[16 * w + k][y0], wantedRows,
                              _mm512_maskz_mov_epi8(column, one));
    }
  }
}

#else

void BitRowsToPlane_Avx512(const BitRowBlock& words, int y0, int rows, int pixels,
                           std::uint8_t (*plane)[kMaxFrameHeight]) {
  BitRowsToPlane_Reference(words, y0, rows, pixels, plane);
}

#endif

}  // namespace velantor
