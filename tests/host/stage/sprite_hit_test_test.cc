// Which sprite a point lands on: drawing order reversed, invisible and unusable sprites passed
// over, matte and background transparent hit only where they draw, nothing off the stage.
#include "host/stage/sprite_hit_test.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace stage {
namespace {

// A 24-bit bitmap drawn from rows of letters: W white, K black, R red.
struct Picture {
  std::vector<std::uint8_t> rgb;
  SpriteBitmap bitmap;

  explicit Picture(const std::vector<std::string>& rows) {
    for (const std::string& row : rows) {
      for (const char c : row) {
        const StageColor color = c == 'W' ? kWhite : c == 'R' ? StageColor{255, 0, 0} : kBlack;
        rgb.insert(rgb.end(), {color.red, color.green, color.blue});
      }
    }
    bitmap.pixels = rgb.data();
    bitmap.width = static_cast<int>(rows[0].size());
    bitmap.height = static_cast<int>(rows.size());
    bitmap.stride = bitmap.width * 3;
  }
};

// Black all over, so every ink draws every pixel of it.
const Picture& Solid() {
  static const Picture picture({"KKKK", "KKKK", "KKKK", "KKKK"});
  return picture;
}

// A black ring round white: the corners' white joins the edge, the centre's does not.
const Picture& Ring() {
  static const Picture picture({"WWWWW", "WKKKW", "WKWKW", "WKKKW", "WWWWW"});
  return picture;
}

// Red on the left half, white on the right.
const Picture& HalfRed() {
  static const Picture picture({"RRWW", "RRWW"});
  return picture;
}

SpriteChannel Sprite(int channel, const Picture& picture, StageRect rect, int ink = 0,
                     int locZ = 0) {
  SpriteChannel sprite;
  sprite.channel = channel;
  sprite.locZ = locZ;
  sprite.bitmap = picture.bitmap;
  sprite.rect = rect;
  sprite.ink = ink;
  return sprite;
}

SpriteChannel Hidden(SpriteChannel sprite) {
  sprite.visible = false;
  return sprite;
}

SpriteChannel WithBackColor(SpriteChannel sprite, StageColor color) {
  sprite.backColor = color;
  return sprite;
}

SpriteChannel WithBlend(SpriteChannel sprite, int blend) {
  sprite.blend = blend;
  return sprite;
}

constexpr int kMatte = 8;
constexpr int kBackgroundTransparent = 36;
constexpr int kStageWidth = 40;
constexpr int kStageHeight = 30;

TEST(SpriteHitTest, FindsTheTopmostSpriteThatDrawsAtThePoint) {
  static const std::vector<std::uint8_t> kAllShown(25, 1);
  SpriteChannel ring_with_full_matte = Sprite(5, Ring(), {0, 0, 5, 5}, kMatte);
  ring_with_full_matte.matte = kAllShown;
  static const std::vector<std::uint8_t> kWrongSize(3, 1);
  SpriteChannel ring_with_wrong_matte = Sprite(5, Ring(), {0, 0, 5, 5}, kMatte);
  ring_with_wrong_matte.matte = kWrongSize;
  SpriteChannel unusable = Sprite(9, Solid(), {0, 0, 10, 10});
  unusable.bitmap.stride = 1;

  struct Case {
    const char* name;
    std::vector<SpriteChannel> sprites;
    int x;
    int y;
    int want;
  };
  const Case cases[] = {
      {"no sprites", {}, 3, 3, 0},
      {"inside one sprite", {Sprite(4, Solid(), {2, 2, 6, 6})}, 3, 3, 4},
      {"left and top edges are inside", {Sprite(4, Solid(), {2, 2, 6, 6})}, 2, 2, 4},
      {"right edge is outside", {Sprite(4, Solid(), {2, 2, 6, 6})}, 6, 3, 0},
      {"bottom edge is outside", {Sprite(4, Solid(), {2, 2, 6, 6})}, 3, 6, 0},
      {"empty rectangle", {Sprite(4, Solid(), {6, 2, 2, 6})}, 3, 3, 0},
      {"the higher channel at one locZ",
       {Sprite(7, Solid(), {0, 0, 8, 8}), Sprite(3, Solid(), {0, 0, 8, 8})},
       1,
       1,
       7},
      {"the higher locZ over a higher channel",
       {Sprite(7, Solid(), {0, 0, 8, 8}), Sprite(3, Solid(), {0, 0, 8, 8}, 0, 1)},
       1,
       1,
       3},
      {"the lower sprite where the upper is not",
       {Sprite(1, Solid(), {0, 0, 20, 20}), Sprite(2, Solid(), {0, 0, 5, 5})},
       10,
       10,
       1},
      {"an invisible sprite is passed over",
       {Sprite(1, Solid(), {0, 0, 8, 8}), Hidden(Sprite(2, Solid(), {0, 0, 8, 8}))},
       1,
       1,
       1},
      {"a sprite with an unusable bitmap is passed over",
       {Sprite(1, Solid(), {0, 0, 8, 8}), unusable},
       1,
       1,
       1},
      {"copy is hit on its white too", {Sprite(2, Ring(), {0, 0, 5, 5})}, 0, 0, 2},
      {"an ink the stage draws as copy", {Sprite(2, Ring(), {0, 0, 5, 5}, 2)}, 0, 0, 2},
      {"blend 0 still takes the mouse", {WithBlend(Sprite(2, Solid(), {0, 0, 4, 4}), 0)}, 1, 1, 2},
      {"matte: the figure",
       {Sprite(1, Solid(), {0, 0, 5, 5}), Sprite(5, Ring(), {0, 0, 5, 5}, kMatte)},
       1,
       1,
       5},
      {"matte: white inside the figure",
       {Sprite(1, Solid(), {0, 0, 5, 5}), Sprite(5, Ring(), {0, 0, 5, 5}, kMatte)},
       2,
       2,
       5},
      {"matte: the outer white falls through",
       {Sprite(1, Solid(), {0, 0, 5, 5}), Sprite(5, Ring(), {0, 0, 5, 5}, kMatte)},
       0,
       0,
       1},
      {"matte: outer white over nothing", {Sprite(5, Ring(), {0, 0, 5, 5}, kMatte)}, 4, 2, 0},
      {"matte: the sprite's own matte rules", {ring_with_full_matte}, 0, 0, 5},
      {"matte: a matte of another size is worked out", {ring_with_wrong_matte}, 0, 0, 0},
      {"matte stretched: outer white", {Sprite(5, Ring(), {0, 0, 10, 10}, kMatte)}, 1, 1, 0},
      {"matte stretched: the figure", {Sprite(5, Ring(), {0, 0, 10, 10}, kMatte)}, 2, 3, 5},
      {"background transparent: a white pixel",
       {Sprite(6, HalfRed(), {10, 10, 14, 12}, kBackgroundTransparent)},
       12,
       10,
       0},
      {"background transparent: a red pixel",
       {Sprite(6, HalfRed(), {10, 10, 14, 12}, kBackgroundTransparent)},
       11,
       11,
       6},
      {"background transparent: the back colour is the sprite's",
       {WithBackColor(Sprite(6, HalfRed(), {10, 10, 14, 12}, kBackgroundTransparent), {255, 0, 0})},
       11,
       11,
       0},
      {"background transparent: white shows with a red back colour",
       {WithBackColor(Sprite(6, HalfRed(), {10, 10, 14, 12}, kBackgroundTransparent), {255, 0, 0})},
       13,
       10,
       6},
      {"background transparent stretched",
       {Sprite(6, HalfRed(), {0, 0, 8, 2}, kBackgroundTransparent)},
       3,
       1,
       6},
      {"background transparent stretched, past the red",
       {Sprite(6, HalfRed(), {0, 0, 8, 2}, kBackgroundTransparent)},
       4,
       1,
       0},
      {"left of the stage", {Sprite(1, Solid(), {-10, -10, 10, 10})}, -1, 5, 0},
      {"above the stage", {Sprite(1, Solid(), {-10, -10, 10, 10})}, 5, -1, 0},
      {"right of the stage", {Sprite(1, Solid(), {30, 0, 60, 10})}, kStageWidth, 5, 0},
      {"below the stage", {Sprite(1, Solid(), {0, 20, 10, 60})}, 5, kStageHeight, 0},
      {"the last pixel of the stage",
       {Sprite(1, Solid(), {30, 20, 60, 60})},
       kStageWidth - 1,
       kStageHeight - 1,
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SpriteAt(c.sprites, c.x, c.y, kStageWidth, kStageHeight), c.want);
  }
}

}  // namespace
}  // namespace stage
