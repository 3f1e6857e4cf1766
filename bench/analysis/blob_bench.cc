// The blob trackers' pixel test with run gathering at 640 x 480, 24 and 32 bits, cache-hot,
// on a camera-like scene: a textured frame and a later frame in which an object has moved and
// every pixel carries a little sensor noise. Each kernel is reported beside a read pass over
// the same bytes (both frames for change tracking, one for color tracking) and beside the
// reference that tests pixel by pixel.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "analysis/blob_finder.h"
#include "analysis/blob_row_scanner.h"
#include "bench/support/kernel_versions.h"
#include "bench/support/read_pass.h"

namespace {

using velantor::BlobPixelTest;
using velantor::BlobRowScanner;
using velantor::FrameView;
using velantor::MarkBlobRowFn;

constexpr int kWidth = 640;
constexpr int kHeight = 480;
// Change larger than sensor noise, as a movie would set it.
constexpr int kError = 30;

struct Scene {
  int bytesPP;
  int linelength;
  std::vector<std::uint8_t> before;
  std::vector<std::uint8_t> after;
};

std::uint8_t Texture(int x, int y, int channel) {
  const unsigned hash = (static_cast<unsigned>(x) * 73856093u) ^
                        (static_cast<unsigned>(y) * 19349663u) ^
                        (static_cast<unsigned>(channel) * 83492791u);
  return static_cast<std::uint8_t>(40 + (x + y) / 16 + channel * 20 + (hash >> 7) % 48);
}

Scene MakeScene(int bytesPP) {
  Scene scene;
  scene.bytesPP = bytesPP;
  scene.linelength = (kWidth * bytesPP + 3) / 4 * 4;
  const std::size_t storage = static_cast<std::size_t>(scene.linelength) * kHeight;
  scene.before.assign(storage, 0);
  scene.after.assign(storage, 0);
  std::mt19937 random(1234);
  std::uniform_int_distribution<int> noise(-3, 3);
  for (int r = 0; r < kHeight; ++r) {
    for (int x = 0; x < kWidth; ++x) {
      // A 120 x 90 object at (200, 150) before moves 14 columns right and 9 rows up.
      const bool inBefore = x >= 200 && x < 320 && r >= 150 && r < 240;
      const bool inAfter = x >= 214 && x < 334 && r >= 159 && r < 249;
      for (int c = 0; c < 3; ++c) {
        const std::size_t at = static_cast<std::size_t>(r) * scene.linelength + x * bytesPP + c;
        scene.before[at] = inBefore ? Texture(x - 200 + 1000, r - 150, c) : Texture(x, r, c);
        const int clean = inAfter ? Texture(x - 214 + 1000, r - 159, c) : Texture(x, r, c);
        scene.after[at] = static_cast<std::uint8_t>(clean + noise(random));
      }
    }
  }
  return scene;
}

const Scene& SceneFor(int bytesPP) {
  static const Scene scene3 = MakeScene(3);
  static const Scene scene4 = MakeScene(4);
  return bytesPP == 3 ? scene3 : scene4;
}

FrameView CurrentOf(const Scene& scene) {
  return FrameView{scene.after.data(), kWidth, kHeight, scene.linelength, scene.bytesPP};
}

FrameView RememberedOf(const Scene& scene) {
  return FrameView{scene.before.data(), kWidth, kHeight, scene.linelength, scene.bytesPP};
}

// `markRow` null: the reference, pixel by pixel.
void GatherAllRuns(benchmark::State& state, const BlobPixelTest& test, MarkBlobRowFn markRow,
                   int frames) {
  const Scene& scene = SceneFor(static_cast<int>(state.range(0)));
  BlobRowScanner scanner(CurrentOf(scene), RememberedOf(scene), test, markRow);
  velantor::PixelRun runs[velantor::kMaxRunsPerRow];
  std::int64_t total = 0;
  for (auto _ : state) {
    total = 0;
    for (int r = 0; r < kHeight; ++r) total += scanner.Row(r, runs);
    benchmark::DoNotOptimize(total);
  }
  state.counters["runs"] = static_cast<double>(total);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * frames *
                          static_cast<std::int64_t>(scene.after.size()));
}

void BM_ReadPassTwoFrames(benchmark::State& state) {
  const Scene& scene = SceneFor(static_cast<int>(state.range(0)));
  state.SetLabel(bench::ReadPassName());
  for (auto _ : state) {
    benchmark::DoNotOptimize(bench::ReadPass(scene.after.data(), scene.after.size()) +
                             bench::ReadPass(scene.before.data(), scene.before.size()));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 2 *
                          static_cast<std::int64_t>(scene.after.size()));
}

void BM_ReadPassOneFrame(benchmark::State& state) {
  const Scene& scene = SceneFor(static_cast<int>(state.range(0)));
  bench::RunReadPass(state, scene.after.data(), scene.after.size());
}

void BM_ChangeRuns_Reference(benchmark::State& state) {
  GatherAllRuns(state, velantor::ChangeTest(kError), nullptr, 2);
}
void BM_ChangeRuns_Portable(benchmark::State& state) {
  GatherAllRuns(state, velantor::ChangeTest(kError), &velantor::MarkBlobRow_Portable, 2);
}
void BM_ChangeRuns_Best(benchmark::State& state) {
  bench::LabelDispatched(state);
  GatherAllRuns(state, velantor::ChangeTest(kError), velantor::BestMarkBlobRow(), 2);
}

// A color of the moved object's texture, so that runs are found.
BlobPixelTest SceneColor() { return velantor::ColorTest(140, 120, 100, kError); }

void BM_ColorRuns_Reference(benchmark::State& state) {
  GatherAllRuns(state, SceneColor(), nullptr, 1);
}
void BM_ColorRuns_Best(benchmark::State& state) {
  bench::LabelDispatched(state);
  GatherAllRuns(state, SceneColor(), velantor::BestMarkBlobRow(), 1);
}

// The whole tracker after the pixel pass: candidates, blob table and consolidation.
void BM_ChangeBlobs_Best(benchmark::State& state) {
  const Scene& scene = SceneFor(static_cast<int>(state.range(0)));
  bench::LabelDispatched(state);
  BlobRowScanner scanner(CurrentOf(scene), RememberedOf(scene), velantor::ChangeTest(kError),
                         velantor::BestMarkBlobRow());
  int blobs = 0;
  for (auto _ : state) {
    velantor::BlobTable table;
    velantor::FindBlobs(scanner, 4, &table);
    blobs = table.count();
    benchmark::DoNotOptimize(blobs);
  }
  state.counters["blobs"] = blobs;
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 2 *
                          static_cast<std::int64_t>(scene.after.size()));
}

BENCHMARK(BM_ReadPassTwoFrames)->Arg(3)->Arg(4);
BENCHMARK(BM_ChangeRuns_Reference)->Arg(3)->Arg(4);
BENCHMARK(BM_ChangeRuns_Portable)->Arg(3)->Arg(4);
BENCHMARK(BM_ChangeRuns_Best)->Arg(3)->Arg(4);
BENCHMARK(BM_ChangeBlobs_Best)->Arg(3)->Arg(4);
BENCHMARK(BM_ReadPassOneFrame)->Arg(3)->Arg(4);
BENCHMARK(BM_ColorRuns_Reference)->Arg(3)->Arg(4);
BENCHMARK(BM_ColorRuns_Best)->Arg(3)->Arg(4);

}  // namespace
