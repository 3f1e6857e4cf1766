// The closest-color search over a cache-hot 640 x 480 frame at 24 and 32 bits: the plain rule,
// the portable, AVX2 and AVX-512 row kernels through the fused frame pass, and the dispatched one,
// beside one read pass over the same bytes.
#include <benchmark/benchmark.h>

#include <cstddef>

#include "analysis/color_track_kernels.h"
#include "bench/analysis/pixel_query_bench_support.h"
#include "bench/support/kernel_versions.h"
#include "bench/support/read_pass.h"

namespace {

using velantor::ColorTarget;
using velantor::FrameView;

constexpr ColorTarget kTarget{200, 30, 90};

std::size_t FrameBytes(const FrameView& frame) {
  return static_cast<std::size_t>(frame.stride) * static_cast<std::size_t>(frame.height);
}

void BM_ReadPass(benchmark::State& state) {
  const FrameView frame = bench::StoreRandomFrame(static_cast<std::int32_t>(state.range(0)));
  bench::RunReadPass(state, frame.pixels, FrameBytes(frame));
}

template <class Search>
void RunSearch(benchmark::State& state, Search search) {
  const FrameView frame = bench::StoreRandomFrame(static_cast<std::int32_t>(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(search(frame));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(FrameBytes(frame)));
}

void BM_ClosestPixel_Reference(benchmark::State& state) {
  RunSearch(state,
            [](const FrameView& f) { return velantor::FindClosestPixel_Reference(f, kTarget); });
}

void BM_ClosestPixel_Portable(benchmark::State& state) {
  RunSearch(state, [](const FrameView& f) {
    return velantor::FindClosestPixel(f, kTarget, &velantor::ClosestInRow_Portable);
  });
}

void BM_ClosestPixel_Avx2(benchmark::State& state) {
  if (!bench::CanRun(state, velantor::KernelVariant::kAvx2)) return;
  RunSearch(state, [](const FrameView& f) {
    return velantor::FindClosestPixel(f, kTarget, &velantor::ClosestInRow_Avx2);
  });
}

void BM_ClosestPixel_Avx512(benchmark::State& state) {
  if (!bench::CanRun(state, velantor::KernelVariant::kAvx512)) return;
  RunSearch(state, [](const FrameView& f) {
    return velantor::FindClosestPixel(f, kTarget, &velantor::ClosestInRow_Avx512);
  });
}

void BM_ClosestPixel_Avx512Vbmi(benchmark::State& state) {
  if (!velantor::Avx512VbmiVnniRuns()) {
    state.SkipWithError("AVX-512 with VBMI and VNNI does not run here (processor or VELANTOR_CPU)");
    return;
  }
  RunSearch(state, [](const FrameView& f) {
    return velantor::FindClosestPixel(f, kTarget, &velantor::ClosestInRow_Avx512Vbmi);
  });
}

void BM_ClosestPixel_Best(benchmark::State& state) {
  bench::LabelDispatched(state);
  RunSearch(state, [](const FrameView& f) { return velantor::FindClosestPixel(f, kTarget); });
}

BENCHMARK(BM_ReadPass)->Arg(3)->Arg(4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClosestPixel_Reference)->Arg(3)->Arg(4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClosestPixel_Portable)->Arg(3)->Arg(4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClosestPixel_Avx2)->Arg(3)->Arg(4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClosestPixel_Avx512)->Arg(3)->Arg(4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClosestPixel_Avx512Vbmi)->Arg(3)->Arg(4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClosestPixel_Best)->Arg(3)->Arg(4)->Unit(benchmark::kMicrosecond);

}  // namespace
