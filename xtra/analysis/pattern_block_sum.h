// Block sums for pattern tracking: the summed squared differences of the blue, green and red
// bytes of sampled pixels of two blocks. A row's samples are `samples` pixels `period` bytes
// apart (3 for packed colors, else the pixel size times the column step), bytes 0, 1 and 2 of
// each; each block's rows lie its own stride apart. The sum is a 32-bit unsigned value that
// wraps, exactly as adding the differences one by one would.
//
// Only the sampled bytes are read: a row's reads end with the red byte of its last sample, so
// a block may end at the very end of its buffer.
#pragma once

#include <cstddef>
#include <cstdint>

namespace velantor {

using BlockSumFn = std::uint32_t (*)(const std::uint8_t* pattern, std::ptrdiff_t patternStride,
                                     const std::uint8_t* candidate, std::ptrdiff_t candidateStride,
                                     int rows, int samples, int period);

// The periods the tracker uses: 3- and 4-byte pixels, every pixel or every second one.
inline bool IsBlockSumPeriod(int period) {
  return period == 3 || period == 4 || period == 6 || period == 8;
}

// One sample at a time, as the rule reads. Any period of 3 or more.
std::uint32_t BlockSum_Reference(const std::uint8_t* pattern, std::ptrdiff_t patternStride,
                                 const std::uint8_t* candidate, std::ptrdiff_t candidateStride,
                                 int rows, int samples, int period);

// Portable code unrolled per period; the periods of IsBlockSumPeriod only.
std::uint32_t BlockSum_Portable(const std::uint8_t* pattern, std::ptrdiff_t patternStride,
                                const std::uint8_t* candidate, std::ptrdiff_t candidateStride,
                                int rows, int samples, int period);

// 32 bytes at a time with AVX2, masking out the bytes that are no sample; rows shorter than
// 32 bytes go to the portable code. Call only on a processor with AVX2.
std::uint32_t BlockSum_Avx2(const std::uint8_t* pattern, std::ptrdiff_t patternStride,
                            const std::uint8_t* candidate, std::ptrdiff_t candidateStride, int rows,
                            int samples, int period);

// The version that runs here, picked once (shell/kernel_variant.h).
BlockSumFn BestBlockSum();

}  // namespace velantor
