// One whole maskRemoveBackground call through the host's call records, on a 640 x 480 camera-
// like frame with close holes, grow, outline and soft edge on and an image as the mask fill,
// beside a read pass over the snapshot and background frames.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "bench/support/read_pass.h"
#include "capture/frame_ingestion.h"
#include "capture/frame_store.h"
#include "host/instance/xtra_instance.h"
#include "host/services/director_host.h"
#include "shell/method_table.h"
#include "shell/script_interface.h"
#include "tests/xtra/linked_script_class.h"
#include "vfw/vfw_bitmap.h"

namespace velantor {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

host::Value Int(std::int32_t n) { return host::Value::Adopt(host::MakeInteger(n)); }

host::Value List(std::initializer_list<std::int32_t> numbers) {
  host::Value list = host::Value::Adopt(host::MakeList());
  for (std::int32_t n : numbers) host::ListAppend(list.get(), Int(n).get());
  return list;
}

// A noisy scene and, in front of it, a figure of another color.
std::vector<std::uint8_t> CameraFrame(int bpp, bool withFigure) {
  const int line = LineLengthFor(kWidth, bpp);
  std::vector<std::uint8_t> frame(static_cast<std::size_t>(line) * kHeight);
  std::mt19937 rng(withFigure ? 21 : 20);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      std::uint8_t* p = frame.data() + y * line + x * bpp;
      const double bx = (x - 320) / 150.0;
      const double by = (y - 180) / 180.0;
      const bool figure = withFigure && bx * bx + by * by <= 1.0;
      for (int i = 0; i < 3; ++i) {
        p[i] = static_cast<std::uint8_t>((figure ? 200 : 60 + x / 8) + rng() % 8);
      }
    }
  }
  return frame;
}

void Deliver(std::vector<std::uint8_t>& frame) {
  VIDEOHDR header{};
  header.lpData = frame.data();
  header.dwBufferLength = static_cast<DWORD>(frame.size());
  header.dwBytesUsed = static_cast<DWORD>(frame.size());
  VideoStreamCallback(0, &header);
}

void BM_ReadPassSnapshotAndBackground(benchmark::State& state) {
  const int bpp = static_cast<int>(state.range(0));
  std::vector<std::uint8_t> both = CameraFrame(bpp, true);
  const std::vector<std::uint8_t> background = CameraFrame(bpp, false);
  both.insert(both.end(), background.begin(), background.end());
  bench::RunReadPass(state, both.data(), both.size());
}

void BM_MaskRemoveBackgroundAllPassesImageFill(benchmark::State& state) {
  const int bpp = static_cast<int>(state.range(0));
  host::DirectorHost director;
  director.alerts().set_echo(false);
  MoaError error = 0;
  host::Value cam = host::XtraInstance::New(director, velantor_test::LinkedScriptClass(), &error);
  host::XtraInstance* instance = host::InstanceOf(cam);

  LibraryFrameStore().DetachCurrentFrame();
  LibraryFrameStore().SetGeometry(kWidth, kHeight, bpp);
  LibraryFrameStore().AllocateBuffers(nullptr, nullptr);
  LibraryFrameStore().LatchNewestFrame();
  std::vector<std::uint8_t> background = CameraFrame(bpp, false);
  Deliver(background);
  instance->Call(kSelectorMaskSetBackground, {});
  std::vector<std::uint8_t> live = CameraFrame(bpp, true);
  Deliver(live);

  // A 32-bit picture of the frame's size as the mask fill.
  std::vector<std::uint8_t> dib(40 + static_cast<std::size_t>(kWidth) * kHeight * 4, 0x33);
  BITMAPINFOHEADER header{40, kWidth, kHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  std::memcpy(dib.data(), &header, sizeof header);
  if (!director.SetMemberPicture(5, dib).ok()) {
    state.SkipWithError("the mask fill picture was refused");
    return;
  }
  instance->Call(kSelectorMaskSetMaskFill, {List({3, 5})});
  instance->Call(kSelectorMaskEditCloseHoles, {Int(2)});
  instance->Call(kSelectorMaskEditGrowShrink, {Int(1)});
  instance->Call(kSelectorMaskEditMakeOutline, {Int(1)});
  instance->Call(kSelectorMaskEditSoftEdge, {Int(1)});

  const std::vector<host::Value> args{Int(30)};
  for (auto _ : state) {
    benchmark::DoNotOptimize(instance->Call(kSelectorMaskRemoveBackground, args).code);
    benchmark::ClobberMemory();
  }
  for (MoaLong selector : {kSelectorMaskEditCloseHoles, kSelectorMaskEditGrowShrink,
                           kSelectorMaskEditMakeOutline, kSelectorMaskEditSoftEdge}) {
    instance->Call(selector, {Int(0)});
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 2 *
                          static_cast<std::int64_t>(live.size()));
}

BENCHMARK(BM_ReadPassSnapshotAndBackground)->Arg(3)->Arg(4);
BENCHMARK(BM_MaskRemoveBackgroundAllPassesImageFill)->Arg(3)->Arg(4)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velantor
