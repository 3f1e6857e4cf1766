// The rect queries' row kernels over a cache-hot 640 x 480 frame at 24 and 32 bits: the plain
// rule, the portable and the AVX2 versions and the dispatched ones, beside one read pass over
// the same bytes.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

#include "analysis/pixel_query_kernels.h"
#include "bench/analysis/pixel_query_bench_support.h"
#include "bench/support/kernel_versions.h"
#include "bench/support/read_pass.h"

namespace {

using velantor::FrameView;

constexpr velantor::KernelVariant kAvx2 = velantor::KernelVariant::kAvx2;

void BM_ReadPass(benchmark::State& state) {
  const FrameView frame = bench::StoreRandomFrame(static_cast<std::int32_t>(state.range(0)));
  bench::RunReadPass(state, frame.pixels, static_cast<std::size_t>(frame.stride) * frame.height);
}

void RunRows(benchmark::State& state, velantor::RowIntegersFn kernel, int integersPerPixel,
             velantor::KernelVariant needs = velantor::KernelVariant::kPortable) {
  if (!bench::CanRun(state, needs)) return;
  const FrameView frame = bench::StoreRandomFrame(static_cast<std::int32_t>(state.range(0)));
  std::vector<std::int32_t> out(static_cast<std::size_t>(frame.width) * integersPerPixel);
  for (auto _ : state) {
    for (std::int32_t r = 0; r < frame.height; ++r) {
      kernel(frame.StoredRow(r), frame.width, frame.bytes_per_pixel, out.data());
      benchmark::DoNotOptimize(out.data());
    }
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * frame.stride *
                          frame.height);
}

// The version the dispatcher picked, named in the label.
void RunDispatched(benchmark::State& state, velantor::RowIntegersFn kernel, int integersPerPixel) {
  bench::LabelDispatched(state);
  RunRows(state, kernel, integersPerPixel);
}

void BM_RowColors_Reference(benchmark::State& s) { RunRows(s, &velantor::RowColors_Reference, 3); }
void BM_RowColors_Portable(benchmark::State& s) { RunRows(s, &velantor::RowColors_Portable, 3); }
void BM_RowColors_Avx2(benchmark::State& s) { RunRows(s, &velantor::RowColors_Avx2, 3, kAvx2); }
void BM_RowColors_Best(benchmark::State& s) { RunDispatched(s, velantor::BestRowColors(), 3); }
void BM_RowGrays_Reference(benchmark::State& s) { RunRows(s, &velantor::RowGrays_Reference, 1); }
void BM_RowGrays_Portable(benchmark::State& s) { RunRows(s, &velantor::RowGrays_Portable, 1); }
void BM_RowGrays_Avx2(benchmark::State& s) { RunRows(s, &velantor::RowGrays_Avx2, 1, kAvx2); }
void BM_RowGrays_Best(benchmark::State& s) { RunDispatched(s, velantor::BestRowGrays(), 1); }

BENCHMARK(BM_ReadPass)->Arg(3)->Arg(4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RowColors_Reference)->Arg(3)->Arg(4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RowColors_Portable)->Arg(3)->Arg(4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RowColors_Avx2)->Arg(3)->Arg(4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RowColors_Best)->Arg(3)->Arg(4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RowGrays_Reference)->Arg(3)->Arg(4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RowGrays_Portable)->Arg(3)->Arg(4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RowGrays_Avx2)->Arg(3)->Arg(4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RowGrays_Best)->Arg(3)->Arg(4)->Unit(benchmark::kMicrosecond);

}  // namespace
