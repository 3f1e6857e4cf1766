// One movie frame of 100 sprites as the player spends it once the scripts have run: the
// channels made into the compositor's sprites (StageSpritesOf, with the members' pixels kept
// between frames) and the 640 x 480 stage composed over a video layer across the whole stage.
// Each frame moves every sprite, as a script moving them would. The members: 64 x 64 bitmaps,
// shapes and a text, each shown by several channels; the inks copy, matte and background
// transparent. A second run changes one bitmap member every frame, so that it is drawn anew
// each time, as a member a script or the Xtra writes into is.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>
#include <utility>
#include <vector>

#include "host/cast/cast_library.h"
#include "host/sprites/member_pixels.h"
#include "host/sprites/sprite_channels.h"
#include "host/sprites/stage_sprites.h"
#include "host/stage/stage_compositor.h"

namespace sprites {
namespace {

constexpr int kStageWidth = 640;
constexpr int kStageHeight = 480;
constexpr int kSprites = 100;
constexpr int kSide = 64;
constexpr int kBitmaps = 8;
constexpr int kShapes = 4;
constexpr int kInks[] = {0, 8, 36};

// The numbers are all in range: a refusal is a broken benchmark.
void Put(cast::CastLibrary& cast, int number, cast::CastMember member) {
  if (!cast.Set(number, std::move(member)).ok()) std::abort();
}

cast::CastLibrary MakeCast(std::mt19937& rng) {
  cast::CastLibrary cast;
  for (int i = 0; i < kBitmaps; ++i) {
    host::Image picture;
    picture.width = kSide;
    picture.height = kSide;
    picture.rgb.resize(kSide * kSide * 3);
    for (auto& byte : picture.rgb) byte = static_cast<std::uint8_t>(rng() | 0x80);
    Put(cast, 1 + i, cast::BitmapCastMember("", {picture, 24}));
  }
  for (int i = 0; i < kShapes; ++i) {
    cast::CastMember member;
    cast::ShapeMember shape;
    shape.kind = i % 2 == 0 ? cast::ShapeKind::kOval : cast::ShapeKind::kRoundRect;
    shape.width = kSide;
    shape.height = kSide;
    shape.color = {static_cast<std::uint8_t>(40 * i), 100, 200};
    member.data = shape;
    Put(cast, 1 + kBitmaps + i, member);
  }
  cast::CastMember text;
  cast::TextMember words;
  words.text = "Velantor";
  words.style.box_width = kSide * 2;
  text.data = words;
  Put(cast, 1 + kBitmaps + kShapes, text);
  return cast;
}

void ComposeFrames(benchmark::State& state, bool change_a_member) {
  std::mt19937 rng(5);
  cast::CastLibrary cast = MakeCast(rng);
  SpriteChannels channels;
  for (int channel = 1; channel <= kSprites; ++channel) {
    SpanSprite span;
    span.member = 1 + static_cast<int>(rng() % (kBitmaps + kShapes + 1));
    span.loc_h = static_cast<int>(rng() % kStageWidth);
    span.loc_v = static_cast<int>(rng() % kStageHeight);
    span.ink = kInks[rng() % 3];
    channels.BeginSpan(channel, span);
  }
  host::Image video;
  video.width = kStageWidth;
  video.height = kStageHeight;
  video.rgb.resize(static_cast<std::size_t>(kStageWidth) * kStageHeight * 3);
  for (auto& byte : video.rgb) byte = static_cast<std::uint8_t>(rng());
  const stage::VideoLayer layer{&video, {0, 0, kStageWidth, kStageHeight}};
  const stage::StageSetup setup{kStageWidth, kStageHeight, stage::kBlack};
  MemberPixelCache pixels;
  stage::StageCompositor compositor;
  std::vector<stage::SpriteChannel> shown;
  host::Image out;
  std::uint8_t shade = 0;
  for (auto _ : state) {
    for (int channel = 1; channel <= kSprites; ++channel) {
      Sprite& sprite = channels.Change(channel);
      sprite.loc_h = (sprite.loc_h + 3) % kStageWidth;
    }
    if (change_a_member) {
      std::get<cast::BitmapMember>(cast.Get(1)->data).picture.rgb[0] = ++shade;
    }
    StageSpritesOf(channels, &cast, pixels, &shown);
    compositor.Compose(setup, layer, shown, &out);
    benchmark::DoNotOptimize(out.rgb.data());
  }
  state.counters["drawings"] = static_cast<double>(pixels.drawings());
}

void BM_HundredSprites(benchmark::State& state) { ComposeFrames(state, false); }
void BM_HundredSpritesOneMemberChangingEachFrame(benchmark::State& state) {
  ComposeFrames(state, true);
}

BENCHMARK(BM_HundredSprites)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HundredSpritesOneMemberChangingEachFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sprites
