// `random(n)`: a small generator of its own, so that a seed gives the same numbers on every
// machine and standard library.
#pragma once

#include <cstdint>

namespace host::lingo {

class LingoRandom {
 public:
  explicit LingoRandom(std::uint64_t seed) : state_(seed) {}

  // 1 to n, for n >= 1.
  std::int32_t Next(std::int32_t n) {
    // splitmix64: every seed, zero included, gives a full-period sequence.
    state_ += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<std::int32_t>(z % static_cast<std::uint64_t>(n)) + 1;
  }

 private:
  std::uint64_t state_;
};

}  // namespace host::lingo
