// The --input file: the input is its text. It is read as the player reads it; events that read
// are played through the input model over sprites of every hit rule, and must keep what the
// player relies on (frames in order, keys on key events, a sprite under the mouse only where one
// is drawn); anything else must be refused naming the file and a line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "host/input/input_model.h"
#include "host/input/input_script.h"
#include "host/stage/sprite_hit_test.h"

namespace {

void Require(bool holds) {
  if (!holds) std::abort();
}

constexpr int kStageWidth = 64;
constexpr int kStageHeight = 48;

// A 4 x 4 ring of black round white, so matte and background transparent have holes.
constexpr std::uint8_t W = 255;
const std::uint8_t kRing[4 * 4 * 3] = {W, W, W, W, W, W, W, W, W, W, W, W,  //
                                       W, W, W, 0, 0, 0, 0, 0, 0, W, W, W,  //
                                       W, W, W, 0, 0, 0, W, W, W, W, W, W,  //
                                       W, W, W, W, W, W, W, W, W, W, W, W};

std::vector<stage::SpriteChannel> Sprites() {
  std::vector<stage::SpriteChannel> sprites;
  const stage::StageRect rects[] = {
      {0, 0, 32, 24}, {16, 8, 48, 40}, {-20, -20, 70, 70}, {40, 30, 44, 34}};
  const int inks[] = {0, 8, 36, 8};
  for (int i = 0; i < 4; ++i) {
    stage::SpriteChannel sprite;
    sprite.channel = i + 1;
    sprite.locZ = i == 0 ? 5 : 0;
    sprite.bitmap = {kRing, 4, 4, 12, stage::PixelLayout::kRgb24};
    sprite.rect = rects[i];
    sprite.ink = inks[i];
    sprite.visible = i != 2;
    sprites.push_back(sprite);
  }
  return sprites;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const host::Result<std::vector<input::ScriptedInput>> parsed =
      input::ParseInputScript(text, "in.txt");
  if (!parsed.ok()) {
    Require(std::string_view(parsed.error()).starts_with("in.txt:"));
    return 0;
  }
  static const std::vector<stage::SpriteChannel> sprites = Sprites();
  const input::SpriteFinder sprite_at = [](input::StagePoint p) {
    return stage::SpriteAt(sprites, p.h, p.v, kStageWidth, kStageHeight);
  };
  input::InputModel model;
  std::int64_t frame = 0;
  for (const input::ScriptedInput& scripted : parsed.value()) {
    Require(scripted.frame >= frame && scripted.frame >= 1);
    frame = scripted.frame;
    const bool key_event = scripted.event.kind == input::InputEvent::Kind::kKeyDown ||
                           scripted.event.kind == input::InputEvent::Kind::kKeyUp;
    Require(key_event == (scripted.event.key != nullptr));
    for (const input::LingoEvent& event : model.Apply(scripted.event, sprite_at)) {
      Require(!event.name.empty() && event.channel >= 0 && event.channel <= 4);
    }
    const input::InputState& state = model.state();
    Require(state.rollover == sprite_at(state.mouse));
    Require(state.rollover != 3);  // the invisible one
  }
  return 0;
}
