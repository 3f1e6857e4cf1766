// DrawDib's drawing of one frame onto a 640 x 480 stage at 24 and 32 bits: 1:1, a 320 x 240
// frame doubled, and a 640 x 480 frame shrunk to 400 x 300, each with the pixel-by-pixel rule,
// the portable and the AVX2 kernels and the dispatched ones; beside a memcpy and the read pass
// over the frame's bytes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "bench/support/read_pass.h"
#include "drawdib_rows.h"
#include "drawdib_stretch.h"

namespace vfw_draw {
namespace {

constexpr int kStageWidth = 640;
constexpr int kStageHeight = 480;

struct Frame {
  Frame(int width, int height, int bytesPerPixel)
      : bits(static_cast<std::size_t>((width * bytesPerPixel + 3) / 4 * 4) * height) {
    std::mt19937 rng(5);
    for (auto& byte : bits) byte = static_cast<std::uint8_t>(rng());
    view = {bits.data(), width, height, (width * bytesPerPixel + 3) / 4 * 4, bytesPerPixel, true};
  }
  std::vector<std::uint8_t> bits;
  PictureView view;
};

enum class Size { kOneToOne, kDoubled, kShrunk };

struct Draw {
  int frameWidth, frameHeight;
  DrawRect destination;
};

Draw DrawOf(Size size) {
  switch (size) {
    case Size::kDoubled:
      return {320, 240, {0, 0, 640, 480}};
    case Size::kShrunk:
      return {640, 480, {0, 0, 400, 300}};
    case Size::kOneToOne:
      break;
  }
  return {640, 480, {0, 0, 640, 480}};
}

int BytesPerPixel(const benchmark::State& state) { return static_cast<int>(state.range(0)); }

template <class Drawing>
void RunDraw(benchmark::State& state, Size size, Drawing draw) {
  const Draw d = DrawOf(size);
  const Frame frame(d.frameWidth, d.frameHeight, BytesPerPixel(state));
  winsys::WindowSurface stage(kStageWidth, kStageHeight);
  for (auto _ : state) {
    draw(frame.view, DrawRect{0, 0, d.frameWidth, d.frameHeight}, stage, d.destination);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(frame.bits.size()));
}

bool Avx2Runs(benchmark::State& state) {
  if (StretchRowsUseAvx2()) return true;
  state.SkipWithError("avx2 does not run here (processor or VELANTOR_CPU)");
  return false;
}

void Reference(benchmark::State& state, Size size) {
  RunDraw(state, size, &StretchIntoSurface_Reference);
}

void WithRows(benchmark::State& state, Size size, const StretchRows& rows) {
  RunDraw(state, size,
          [&rows](const PictureView& picture, const DrawRect& source,
                  winsys::WindowSurface& surface, const DrawRect& destination) {
            StretchIntoSurface(picture, source, surface, destination, rows);
          });
}

void Portable(benchmark::State& state, Size size) { WithRows(state, size, PortableStretchRows()); }

void Avx2(benchmark::State& state, Size size) {
#if VELANTOR_DRAWDIB_X86
  if (Avx2Runs(state)) WithRows(state, size, Avx2StretchRows());
#else
  Avx2Runs(state);
  (void)size;
#endif
}

void Avx512Vbmi(benchmark::State& state, Size size) {
#if VELANTOR_DRAWDIB_X86
  if (StretchRowsUseAvx512Vbmi()) {
    WithRows(state, size, Avx512VbmiStretchRows());
    return;
  }
#endif
  (void)size;
  state.SkipWithError("avx512vbmi does not run here (processor or VELANTOR_CPU)");
}

void Best(benchmark::State& state, Size size) {
  state.SetLabel(StretchRowsUseAvx512Vbmi() ? "dispatched: avx512vbmi"
                 : StretchRowsUseAvx2()     ? "dispatched: avx2"
                                            : "dispatched: portable");
  WithRows(state, size, BestStretchRows());
}

// The yardsticks, over a 640 x 480 frame's bytes: a copy of them and a read of them.
void BM_Memcpy(benchmark::State& state) {
  const Frame frame(kStageWidth, kStageHeight, BytesPerPixel(state));
  std::vector<std::uint8_t> copy(frame.bits.size());
  for (auto _ : state) {
    std::memcpy(copy.data(), frame.bits.data(), copy.size());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(copy.size()));
}

void BM_ReadPass(benchmark::State& state) {
  const Frame frame(kStageWidth, kStageHeight, BytesPerPixel(state));
  bench::RunReadPass(state, frame.bits.data(), frame.bits.size());
}

BENCHMARK(BM_Memcpy)->Arg(3)->Arg(4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadPass)->Arg(3)->Arg(4)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Reference, OneToOne, Size::kOneToOne)
    ->Arg(3)
    ->Arg(4)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Portable, OneToOne, Size::kOneToOne)
    ->Arg(3)
    ->Arg(4)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Avx2, OneToOne, Size::kOneToOne)->Arg(3)->Arg(4)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Avx512Vbmi, OneToOne, Size::kOneToOne)
    ->Arg(3)
    ->Arg(4)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Best, OneToOne, Size::kOneToOne)->Arg(3)->Arg(4)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Reference, Doubled, Size::kDoubled)
    ->Arg(3)
    ->Arg(4)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Portable, Doubled, Size::kDoubled)->Arg(3)->Arg(4)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Avx2, Doubled, Size::kDoubled)->Arg(3)->Arg(4)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Reference, Shrunk, Size::kShrunk)->Arg(3)->Arg(4)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Portable, Shrunk, Size::kShrunk)->Arg(3)->Arg(4)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Avx2, Shrunk, Size::kShrunk)->Arg(3)->Arg(4)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vfw_draw
