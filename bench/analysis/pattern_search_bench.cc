// Pattern search on 640 x 480 frames at 24 and 32 bits, cache-hot: the reference, the fast
// search with the portable and the AVX2 block sums and with the dispatched one, and a read
// pass over the two frames.
// Two sizes: a 40 x 40 block in a 120 x 120 look rect, and the same block in the whole frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "analysis/pattern_search.h"
#include "bench/support/kernel_versions.h"
#include "bench/support/read_pass.h"
#include "capture/frame_store.h"

namespace velantor {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

struct BenchFrames {
  explicit BenchFrames(int bpp)
      : bytesPP(bpp),
        linelength(LineLengthFor(kWidth, bpp)),
        remembered(static_cast<std::size_t>(linelength) * kHeight),
        current(remembered.size()) {
    // Smooth waves with a little noise, like a camera picture, and the same picture moved 7
    // columns right and 5 rows up: the search has a true answer to find.
    std::mt19937 random(1);
    for (int r = 0; r < kHeight; ++r) {
      for (int c = 0; c < kWidth; ++c) {
        for (int b = 0; b < bpp; ++b) {
          const double wave = std::sin(c / (9.0 + b) + b) * std::cos(r / 11.0 - b);
          remembered[static_cast<std::size_t>(r) * linelength + c * bpp + b] =
              static_cast<std::uint8_t>(120 + 100 * wave + random() % 8);
        }
      }
    }
    for (int r = 0; r < kHeight; ++r) {
      for (int c = 0; c < kWidth; ++c) {
        const int fromC = c >= 7 ? c - 7 : c;
        const int fromR = r >= 5 ? r - 5 : r;
        for (int b = 0; b < bpp; ++b) {
          current[static_cast<std::size_t>(r) * linelength + c * bpp + b] =
              remembered[static_cast<std::size_t>(fromR) * linelength + fromC * bpp + b];
        }
      }
    }
  }

  FrameView RememberedView() const {
    return {remembered.data(), kWidth, kHeight, linelength, bytesPP};
  }
  FrameView CurrentView() const { return {current.data(), kWidth, kHeight, linelength, bytesPP}; }

  int bytesPP;
  int linelength;
  std::vector<std::uint8_t> remembered;
  std::vector<std::uint8_t> current;
};

// range(0): bytes per pixel; range(1): 0 for the 120 x 120 look rect, 1 for the whole frame.
MoaRect LookRect(std::int64_t whole) {
  return whole != 0 ? MoaRect{0, 0, kHeight, kWidth} : MoaRect{260, 260, 380, 380};
}

template <typename Search>
void RunSearch(benchmark::State& state, Search search) {
  const BenchFrames frames(static_cast<int>(state.range(0)));
  const PatternBounds find = LimitToFrame(MoaRect{300, 300, 340, 340}, kWidth, kHeight);
  const PatternBounds look = LimitToFrame(LookRect(state.range(1)), kWidth, kHeight);
  for (auto _ : state) {
    PatternMatch match = search(frames.RememberedView(), frames.CurrentView(), find, look);
    benchmark::DoNotOptimize(match);
  }
  const PatternMatch match = search(frames.RememberedView(), frames.CurrentView(), find, look);
  state.counters["bestX"] = static_cast<double>(match.bestX);
  state.counters["bestY"] = static_cast<double>(match.bestY);
}

void BM_PatternReference(benchmark::State& state) { RunSearch(state, &SearchPattern_Reference); }

void BM_PatternPortable(benchmark::State& state) {
  RunSearch(state, [](const FrameView& remembered, const FrameView& current,
                      const PatternBounds& find, const PatternBounds& look) {
    return SearchPatternWithBlockSum(remembered, current, find, look, &BlockSum_Portable);
  });
}

void BM_PatternAvx2(benchmark::State& state) {
  if (!bench::CanRun(state, KernelVariant::kAvx2)) return;
  RunSearch(state, [](const FrameView& remembered, const FrameView& current,
                      const PatternBounds& find, const PatternBounds& look) {
    return SearchPatternWithBlockSum(remembered, current, find, look, &BlockSum_Avx2);
  });
}

void BM_PatternBest(benchmark::State& state) {
  bench::LabelDispatched(state);
  RunSearch(state, &SearchPattern);
}

void BM_ReadPassBothFrames(benchmark::State& state) {
  const BenchFrames frames(static_cast<int>(state.range(0)));
  std::vector<std::uint8_t> both(frames.remembered);
  both.insert(both.end(), frames.current.begin(), frames.current.end());
  bench::RunReadPass(state, both.data(), both.size());
}

void SearchArgs(benchmark::internal::Benchmark* b) {
  b->ArgNames({"bpp", "wholeFrame"});
  for (int whole : {0, 1}) {
    for (int bpp : {3, 4}) b->Args({bpp, whole});
  }
  b->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_PatternReference)->Apply(SearchArgs);
BENCHMARK(BM_PatternPortable)->Apply(SearchArgs);
BENCHMARK(BM_PatternAvx2)->Apply(SearchArgs);
BENCHMARK(BM_PatternBest)->Apply(SearchArgs);
BENCHMARK(BM_ReadPassBothFrames)->Arg(3)->Arg(4)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velantor
