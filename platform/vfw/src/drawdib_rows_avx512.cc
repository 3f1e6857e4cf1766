// AVX-512 VBMI copies: the byte permutes across a whole 64-byte register turn blue, green, red
// into red, green, blue without the 128-bit lane splits and partial stores of the AVX2 code.
#include "drawdib_rows.h"

#if VELANTOR_DRAWDIB_X86

#include <immintrin.h>

#include <array>

#define VBMI_FN __attribute__((target("avx512f,avx512bw,avx512vl,avx512vbmi")))

namespace vfw_draw {
namespace {

// Destination byte j of a 3-byte row comes from source byte 3 * (j / 3) + 2 - j % 3: each
// pixel's first and third bytes trade places.
constexpr int SwappedSource(int j) { return 3 * (j / 3) + 2 - j % 3; }

// The two-register permute that makes destination bytes [first, first + 64) from the 128
// source bytes that start at `window`.
constexpr std::array<char, 64> WindowIndices(int first, int window) {
  std::array<char, 64> indices{};
  for (int i = 0; i < 64; ++i) indices[i] = static_cast<char>(SwappedSource(first + i) - window);
  return indices;
}

VBMI_FN inline __m512i LoadIndices(const std::array<char, 64>& indices) {
  return _mm512_loadu_si512(indices.data());
}

VBMI_FN inline __m512i Load(const std::uint8_t* p) { return _mm512_loadu_si512(p); }

// 64 pixels are 192 bytes, three registers. Each output register's bytes come from at most two
// bytes either side of its own, and never from outside the 192: the windows at 0, 32 and 64
// hold them all.
constexpr int kBgrStep = 64;
constexpr std::array<char, 64> kBgrFirst = WindowIndices(0, 0);
constexpr std::array<char, 64> kBgrSecond = WindowIndices(64, 32);
constexpr std::array<char, 64> kBgrThird = WindowIndices(128, 64);

// Destination byte j < 48 of a 16-pixel step of a 4-byte row: pixel j / 3's bytes in reverse,
// the fourth left out.
constexpr std::array<char, 64> BgraIndices() {
  std::array<char, 64> indices{};
  for (int j = 0; j < 48; ++j) indices[j] = static_cast<char>(4 * (j / 3) + 2 - j % 3);
  return indices;
}
constexpr int kBgraStep = 16;
constexpr std::array<char, 64> kBgra = BgraIndices();

}  // namespace

VBMI_FN void CopyBgrRowToRgb_Avx512Vbmi(const std::uint8_t* source, std::uint8_t* destination,
                                        std::size_t count) {
  const __m512i first = LoadIndices(kBgrFirst);
  const __m512i second = LoadIndices(kBgrSecond);
  const __m512i third = LoadIndices(kBgrThird);
  std::size_t k = 0;
  for (; k + kBgrStep <= count; k += kBgrStep) {
    const std::uint8_t* in = source + 3 * k;
    std::uint8_t* out = destination + 3 * k;
    const __m512i at0 = Load(in);
    const __m512i at32 = Load(in + 32);
    const __m512i at64 = Load(in + 64);
    const __m512i at96 = Load(in + 96);
    const __m512i at128 = Load(in + 128);
    _mm512_storeu_si512(out, _mm512_permutex2var_epi8(at0, first, at64));
    _mm512_storeu_si512(out + 64, _mm512_permutex2var_epi8(at32, second, at96));
    _mm512_storeu_si512(out + 128, _mm512_permutex2var_epi8(at64, third, at128));
  }
  CopyBgrRowToRgb_Avx2(source + 3 * k, destination + 3 * k, count - k);
}

VBMI_FN void CopyBgraRowToRgb_Avx512Vbmi(const std::uint8_t* source, std::uint8_t* destination,
                                         std::size_t count) {
  const __m512i toRgb = LoadIndices(kBgra);
  constexpr __mmask64 kFirst48 = (__mmask64{1} << 48) - 1;
  std::size_t k = 0;
  for (; k + kBgraStep <= count; k += kBgraStep) {
    // The zeroing form: GCC's plain form starts from a vector it leaves undefined on purpose,
    // which its -Wmaybe-uninitialized takes for a fault.
    _mm512_mask_storeu_epi8(destination + 3 * k, kFirst48,
                            _mm512_maskz_permutexvar_epi8(kFirst48, toRgb, Load(source + 4 * k)));
  }
  CopyBgraRowToRgb_Avx2(source + 4 * k, destination + 3 * k, count - k);
}

StretchRows Avx512VbmiStretchRows() {
  return {&GatherRowToRgb_Avx2, &CopyBgrRowToRgb_Avx512Vbmi, &CopyBgraRowToRgb_Avx512Vbmi};
}

}  // namespace vfw_draw

#endif
