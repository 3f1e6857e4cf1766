#include "analysis/pattern_block_sum.h"
#include "shell/kernel_variant.h"

#if VELANTOR_X86

#include <array>

namespace velantor {
namespace {

constexpr int kChunk = 32;

// Byte i is 0xFF when byte i of a row is a color byte of a sample (i % period < 3). Loading
// 32 bytes from offset o % period gives the mask of the chunk that starts at row byte o.
using SampleMask = std::array<std::uint8_t, kChunk + 8>;

constexpr SampleMask MakeSampleMask(int period) {
  SampleMask mask{};
  for (int i = 0; i < static_cast<int>(mask.size()); ++i) mask[i] = i % period < 3 ? 0xFF : 0;
  return mask;
}

constexpr SampleMask kSampleMask3 = MakeSampleMask(3);
constexpr SampleMask kSampleMask4 = MakeSampleMask(4);
constexpr SampleMask kSampleMask6 = MakeSampleMask(6);
constexpr SampleMask kSampleMask8 = MakeSampleMask(8);

const std::uint8_t* SampleMaskFor(int period) {
  switch (period) {
    case 3:
      return kSampleMask3.data();
    case 4:
      return kSampleMask4.data();
    case 6:
      return kSampleMask6.data();
    default:
      return kSampleMask8.data();
  }
}

// 32 zero bytes, then 32 0xFF bytes: 32 bytes loaded from offset n keep the last n.
constexpr std::array<std::uint8_t, 2 * kChunk> kKeepLast = [] {
  std::array<std::uint8_t, 2 * kChunk> keep{};
  for (int i = kChunk; i < 2 * kChunk; ++i) keep[i] = 0xFF;
  return keep;
}();

__attribute__((target("avx2"))) inline __m256i Load(const std::uint8_t* bytes) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes));
}

// The squared differences of the masked bytes of one chunk, as eight 32-bit partial sums.
__attribute__((target("avx2"))) inline __m256i ChunkSquares(const std::uint8_t* p,
                                                            const std::uint8_t* c, __m256i mask) {
  const __m256i a = Load(p);
  const __m256i b = Load(c);
  const __m256i diff =
      _mm256_and_si256(_mm256_or_si256(_mm256_subs_epu8(a, b), _mm256_subs_epu8(b, a)), mask);
  const __m256i zero = _mm256_setzero_si256();
  const __m256i lo = _mm256_unpacklo_epi8(diff, zero);
  const __m256i hi = _mm256_unpackhi_epi8(diff, zero);
  return _mm256_add_epi32(_mm256_madd_epi16(lo, lo), _mm256_madd_epi16(hi, hi));
}

__attribute__((target("avx2"))) std::uint32_t SumLanes(__m256i lanes) {
  alignas(32) std::uint32_t parts[8];
  _mm256_store_si256(reinterpret_cast<__m256i*>(parts), lanes);
  std::uint32_t sum = 0;
  for (std::uint32_t part : parts) sum += part;
  return sum;
}

}  // namespace

__attribute__((target("avx2"))) std::uint32_t BlockSum_Avx2(const std::uint8_t* pattern,
                                                            std::ptrdiff_t patternStride,
                                                            const std::uint8_t* candidate,
                                                            std::ptrdiff_t candidateStride,
                                                            int rows, int samples, int period) {
  const int rowBytes = (samples - 1) * period + 3;
  if (samples <= 0 || rowBytes < kChunk || !IsBlockSumPeriod(period)) {
    return BlockSum_Portable(pattern, patternStride, candidate, candidateStride, rows, samples,
                             period);
  }
  // Chunks start at row bytes 0, 32, 64, 96, ...; every period divides 96, so three masks
  // repeat along the row. A row's last, partial chunk is read as the 32 bytes that end the
  // row, keeping only the bytes no full chunk has counted.
  const std::uint8_t* table = SampleMaskFor(period);
  const __m256i mask0 = Load(table);
  const __m256i mask1 = Load(table + kChunk % period);
  const __m256i mask2 = Load(table + 2 * kChunk % period);
  const int fullChunks = rowBytes / kChunk;
  const int tailBytes = rowBytes % kChunk;
  const int tailStart = rowBytes - kChunk;
  const __m256i tailMask =
      _mm256_and_si256(Load(table + tailStart % period), Load(kKeepLast.data() + tailBytes));

  __m256i acc = _mm256_setzero_si256();
  for (int k = 0; k < rows; ++k) {
    const std::uint8_t* p = pattern + k * patternStride;
    const std::uint8_t* c = candidate + k * candidateStride;
    int chunk = 0;
    for (; chunk + 3 <= fullChunks; chunk += 3, p += 3 * kChunk, c += 3 * kChunk) {
      const __m256i first = ChunkSquares(p, c, mask0);
      const __m256i second = ChunkSquares(p + kChunk, c + kChunk, mask1);
      const __m256i third = ChunkSquares(p + 2 * kChunk, c + 2 * kChunk, mask2);
      acc = _mm256_add_epi32(acc, _mm256_add_epi32(_mm256_add_epi32(first, second), third));
    }
    if (chunk < fullChunks) acc = _mm256_add_epi32(acc, ChunkSquares(p, c, mask0));
    if (chunk + 1 < fullChunks) {
      acc = _mm256_add_epi32(acc, ChunkSquares(p + kChunk, c + kChunk, mask1));
    }
    if (tailBytes != 0) {
      const std::uint8_t* rowP = pattern + k * patternStride;
      const std::uint8_t* rowC = candidate + k * candidateStride;
      acc = _mm256_add_epi32(acc, ChunkSquares(rowP + tailStart, rowC + tailStart, tailMask));
    }
  }
  return SumLanes(acc);
}

}  // namespace velantor

#else

namespace velantor {

std::uint32_t BlockSum_Avx2(const std::uint8_t* pattern, std::ptrdiff_t patternStride,
                            const std::uint8_t* candidate, std::ptrdiff_t candidateStride, int rows,
                            int samples, int period) {
  return BlockSum_Portable(pattern, patternStride, candidate, candidateStride, rows, samples,
                           period);
}

}  // namespace velantor

#endif
