// GetAllColors and GetAllGrays of a whole 640 x 480 frame through the real host: a
// DirectorHost, a script instance and the dispatch, with every integer made and appended by
// the host's value and list services. Beside them, the same integers pushed into a plain
// std::vector<int32_t>, the yardstick for the host's lists.
//
// Each iteration makes and frees a list of up to 921,600 integers. glibc may hand such blocks
// back to the kernel and fault them in again next time, which on some machines costs more than
// the appends; to compare the appends alone, run with
//   GLIBC_TUNABLES=glibc.malloc.trim_threshold=1000000000:glibc.malloc.mmap_threshold=1000000000
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "analysis/pixel_query_kernels.h"
#include "bench/analysis/pixel_query_bench_support.h"
#include "host/instance/xtra_instance.h"
#include "host/services/director_host.h"
#include "shell/method_table.h"
#include "tests/xtra/linked_script_class.h"

namespace {

void RunWholeFrame(benchmark::State& state, MoaLong selector, int integersPerPixel) {
  host::DirectorHost director;
  director.alerts().set_echo(false);
  MoaError error = 0;
  host::Value instance =
      host::XtraInstance::New(director, velantor_test::LinkedScriptClass(), &error);
  bench::StoreRandomFrame(static_cast<std::int32_t>(state.range(0)));
  const std::vector<host::Value> args = {host::Value::Adopt(
      host::MakeRect(MoaRect{1, 0, bench::kBenchHeight + 1, bench::kBenchWidth}))};
  const std::int64_t integers =
      std::int64_t{bench::kBenchWidth} * bench::kBenchHeight * integersPerPixel;
  for (auto _ : state) {
    host::CallResult r = host::InstanceOf(instance)->Call(selector, args);
    // Counting reads the list as it is; asking for its records would convert the integers.
    if (r.code != kMoaErr_NoErr || director.lists().CountElements(&r.result.get()) != integers) {
      state.SkipWithError("the call failed");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * integers);
}

void BM_GetAllColors(benchmark::State& state) {
  RunWholeFrame(state, velantor::kSelectorGetAllColors, 3);
}
void BM_GetAllGrays(benchmark::State& state) {
  RunWholeFrame(state, velantor::kSelectorGetAllGrays, 1);
}

// The same integers, already made, pushed one at a time into a fresh vector.
void BM_PushIntoVector(benchmark::State& state) {
  const velantor::FrameView frame =
      bench::StoreRandomFrame(static_cast<std::int32_t>(state.range(0)));
  std::vector<std::int32_t> colors(static_cast<std::size_t>(frame.width) * frame.height * 3);
  for (std::int32_t r = 0; r < frame.height; ++r) {
    velantor::RowColors_Reference(frame.StoredRow(r), frame.width, frame.bytes_per_pixel,
                                  colors.data() + static_cast<std::size_t>(r) * frame.width * 3);
  }
  for (auto _ : state) {
    std::vector<std::int32_t> list;
    for (const std::int32_t channel : colors) list.push_back(channel);
    benchmark::DoNotOptimize(list.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(colors.size()));
}

BENCHMARK(BM_PushIntoVector)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetAllColors)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetAllGrays)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace
