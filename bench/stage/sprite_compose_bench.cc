// One stage picture of 640 x 480: the stage colour, a video layer over the whole stage, then
// 100 sprites of 64 x 64 (24-bit pictures) at random places, for each ink at blend 100 and
// blend at 50. Each ink runs with the pixel-by-pixel rule, the portable and the AVX2 row
// kernels, and the dispatched ones. Matte runs with the masks kept beside the bitmaps, as
// Director keeps one per cast member, and without them (worked out each frame).
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "host/stage/matte_mask.h"
#include "host/stage/stage_compositor.h"

namespace stage {
namespace {

constexpr int kStageWidth = 640;
constexpr int kStageHeight = 480;
constexpr int kSprites = 100;
constexpr int kSide = 64;

struct Scene {
  Scene(int ink, int blend, bool keepMattes) {
    std::mt19937 rng(9);
    video.width = kStageWidth;
    video.height = kStageHeight;
    video.rgb.resize(static_cast<std::size_t>(kStageWidth) * kStageHeight * 3);
    for (auto& byte : video.rgb) byte = static_cast<std::uint8_t>(rng());
    pictures.resize(kSprites);
    mattes.resize(kSprites);
    for (int i = 0; i < kSprites; ++i) {
      host::Image& picture = pictures[i];
      picture.width = kSide;
      picture.height = kSide;
      picture.rgb.resize(kSide * kSide * 3);
      // A disc on white, so matte and background transparent have white to take out.
      for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
          const int dx = x - kSide / 2;
          const int dy = y - kSide / 2;
          const bool inside = dx * dx + dy * dy < (kSide / 2 - 2) * (kSide / 2 - 2);
          for (int c = 0; c < 3; ++c) {
            picture.rgb[(y * kSide + x) * 3 + c] =
                inside ? static_cast<std::uint8_t>(rng() & 0x7f) : 255;
          }
        }
      }
      SpriteChannel sprite;
      sprite.channel = i + 1;
      sprite.bitmap = BitmapOfImage(picture);
      const int left = static_cast<int>(rng() % (kStageWidth - kSide));
      const int top = static_cast<int>(rng() % (kStageHeight - kSide));
      sprite.rect = {left, top, left + kSide, top + kSide};
      sprite.ink = ink;
      sprite.blend = blend;
      if (keepMattes) {
        mattes[i] = MatteMask(sprite.bitmap);
        sprite.matte = mattes[i];
      }
      sprites.push_back(sprite);
    }
  }
  host::Image video;
  std::vector<host::Image> pictures;
  std::vector<std::vector<std::uint8_t>> mattes;
  std::vector<SpriteChannel> sprites;
};

enum class Way { kReference, kPortable, kAvx2, kDispatched };

void Compose(benchmark::State& state, int ink, int blend, bool keepMattes, Way way) {
  StageKernels kernels = BestStageKernels();
  if (way == Way::kPortable) kernels = PortableStageKernels();
  if (way == Way::kAvx2) {
#if VELANTOR_STAGE_X86
    if (!StageKernelsUseAvx2()) {
      state.SkipWithError("avx2 does not run here (processor or VELANTOR_CPU)");
      return;
    }
    kernels = Avx2StageKernels();
#else
    state.SkipWithError("avx2 kernels are built on x86 only");
    return;
#endif
  }
  if (way == Way::kDispatched) {
    state.SetLabel(StageKernelsUseAvx2() ? "dispatched: avx2" : "dispatched: portable");
  }
  const Scene scene(ink, blend, keepMattes);
  const StageSetup setup{kStageWidth, kStageHeight, {255, 255, 255}};
  const VideoLayer video{&scene.video, {0, 0, kStageWidth, kStageHeight}};
  StageCompositor compositor(kernels);
  host::Image out;
  for (auto _ : state) {
    const bool done = way == Way::kReference
                          ? ComposeStageReference(setup, video, scene.sprites, &out)
                          : compositor.Compose(setup, video, scene.sprites, &out);
    benchmark::DoNotOptimize(done);
    benchmark::DoNotOptimize(out.rgb.data());
  }
  state.SetItemsProcessed(state.iterations() * kSprites * kSide * kSide);
}

struct InkCase {
  const char* name;
  int ink;
  int blend;
  bool keepMattes;
};

constexpr InkCase kInks[] = {
    {"copy", 0, 100, false},
    {"copy_blend50", 0, 50, false},
    {"matte_kept", 8, 100, true},
    {"matte_each_frame", 8, 100, false},
    {"blend50", 32, 50, false},
    {"add_pin", 33, 100, false},
    {"add", 34, 100, false},
    {"subtract_pin", 35, 100, false},
    {"background_transparent", 36, 100, false},
    {"lightest", 37, 100, false},
    {"subtract", 38, 100, false},
    {"darkest", 39, 100, false},
};

constexpr std::pair<const char*, Way> kWays[] = {{"reference", Way::kReference},
                                                 {"portable", Way::kPortable},
                                                 {"avx2", Way::kAvx2},
                                                 {"dispatched", Way::kDispatched}};

const bool kRegistered = [] {
  for (const InkCase& ink : kInks) {
    for (const auto& [wayName, way] : kWays) {
      benchmark::RegisterBenchmark(
          (std::string("BM_ComposeStage/") + ink.name + "/" + wayName).c_str(),
          [ink, way = way](benchmark::State& state) {
            Compose(state, ink.ink, ink.blend, ink.keepMattes, way);
          })
          ->Unit(benchmark::kMillisecond);
    }
  }
  return true;
}();

}  // namespace
}  // namespace stage
