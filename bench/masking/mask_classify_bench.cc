// Classification of a 640 x 480 frame against a background frame and against a key color: the
// reference, the reference row function through the frame pass, the AVX2 and AVX-512
// ones and the dispatched one, beside a read pass over the two frames' bytes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "bench/support/kernel_versions.h"
#include "bench/support/read_pass.h"
#include "capture/frame_store.h"
#include "masking/mask_classify.h"

namespace velantor {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

struct Frames {
  explicit Frames(int bpp) {
    geometry.width = kWidth;
    geometry.height = kHeight;
    geometry.bytes_per_pixel = bpp;
    geometry.stride = LineLengthFor(kWidth, bpp);
    storage = static_cast<std::size_t>(geometry.stride) * kHeight;
    // Snapshot and background side by side, so the read pass covers exactly both.
    bytes.resize(2 * storage);
    std::mt19937 rng(3);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(rng());
    geometry.pixels = bytes.data();
  }
  const std::uint8_t* snapshot() const { return bytes.data(); }
  const std::uint8_t* background() const { return bytes.data() + storage; }
  FrameView geometry;
  std::size_t storage = 0;
  std::vector<std::uint8_t> bytes;
};

void BM_ReadPassTwoFrames(benchmark::State& state) {
  const Frames f(static_cast<int>(state.range(0)));
  bench::RunReadPass(state, f.bytes.data(), f.bytes.size());
}

// `classify(frame, ref, mask)` once per iteration.
template <class Classify>
void ClassifyBenchWith(benchmark::State& state, bool againstBackground, Classify classify) {
  const Frames f(static_cast<int>(state.range(0)));
  ClassifyReference ref;
  if (againstBackground) {
    ref.frame = f.background();
  } else {
    ref.keyR = 40;
    ref.keyG = 200;
    ref.keyB = 90;
  }
  for (auto _ : state) {
    classify(f.geometry, ref, LibraryFrameStore().mask_cells);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(f.bytes.size()));
}

// The frame pass with `rowFn`, or the whole frame cell by cell when rowFn is null.
void ClassifyBench(benchmark::State& state, bool againstBackground, ClassifyRowFn rowFn) {
  ClassifyBenchWith(state, againstBackground,
                    [rowFn](const FrameView& frame, const ClassifyReference& ref, MaskCells mask) {
                      if (rowFn == nullptr) {
                        ClassifyFrame_Reference(frame, ref, 120, mask);
                      } else {
                        ClassifyFrame(frame, ref, 120, rowFn, mask);
                      }
                    });
}

void ClassifyAvx2(benchmark::State& s, bool againstBackground) {
  if (bench::CanRun(s, KernelVariant::kAvx2)) {
    ClassifyBench(s, againstBackground, &ClassifyRow_Avx2);
  }
}
void ClassifyAvx512(benchmark::State& s, bool againstBackground) {
  if (bench::CanRun(s, KernelVariant::kAvx512)) {
    ClassifyBench(s, againstBackground, &ClassifyRow_Avx512);
  }
}
// The AVX-512 kernel keeping each row as bits, moved into the plane without a byte transpose.
void ClassifyAvx512Bits(benchmark::State& s, bool againstBackground) {
  if (!bench::CanRun(s, KernelVariant::kAvx512)) return;
  ClassifyBenchWith(s, againstBackground,
                    [](const FrameView& frame, const ClassifyReference& ref, MaskCells mask) {
                      ClassifyFrameInBits(frame, ref, 120, &ClassifyRowBits_Avx512,
                                          &BitRowsToPlane_Avx512, mask);
                    });
}

void ClassifyDispatched(benchmark::State& s, bool againstBackground) {
  bench::LabelDispatched(s);
  ClassifyBenchWith(s, againstBackground,
                    [](const FrameView& frame, const ClassifyReference& ref, MaskCells mask) {
                      ClassifyFrame(frame, ref, 120, mask);
                    });
}

void BM_ClassifyBackground_Reference(benchmark::State& s) { ClassifyBench(s, true, nullptr); }
void BM_ClassifyBackground_ReferenceRows(benchmark::State& s) {
  ClassifyBench(s, true, &ClassifyRow_Reference);
}
void BM_ClassifyBackground_Avx2(benchmark::State& s) { ClassifyAvx2(s, true); }
void BM_ClassifyBackground_Avx512(benchmark::State& s) { ClassifyAvx512(s, true); }
void BM_ClassifyBackground_Avx512Bits(benchmark::State& s) { ClassifyAvx512Bits(s, true); }
void BM_ClassifyBackground_Best(benchmark::State& s) { ClassifyDispatched(s, true); }
void BM_ClassifyColor_Reference(benchmark::State& s) { ClassifyBench(s, false, nullptr); }
void BM_ClassifyColor_Avx2(benchmark::State& s) { ClassifyAvx2(s, false); }
void BM_ClassifyColor_Avx512(benchmark::State& s) { ClassifyAvx512(s, false); }
void BM_ClassifyColor_Avx512Bits(benchmark::State& s) { ClassifyAvx512Bits(s, false); }
void BM_ClassifyColor_Best(benchmark::State& s) { ClassifyDispatched(s, false); }

BENCHMARK(BM_ReadPassTwoFrames)->Arg(3)->Arg(4);
BENCHMARK(BM_ClassifyBackground_Reference)->Arg(3)->Arg(4);
BENCHMARK(BM_ClassifyBackground_ReferenceRows)->Arg(3)->Arg(4);
BENCHMARK(BM_ClassifyBackground_Avx2)->Arg(3)->Arg(4);
BENCHMARK(BM_ClassifyBackground_Avx512)->Arg(3)->Arg(4);
BENCHMARK(BM_ClassifyBackground_Avx512Bits)->Arg(3)->Arg(4);
BENCHMARK(BM_ClassifyBackground_Best)->Arg(3)->Arg(4);
BENCHMARK(BM_ClassifyColor_Reference)->Arg(3)->Arg(4);
BENCHMARK(BM_ClassifyColor_Avx2)->Arg(3)->Arg(4);
BENCHMARK(BM_ClassifyColor_Avx512)->Arg(3)->Arg(4);
BENCHMARK(BM_ClassifyColor_Avx512Bits)->Arg(3)->Arg(4);
BENCHMARK(BM_ClassifyColor_Best)->Arg(3)->Arg(4);

}  // namespace
}  // namespace velantor
