// The yardstick every kernel benchmark reports beside itself: one read of the same bytes,
// eight at a time, summed so the compiler cannot drop the loads.
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace bench {

inline std::uint64_t ReadPass(const std::uint8_t* bytes, std::size_t count) {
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

// Runs ReadPass over `count` bytes once per iteration and reports bytes per second.
inline void RunReadPass(benchmark::State& state, const std::uint8_t* bytes, std::size_t count) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(ReadPass(bytes, count));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(count));
}

}  // namespace bench
