// Composition of a 640 x 480 masked frame over a camera-like mask (a figure of foreground with
// soft edges), reference and fast, alone and after the soft-edge pass, beside a read pass
// over the bytes the composition reads: the foreground frame, the fill frame and the cells.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "bench/support/kernel_versions.h"
#include "bench/support/read_pass.h"
#include "capture/frame_store.h"
#include "masking/compose_frame.h"
#include "masking/fill_settings.h"
#include "masking/refinement_passes.h"
#include "masking/refinement_settings.h"

namespace velantor {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

// A standing figure: a body ellipse and a head circle.
bool InFigure(int x, int y) {
  const double bx = (x - 320) / 150.0;
  const double by = (y - 180) / 180.0;
  const double hx = (x - 320) / 70.0;
  const double hy = (y - 400) / 70.0;
  return bx * bx + by * by <= 1.0 || hx * hx + hy * hy <= 1.0;
}

std::uint8_t twoValued[kMaxFrameWidth][kMaxFrameHeight];
std::uint8_t graded[kMaxFrameWidth][kMaxFrameHeight];

void MakeMasks() {
  for (int x = 0; x < kWidth; ++x) {
    for (int y = 0; y < kHeight; ++y) twoValued[x][y] = InFigure(x, y) ? 1 : 0;
  }
  // What the soft edge leaves: 3 x 3 sums inside, the border times 9.
  for (int x = 0; x < kWidth; ++x) {
    for (int y = 0; y < kHeight; ++y) {
      int sum = 0;
      if (x == 0 || y == 0 || x == kWidth - 1 || y == kHeight - 1) {
        sum = 9 * twoValued[x][y];
      } else {
        for (int dx = -1; dx <= 1; ++dx) {
          for (int dy = -1; dy <= 1; ++dy) sum += twoValued[x + dx][y + dy];
        }
      }
      graded[x][y] = static_cast<std::uint8_t>(sum);
    }
  }
}

struct Scene {
  explicit Scene(int bpp) {
    MakeMasks();
    linelength = LineLengthFor(kWidth, bpp);
    storage = static_cast<std::size_t>(linelength) * kHeight;
    // Foreground frame, fill frame and a copy of the cells side by side for the read pass.
    bytes.resize(2 * storage + sizeof graded);
    std::mt19937 rng(11);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(rng());
    std::memcpy(bytes.data() + 2 * storage, graded, sizeof graded);
    out.resize(storage);
    layout = FrameView{nullptr, kWidth, kHeight, linelength, bpp};
    args.cells = LibraryFrameStore().mask_cells;
    args.softEdge = true;
    args.foreground.type = kFillLiveVideo;
    args.foreground.pixels = bytes.data();
    args.mask.type = kFillBackground;
    args.mask.pixels = bytes.data() + storage;
  }
  std::int32_t linelength = 0;
  std::size_t storage = 0;
  std::vector<std::uint8_t> bytes;
  std::vector<std::uint8_t> out;
  FrameView layout;
  Composition args;
};

void BM_ReadPassComposeInputs(benchmark::State& state) {
  const Scene scene(static_cast<int>(state.range(0)));
  bench::RunReadPass(state, scene.bytes.data(), scene.bytes.size());
}

void ComposeBench(benchmark::State& state, bool reference, bool colorFill) {
  if (!reference) bench::LabelDispatched(state);
  Scene scene(static_cast<int>(state.range(0)));
  if (colorFill) scene.args.mask.type = kFillColor;
  std::memcpy(LibraryFrameStore().mask_cells, graded, sizeof LibraryFrameStore().mask_cells);
  for (auto _ : state) {
    if (reference) {
      ComposeFrame_Reference(scene.layout, scene.args, scene.out.data());
    } else {
      ComposeFrame(scene.layout, scene.args, scene.out.data(), BestMaskLayerRow());
    }
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(scene.bytes.size()));
}

void BM_Compose_Reference(benchmark::State& s) { ComposeBench(s, true, false); }
void BM_Compose_Best(benchmark::State& s) { ComposeBench(s, false, false); }
void BM_ComposeColorFill_Best(benchmark::State& s) { ComposeBench(s, false, true); }

// The mask plane is put back to the two-valued figure before each soft edge: that copy alone
// is measured too, to be taken off.
void BM_RestoreMaskPlane(benchmark::State& state) {
  for (auto _ : state) {
    std::memcpy(LibraryFrameStore().mask_cells, twoValued, sizeof LibraryFrameStore().mask_cells);
    benchmark::ClobberMemory();
  }
}

void BM_SoftEdgeThenCompose_Best(benchmark::State& state) {
  bench::LabelDispatched(state);
  Scene scene(static_cast<int>(state.range(0)));
  LibraryFrameStore().SetGeometry(kWidth, kHeight, static_cast<int>(state.range(0)));
  LibraryFrameStore().refinement.close_holes = LibraryFrameStore().refinement.grow_shrink =
      LibraryFrameStore().refinement.outline_width = 0;
  LibraryFrameStore().refinement.soft_edge = 1;
  for (auto _ : state) {
    std::memcpy(LibraryFrameStore().mask_cells, twoValued, sizeof LibraryFrameStore().mask_cells);
    RunRefinementPasses(LibraryFrameStore());
    ComposeFrame(scene.layout, scene.args, scene.out.data(), BestMaskLayerRow());
    benchmark::ClobberMemory();
  }
  LibraryFrameStore().refinement.soft_edge = 0;
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(scene.bytes.size()));
}

BENCHMARK(BM_ReadPassComposeInputs)->Arg(3)->Arg(4);
BENCHMARK(BM_Compose_Reference)->Arg(3)->Arg(4);
BENCHMARK(BM_Compose_Best)->Arg(3)->Arg(4);
BENCHMARK(BM_ComposeColorFill_Best)->Arg(3)->Arg(4);
BENCHMARK(BM_RestoreMaskPlane);
BENCHMARK(BM_SoftEdgeThenCompose_Best)->Arg(3)->Arg(4);

}  // namespace
}  // namespace velantor
