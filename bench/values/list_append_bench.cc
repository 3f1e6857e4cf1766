// A full 640x480 frame's colors handed back to Lingo one integer at a time, the way the Xtra
// does it, against the same integers pushed into a plain vector.
//
// Each iteration makes and frees its list. The host keeps the storage of the last large
// integer list it freed and hands it to the next, but the vector gets fresh memory each time,
// and glibc's malloc may hand that back to the kernel and fault it in again next time; on a
// machine where page faults are dear that can outweigh the appends. Running with
//   GLIBC_TUNABLES=glibc.malloc.trim_threshold=1000000000:glibc.malloc.mmap_threshold=1000000000
// keeps freed memory in the process and leaves only the appends to compare.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "host/values/symbol_table.h"
#include "host/values/value_services.h"

namespace {

constexpr int kFramePixels = 640 * 480;
constexpr int kFrameIntegers = kFramePixels * 3;  // red, green and blue per pixel

const std::vector<std::int32_t>& FrameColors() {
  static const std::vector<std::int32_t> colors = [] {
    std::vector<std::int32_t> out(kFrameIntegers);
    std::uint32_t state = 12345;
    for (std::int32_t& channel : out) {
      state = state * 1664525u + 1013904223u;
      channel = static_cast<std::int32_t>(state >> 24);
    }
    return out;
  }();
  return colors;
}

// Every call goes through the interface pointers. With release_each, each integer is also
// released after the append, as an Xtra that treats every value alike does.
void AppendFrame(benchmark::State& state, bool release_each) {
  host::SymbolTable symbols;
  host::ValueService value_service(symbols);
  host::ListService list_service;
  IMoaMmValue* values = value_service.iface();
  IMoaMmList* lists = list_service.iface();
  // An Xtra knows the services only by their interfaces; hiding the objects' types from the
  // compiler keeps it from turning the virtual calls into direct ones.
  benchmark::DoNotOptimize(values);
  benchmark::DoNotOptimize(lists);
  const std::vector<std::int32_t>& colors = FrameColors();

  for (auto _ : state) {
    MoaMmValue list{};
    lists->NewListValue(&list);
    for (const std::int32_t channel : colors) {
      MoaMmValue number{};
      values->IntegerToValue(channel, &number);
      lists->AppendValueToList(&list, &number);
      if (release_each) values->ValueRelease(&number);
    }
    benchmark::DoNotOptimize(lists->CountElements(&list));
    values->ValueRelease(&list);
  }
  state.SetItemsProcessed(state.iterations() * kFrameIntegers);
}

void BM_AppendThroughListService(benchmark::State& state) { AppendFrame(state, false); }
BENCHMARK(BM_AppendThroughListService)->Unit(benchmark::kMillisecond);

void BM_AppendThroughListServiceReleasingEach(benchmark::State& state) { AppendFrame(state, true); }
BENCHMARK(BM_AppendThroughListServiceReleasingEach)->Unit(benchmark::kMillisecond);

// The channels lie in 0 ... 255: each of the 256 values is made once and appended wherever
// it occurs, one host call per integer.
void BM_AppendValuesMadeOnce(benchmark::State& state) {
  host::SymbolTable symbols;
  host::ValueService value_service(symbols);
  host::ListService list_service;
  IMoaMmValue* values = value_service.iface();
  IMoaMmList* lists = list_service.iface();
  benchmark::DoNotOptimize(values);
  benchmark::DoNotOptimize(lists);
  const std::vector<std::int32_t>& colors = FrameColors();
  MoaMmValue made[256];
  for (std::int32_t n = 0; n < 256; ++n) values->IntegerToValue(n, &made[n]);

  for (auto _ : state) {
    MoaMmValue list{};
    lists->NewListValue(&list);
    for (const std::int32_t channel : colors) {
      lists->AppendValueToList(&list, &made[static_cast<std::uint8_t>(channel)]);
    }
    benchmark::DoNotOptimize(lists->CountElements(&list));
    values->ValueRelease(&list);
  }
  for (MoaMmValue& value : made) values->ValueRelease(&value);
  state.SetItemsProcessed(state.iterations() * kFrameIntegers);
}
BENCHMARK(BM_AppendValuesMadeOnce)->Unit(benchmark::kMillisecond);

void BM_PushIntoVector(benchmark::State& state) {
  const std::vector<std::int32_t>& colors = FrameColors();

  for (auto _ : state) {
    std::vector<std::int32_t> list;
    for (const std::int32_t channel : colors) list.push_back(channel);
    benchmark::DoNotOptimize(list.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kFrameIntegers);
}
BENCHMARK(BM_PushIntoVector)->Unit(benchmark::kMillisecond);

}  // namespace
