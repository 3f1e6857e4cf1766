// How fast the recording's writer puts 640 x 480 frames into an AVI file on this machine's disk,
// against the 27.6 MB/s that a 640 x 480 x 24 capture at 30 frames a second delivers. Run with
// --benchmark_repetitions to see the spread: the disk is shared.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "recording/avi_writer.h"
#include "tests/platform/capture/temp_folder.h"

namespace {

using vfwsys::recording::AviWriter;
using vfwsys::recording::CreateMode;

void WriteFrames(benchmark::State& state, vfw::RecordingCompression compression, int bits) {
  const capture_test::TempFolder folder;
  const vfw::FrameFormat format{640, 480, bits, 0};
  std::string error;
  auto writer = AviWriter::Open(folder.File("bench.avi"), CreateMode::kReplace,
                                {format, 30, compression}, &error);
  if (!writer) {
    state.SkipWithError(error.c_str());
    return;
  }
  // A picture with some texture, so that Motion JPEG has real work.
  std::vector<std::uint8_t> frame(static_cast<std::size_t>(format.ImageBytes()));
  for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<std::uint8_t>(i * 7 % 251);
  std::int64_t number = 0;
  for (auto _ : state) {
    if (writer->Write(frame.data(), frame.size(), number++, &error) !=
        AviWriter::WriteResult::kWritten) {
      state.SkipWithError(error.c_str());
      break;
    }
  }
  writer->Finish(&error);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(frame.size()));
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_WriteDib24(benchmark::State& state) { WriteFrames(state, {}, 24); }
void BM_WriteDib32(benchmark::State& state) { WriteFrames(state, {}, 32); }
void BM_WriteMjpeg24(benchmark::State& state) {
  WriteFrames(state, {vfw::RecordingCompression::Codec::kMjpeg, 75}, 24);
}

// 300 frames, ten seconds of capture: enough to pass the page cache's first burst without
// filling the disk.
BENCHMARK(BM_WriteDib24)->Iterations(300)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteDib32)->Iterations(300)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteMjpeg24)->Iterations(100)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
