// Ingestion of one 640 x 480 frame: the plain copy, the upside-down copy and the mirrored copy
// with the reference and the fast row kernels, beside the read pass over the same bytes (and
// the scalar read, to compare the yardstick with).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <numeric>
#include <vector>

#include "bench/support/kernel_versions.h"
#include "bench/support/read_pass.h"
#include "capture/frame_ingestion.h"
#include "capture/frame_store.h"
#include "capture/mirror_row.h"

namespace velantor {
namespace {

IngestFormat Format(int bytesPP, bool flipH, bool flipV) {
  IngestFormat format;
  format.layout = IngestLayout(640, 480, bytesPP);
  format.flipH = flipH;
  format.flipV = flipV;
  format.fits = true;
  return format;
}

std::vector<std::uint8_t> Frame(const IngestFormat& format) {
  std::vector<std::uint8_t> frame(static_cast<std::size_t>(format.layout.Bytes()));
  std::iota(frame.begin(), frame.end(), std::uint8_t{0});
  return frame;
}

void BM_ReadPass(benchmark::State& state) {
  const std::vector<std::uint8_t> frame =
      Frame(Format(static_cast<int>(state.range(0)), false, false));
  bench::RunReadPass(state, frame.data(), frame.size());
}

void BM_ReadPassScalar(benchmark::State& state) {
  const std::vector<std::uint8_t> frame =
      Frame(Format(static_cast<int>(state.range(0)), false, false));
  bench::RunScalarReadPass(state, frame.data(), frame.size());
}

void StoreBench(benchmark::State& state, bool flipH, bool flipV, MirrorRowFn mirror) {
  const IngestFormat format = Format(static_cast<int>(state.range(0)), flipH, flipV);
  const std::vector<std::uint8_t> src = Frame(format);
  std::vector<std::uint8_t> dst(src.size());
  for (auto _ : state) {
    StoreDeliveredFrame(src.data(), dst.data(), format, mirror);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(src.size()));
}

void BM_StoreUnflipped(benchmark::State& state) {
  StoreBench(state, false, false, BestMirrorRow());
}
void BM_StoreUpsideDown(benchmark::State& state) {
  StoreBench(state, false, true, BestMirrorRow());
}
void BM_StoreMirroredReference(benchmark::State& state) {
  StoreBench(state, true, false, &MirrorRow_Reference);
}
void BM_StoreMirroredPortable(benchmark::State& state) {
  StoreBench(state, true, false, &MirrorRow_Portable);
}
void BM_StoreMirroredBest(benchmark::State& state) {
  bench::LabelDispatched(state);
  StoreBench(state, true, false, BestMirrorRow());
}

BENCHMARK(BM_ReadPass)->Arg(3)->Arg(4);
BENCHMARK(BM_ReadPassScalar)->Arg(3)->Arg(4);
BENCHMARK(BM_StoreUnflipped)->Arg(3)->Arg(4);
BENCHMARK(BM_StoreUpsideDown)->Arg(3)->Arg(4);
BENCHMARK(BM_StoreMirroredReference)->Arg(3)->Arg(4);
BENCHMARK(BM_StoreMirroredPortable)->Arg(3)->Arg(4);
BENCHMARK(BM_StoreMirroredBest)->Arg(3)->Arg(4);

}  // namespace
}  // namespace velantor
