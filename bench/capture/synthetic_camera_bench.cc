// One 640 x 480 frame of the synthetic camera at each bit count it paints: the pixel-by-pixel
// rule against the camera's painter, which keeps the background and paints only what moves,
// beside the read pass over a frame's bytes. Each iteration paints the next frame.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench/support/read_pass.h"
#include "drivers/synthetic/scene_frame_painter.h"
#include "drivers/synthetic/scene_painter.h"

namespace vfwsys::synthetic {
namespace {

constexpr std::uint32_t kSeed = 1;

vfw::FrameFormat Format(const benchmark::State& state) {
  return {640, 480, static_cast<std::int32_t>(state.range(0)), 0};
}

template <class Painter>
void RunPainter(benchmark::State& state, Painter paint) {
  const vfw::FrameFormat format = Format(state);
  std::vector<std::uint8_t> frame(static_cast<std::size_t>(format.ImageBytes()));
  std::uint64_t number = 0;
  for (auto _ : state) {
    paint(number++, format, frame.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(frame.size()));
}

void BM_ReadPass(benchmark::State& state) {
  const vfw::FrameFormat format = Format(state);
  const std::vector<std::uint8_t> frame(static_cast<std::size_t>(format.ImageBytes()), 0x5a);
  bench::RunReadPass(state, frame.data(), frame.size());
}

void BM_PaintFrame_Reference(benchmark::State& state) {
  RunPainter(state, [](std::uint64_t number, const vfw::FrameFormat& format, std::uint8_t* out) {
    PaintSceneReference(kSeed, Scene::kBallAndFigure, number, format, out);
  });
}

void BM_PaintFrame(benchmark::State& state) {
  SceneFramePainter painter;
  RunPainter(state,
             [&painter](std::uint64_t number, const vfw::FrameFormat& format, std::uint8_t* out) {
               painter.Paint(kSeed, Scene::kBallAndFigure, number, format, out);
             });
}

BENCHMARK(BM_ReadPass)->Arg(16)->Arg(24)->Arg(32)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintFrame_Reference)->Arg(16)->Arg(24)->Arg(32)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintFrame)->Arg(16)->Arg(24)->Arg(32)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vfwsys::synthetic
