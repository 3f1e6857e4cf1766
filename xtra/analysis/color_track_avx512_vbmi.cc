// AVX-512 closest color with VBMI byte permutes and VNNI dot products, for targets whose
// channels are 8-bit values.
//
// One byte permute per half puts each channel beside its target channel, (pixel, target)
// byte pairs; one unsigned-by-signed multiply-add with (32, -32) turns a pair into
// 32 * (pixel - target) as a 16-bit lane (at most 8160 either way); two dot products of those
// lanes with themselves add 1024 * (squared distance) onto the column, which is the row key
// distance << 10 | column in three instructions, with no cut: 8-bit targets stay below
// 3 * 255^2 < 1,000,000. The permute reads any byte of a 64-byte load, so 3- and 4-byte pixels
// cost the same, with none of the lane spreading the plain AVX-512 kernel does for 3 bytes.
#include <array>

#include "analysis/color_track_kernels.h"
#include "shell/avx512_pixels.h"
#include "shell/kernel_variant.h"

#if VELANTOR_X86

namespace velantor {

namespace {

#define VELANTOR_AVX512_VBMI_VNNI_FN \
  __attribute__((target("avx512f,avx512bw,avx512vl,avx512dq,avx512vbmi,avx512vnni")))

constexpr int kStep = avx512_pixels::kStep;
// Steps per loop turn: the four steps' keys are folded before the turn's column is added.
constexpr int kStepsPerTurn = 4;
constexpr int kTurn = kStep * kStepsPerTurn;

// Byte indices of the two permutes. Indices from 64 on read the second table, which holds the
// target's blue, green and red at 64, 65, 66 and a zero byte at 67. Pixel k of a step is the
// 32-bit lane k: (blue, target blue, green, target green) and (red, target red, 0, 0).
constexpr int kNoChannel = -1;

template <int kBytesPerPixel, int kFirst, int kSecond>
constexpr std::array<std::uint8_t, 64> PairIndices() {
  std::array<std::uint8_t, 64> indices{};
  for (int k = 0; k < kStep; ++k) {
    const int base = k * kBytesPerPixel;
    indices[4 * k + 0] = static_cast<std::uint8_t>(base + kFirst);
    indices[4 * k + 1] = static_cast<std::uint8_t>(64 + kFirst);
    indices[4 * k + 2] = static_cast<std::uint8_t>(kSecond == kNoChannel ? 67 : base + kSecond);
    indices[4 * k + 3] = static_cast<std::uint8_t>(kSecond == kNoChannel ? 67 : 64 + kSecond);
  }
  return indices;
}

template <int kBytesPerPixel, int kFirst, int kSecond>
VELANTOR_AVX512_VBMI_VNNI_FN inline __m512i LoadPairIndices() {
  alignas(64) static constexpr std::array<std::uint8_t, 64> kIndices =
      PairIndices<kBytesPerPixel, kFirst, kSecond>();
  return _mm512_load_si512(kIndices.data());
}

struct Constants {
  __m512i blueGreen;  // (blue, target blue, green, target green)
  __m512i redZero;    // (red, target red, 0, 0)
  __m512i targets;    // the second table
  __m512i scale;      // (32, -32) byte pairs
};

template <int kBytesPerPixel>
VELANTOR_AVX512_VBMI_VNNI_FN inline Constants MakeConstants(const ColorTarget& target) {
  return {LoadPairIndices<kBytesPerPixel, 0, 1>(), LoadPairIndices<kBytesPerPixel, 2, kNoChannel>(),
          _mm512_set1_epi32(static_cast<int>(static_cast<std::uint32_t>(target.blue) |
                                             static_cast<std::uint32_t>(target.green) << 8 |
                                             static_cast<std::uint32_t>(target.red) << 16)),
          _mm512_set1_epi16(static_cast<short>(0xE020))};  // bytes 32, -32
}

// The keys of one step's sixteen pixels, held in `bytes` from byte 0, added onto `columns`.
VELANTOR_AVX512_VBMI_VNNI_FN inline __m512i StepKeys(const Constants& c, __m512i bytes,
                                                     __m512i columns) {
  const __m512i bg =
      _mm512_maddubs_epi16(_mm512_permutex2var_epi8(bytes, c.blueGreen, c.targets), c.scale);
  const __m512i r0 =
      _mm512_maddubs_epi16(_mm512_permutex2var_epi8(bytes, c.redZero, c.targets), c.scale);
  return _mm512_dpwssd_epi32(_mm512_dpwssd_epi32(columns, bg, bg), r0, r0);
}

// The keys of step `step` of a whole turn starting at `first`.
template <int kBytesPerPixel>
VELANTOR_AVX512_VBMI_VNNI_FN inline __m512i TurnStepKeys(const Constants& c,
                                                         const std::uint8_t* first, int step,
                                                         __m512i columns) {
  return StepKeys(c, _mm512_loadu_si512(first + step * kStep * kBytesPerPixel), columns);
}

template <int kBytesPerPixel>
VELANTOR_AVX512_VBMI_VNNI_FN std::uint32_t ClosestInRowOf(const std::uint8_t* row,
                                                          std::int32_t pixels,
                                                          const ColorTarget& target) {
  const Constants c = MakeConstants<kBytesPerPixel>(target);
  const __m512i lanes = _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
  const __m512i turnColumns[kStepsPerTurn] = {
      lanes, _mm512_add_epi32(lanes, _mm512_set1_epi32(kStep)),
      _mm512_add_epi32(lanes, _mm512_set1_epi32(2 * kStep)),
      _mm512_add_epi32(lanes, _mm512_set1_epi32(3 * kStep))};

  __m512i best = _mm512_set1_epi32(0x7FFFFFFF);
  std::int32_t x = 0;
  // Whole turns while the last step's 64-byte load stays inside the row's pixel bytes.
  for (; (x + kTurn - kStep) * kBytesPerPixel + 64 <= pixels * kBytesPerPixel; x += kTurn) {
    const std::uint8_t* first = row + x * kBytesPerPixel;
    const __m512i turnBest = _mm512_min_epi32(
        _mm512_min_epi32(TurnStepKeys<kBytesPerPixel>(c, first, 0, turnColumns[0]),
                         TurnStepKeys<kBytesPerPixel>(c, first, 1, turnColumns[1])),
        _mm512_min_epi32(TurnStepKeys<kBytesPerPixel>(c, first, 2, turnColumns[2]),
                         TurnStepKeys<kBytesPerPixel>(c, first, 3, turnColumns[3])));
    // Columns within a turn are below 64, and x is a multiple of 64: adding x keeps each key's
    // column bits exact.
    best = _mm512_min_epi32(best, _mm512_add_epi32(turnBest, _mm512_set1_epi32(x)));
  }
  // The rest a step at a time, each load masked to the pixels left.
  for (; x < pixels; x += kStep) {
    const int count = pixels - x < kStep ? pixels - x : kStep;
    const int bytes = count * kBytesPerPixel;
    const __mmask64 wanted = avx512_pixels::FirstBytes(bytes);
    const __m512i loaded = _mm512_maskz_loadu_epi8(wanted, row + x * kBytesPerPixel);
    const __m512i keys = StepKeys(c, loaded, _mm512_add_epi32(lanes, _mm512_set1_epi32(x)));
    // Lanes past the row's last pixel keep the best so far.
    best = _mm512_mask_min_epi32(best, avx512_pixels::FirstLanes(count), best, keys);
  }
  return static_cast<std::uint32_t>(_mm512_reduce_min_epi32(best));
}

bool ChannelsAre8Bit(const ColorTarget& target) {
  return target.red >= 0 && target.red <= 255 && target.green >= 0 && target.green <= 255 &&
         target.blue >= 0 && target.blue <= 255;
}

}  // namespace

std::uint32_t ClosestInRow_Avx512Vbmi(const std::uint8_t* row, std::int32_t pixels,
                                      std::int32_t bytesPerPixel, const ColorTarget& target) {
  if (!ChannelsAre8Bit(target)) return ClosestInRow_Avx512(row, pixels, bytesPerPixel, target);
  if (bytesPerPixel == 4) return ClosestInRowOf<4>(row, pixels, target);
  if (bytesPerPixel == 3) return ClosestInRowOf<3>(row, pixels, target);
  return ClosestInRow_Portable(row, pixels, bytesPerPixel, target);
}

}  // namespace velantor

#else

namespace velantor {

std::uint32_t ClosestInRow_Avx512Vbmi(const std::uint8_t* row, std::int32_t pixels,
                                      std::int32_t bytesPerPixel, const ColorTarget& target) {
  return ClosestInRow_Portable(row, pixels, bytesPerPixel, target);
}

}  // namespace velantor

#endif
