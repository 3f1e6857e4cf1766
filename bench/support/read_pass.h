// The yardstick every kernel benchmark reports beside itself: one read of the same bytes,
// summed so the compiler cannot drop the loads. A kernel that touches each byte once can at
// best match the fastest plain read the processor does, so the yardstick reads 32 bytes a
// load with AVX2 where the processor has it; the eight-bytes-a-load scalar read is kept as
// the fallback and for comparison. Both give the same sum: the bytes taken as little-endian
// 64-bit words (the tail byte by byte), added modulo 2^64.
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#define VELANTOR_BENCH_X86 1
#include <immintrin.h>
#else
#define VELANTOR_BENCH_X86 0
#endif

namespace bench {

inline std::uint64_t ScalarReadPass(const std::uint8_t* bytes, std::size_t count) {
  std::uint64_t sum = 0;
  std::size_t i = 0;
  for (; i + 8 <= count; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes + i, 8);
    sum += word;
  }
  for (; i < count; ++i) sum += bytes[i];
  return sum;
}

#if VELANTOR_BENCH_X86
// Four independent sums, so the loads are not held up by one chain of additions.
__attribute__((target("avx2"))) inline std::uint64_t Avx2ReadPass(const std::uint8_t* bytes,
                                                                  std::size_t count) {
  __m256i sums[4] = {_mm256_setzero_si256(), _mm256_setzero_si256(), _mm256_setzero_si256(),
                     _mm256_setzero_si256()};
  std::size_t i = 0;
  for (; i + 128 <= count; i += 128) {
    for (int k = 0; k < 4; ++k) {
      const __m256i words =
          _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + i + 32 * k));
      sums[k] = _mm256_add_epi64(sums[k], words);
    }
  }
  for (; i + 32 <= count; i += 32) {
    sums[0] =
        _mm256_add_epi64(sums[0], _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + i)));
  }
  const __m256i all =
      _mm256_add_epi64(_mm256_add_epi64(sums[0], sums[1]), _mm256_add_epi64(sums[2], sums[3]));
  alignas(32) std::uint64_t lanes[4];
  _mm256_store_si256(reinterpret_cast<__m256i*>(lanes), all);
  return lanes[0] + lanes[1] + lanes[2] + lanes[3] + ScalarReadPass(bytes + i, count - i);
}
#endif

// Whether ReadPass reads with AVX2 here: asked of the processor once.
inline bool ReadPassUsesAvx2() {
#if VELANTOR_BENCH_X86
  static const bool avx2 = __builtin_cpu_supports("avx2") != 0;
  return avx2;
#else
  return false;
#endif
}

// The fastest read this processor does.
inline std::uint64_t ReadPass(const std::uint8_t* bytes, std::size_t count) {
#if VELANTOR_BENCH_X86
  if (ReadPassUsesAvx2()) return Avx2ReadPass(bytes, count);
#endif
  return ScalarReadPass(bytes, count);
}

// The read ReadPass does, as benchmarks label it.
inline const char* ReadPassName() {
  return ReadPassUsesAvx2() ? "avx2 read" : "scalar read (no avx2 here)";
}

// Runs `pass` over `count` bytes once per iteration and reports bytes per second.
template <class Pass>
void RunPass(benchmark::State& state, Pass pass, const std::uint8_t* bytes, std::size_t count) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(pass(bytes, count));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(count));
}

// The yardstick: ReadPass, labelled with the read that ran.
inline void RunReadPass(benchmark::State& state, const std::uint8_t* bytes, std::size_t count) {
  state.SetLabel(ReadPassName());
  RunPass(state, &ReadPass, bytes, count);
}

// The scalar read alone, eight bytes a load, to compare the yardstick with.
inline void RunScalarReadPass(benchmark::State& state, const std::uint8_t* bytes,
                              std::size_t count) {
  state.SetLabel("scalar read");
  RunPass(state, &ScalarReadPass, bytes, count);
}

}  // namespace bench
