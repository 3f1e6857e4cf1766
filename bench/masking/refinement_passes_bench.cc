// The refinement passes over a whole 640 x 480 mask plane: the cell-by-cell references, the
// sweeps with portable, with AVX2, with AVX-512 and with the dispatched column kernels, and all
// four passes in a row, beside a read pass over the plane's 307,200 cells. The plane holds one byte
// per pixel whatever the frame's bit depth, so 24- and 32-bit frames cost the same here.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>

#include "bench/support/kernel_versions.h"
#include "bench/support/read_pass.h"
#include "capture/frame_store.h"
#include "masking/close_holes.h"
#include "masking/grow_shrink.h"
#include "masking/outline.h"
#include "masking/refinement_kernels.h"
#include "masking/refinement_passes.h"
#include "masking/refinement_settings.h"
#include "masking/soft_edge.h"

namespace velantor {
namespace {

constexpr std::size_t kPlaneCells = sizeof LibraryFrameStore().mask_cells;

// The frame store's planes as a full frame, the mask two-valued at random.
RefinementPlanes FullPlanes() {
  std::mt19937 rng(5);
  for (auto& column : LibraryFrameStore().mask_cells) {
    for (std::uint8_t& cell : column) cell = static_cast<std::uint8_t>(rng() % 2);
  }
  RefinementPlanes planes;
  planes.mask = &LibraryFrameStore().mask_cells[0][0];
  planes.mask2 = &LibraryFrameStore().scratch_cells[0][0];
  planes.width = kMaxFrameWidth;
  planes.height = kMaxFrameHeight;
  planes.stride = kMaxFrameHeight;
  return planes;
}

enum Kernels { kReference, kPortable, kAvx2, kDispatched, kAvx512 };

// The column kernels to run, null for the reference; null too, with the benchmark skipped,
// for a version that may not run here.
const RefinementKernels* KernelsFor(benchmark::State& state, Kernels which) {
  switch (which) {
    case kReference:
      return nullptr;
    case kPortable:
      return &RefinementKernels_Portable();
    case kAvx2:
      return bench::CanRun(state, KernelVariant::kAvx2) ? &RefinementKernels_Avx2() : nullptr;
    case kAvx512:
      return bench::CanRun(state, KernelVariant::kAvx512) ? &RefinementKernels_Avx512() : nullptr;
    case kDispatched:
      bench::LabelDispatched(state);
      return &BestRefinementKernels();
  }
  return nullptr;
}

// Runs `pass` once per iteration; the reference when kernels is null.
template <typename Pass>
void RunPass(benchmark::State& state, Kernels which, Pass pass) {
  const RefinementKernels* kernels = KernelsFor(state, which);
  if (state.error_occurred()) return;
  const RefinementPlanes planes = FullPlanes();
  for (auto _ : state) {
    pass(planes, kernels);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(kPlaneCells));
}

void BM_ReadPass(benchmark::State& state) {
  FullPlanes();
  bench::RunReadPass(state, &LibraryFrameStore().mask_cells[0][0], kPlaneCells);
}

// A pass with one setting, as its reference or as its sweep over the column kernels.
template <void (*kReference)(const RefinementPlanes&, std::int32_t),
          void (*kSweep)(const RefinementPlanes&, std::int32_t, const RefinementKernels&)>
void RunPassWithSetting(benchmark::State& state, std::int32_t setting) {
  RunPass(state, static_cast<Kernels>(state.range(0)),
          [setting](const RefinementPlanes& p, const RefinementKernels* k) {
            if (k == nullptr) {
              kReference(p, setting);
            } else {
              kSweep(p, setting, *k);
            }
          });
}

void BM_CloseHoles(benchmark::State& state, std::int32_t howBig) {
  RunPassWithSetting<&CloseHoles_Reference, &CloseHoles>(state, howBig);
}

void BM_GrowShrink(benchmark::State& state, std::int32_t howMuch) {
  RunPassWithSetting<&GrowShrink_Reference, &GrowShrink>(state, howMuch);
}

void BM_Outline(benchmark::State& state, std::int32_t howWide) {
  RunPassWithSetting<&Outline_Reference, &Outline>(state, howWide);
}

void BM_SoftEdge(benchmark::State& state) {
  RunPass(state, static_cast<Kernels>(state.range(0)),
          [](const RefinementPlanes& p, const RefinementKernels* k) {
            if (k == nullptr) {
              SoftEdge_Reference(p);
            } else {
              SoftEdge(p, *k);
            }
          });
}

void BM_AllPasses(benchmark::State& state) {
  RunPass(state, static_cast<Kernels>(state.range(0)),
          [](const RefinementPlanes& p, const RefinementKernels* k) {
            constexpr RefinementSettings kEveryPass{3, 1, 1, 1};
            if (k == nullptr) {
              RunRefinementPasses_Reference(p, kEveryPass);
            } else {
              RunRefinementPasses(p, kEveryPass, *k);
            }
          });
}

// Argument: 0 reference, 1 portable, 2 AVX2, 3 dispatched, 4 AVX-512.
BENCHMARK(BM_ReadPass);
BENCHMARK_CAPTURE(BM_CloseHoles, byteSums_3, 3)->DenseRange(0, 4);
BENCHMARK_CAPTURE(BM_CloseHoles, wideSums_minus200, -200)->DenseRange(0, 4);
BENCHMARK_CAPTURE(BM_GrowShrink, grow_2, 2)->DenseRange(0, 4);
BENCHMARK_CAPTURE(BM_GrowShrink, shrink_2, -2)->DenseRange(0, 4);
BENCHMARK_CAPTURE(BM_Outline, width_2, 2)->DenseRange(0, 4);
BENCHMARK(BM_SoftEdge)->DenseRange(0, 4);
BENCHMARK(BM_AllPasses)->DenseRange(0, 4);

}  // namespace
}  // namespace velantor
