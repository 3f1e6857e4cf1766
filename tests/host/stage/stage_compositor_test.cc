// The stage picture: the layers in their order, each ink's rule on known pixels, bad input
// answered as documented, and the row-kernel compositor held byte for byte to the
// pixel-by-pixel reference on random stages and sprites of every geometry, with bitmaps that
// end at an inaccessible page so that a read past the last pixel faults.
#include "host/stage/stage_compositor.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "host/stage/matte_mask.h"
#include "tests/xtra/guarded_buffer.h"

namespace stage {
namespace {

using velantor_test::GuardedBuffer;

host::Image Picture(int width, int height, StageColor color) {
  host::Image image;
  image.width = width;
  image.height = height;
  for (int i = 0; i < width * height; ++i) {
    image.rgb.insert(image.rgb.end(), {color.red, color.green, color.blue});
  }
  return image;
}

StageColor At(const host::Image& image, int x, int y) {
  const std::uint8_t* p = image.rgb.data() + (static_cast<std::size_t>(y) * image.width + x) * 3;
  return {p[0], p[1], p[2]};
}

SpriteChannel SpriteOf(const host::Image& picture, StageRect rect, int ink = 0) {
  SpriteChannel sprite;
  sprite.bitmap = BitmapOfImage(picture);
  sprite.rect = rect;
  sprite.ink = ink;
  return sprite;
}

// Composes with both the compositor and the reference, checks they agree, and answers the
// picture.
host::Image Compose(const StageSetup& setup, const VideoLayer& video,
                    const std::vector<SpriteChannel>& sprites) {
  host::Image fast;
  host::Image reference;
  StageCompositor compositor;
  const bool composed = compositor.Compose(setup, video, sprites, &fast);
  EXPECT_EQ(ComposeStageReference(setup, video, sprites, &reference), composed);
  EXPECT_EQ(fast.width, reference.width);
  EXPECT_EQ(fast.height, reference.height);
  EXPECT_TRUE(fast.rgb == reference.rgb) << "the compositor and its reference differ";
  return fast;
}

constexpr StageColor kRed{200, 10, 10};
constexpr StageColor kBlue{0, 0, 250};
constexpr StageColor kGrey{100, 100, 100};

TEST(StageCompositorTest, LayersAreStageColourThenVideoThenSpritesByLocZAndChannel) {
  const host::Image video = Picture(6, 4, kGrey);
  const host::Image red = Picture(2, 2, kRed);
  const host::Image blue = Picture(2, 2, kBlue);
  // Blue is in a lower channel but a higher locZ, so it covers red where they overlap.
  SpriteChannel redSprite = SpriteOf(red, {1, 1, 3, 3});
  redSprite.channel = 5;
  SpriteChannel blueSprite = SpriteOf(blue, {2, 1, 4, 3});
  blueSprite.channel = 2;
  blueSprite.locZ = 7;
  const host::Image stage =
      Compose({8, 4, kWhite}, {&video, {0, 0, 5, 4}}, {redSprite, blueSprite});
  EXPECT_EQ(At(stage, 0, 0), kGrey);   // video
  EXPECT_EQ(At(stage, 4, 3), kGrey);   // video's last column
  EXPECT_EQ(At(stage, 5, 0), kWhite);  // outside the video's area: stage colour
  EXPECT_EQ(At(stage, 7, 3), kWhite);  // beyond the video picture itself
  EXPECT_EQ(At(stage, 1, 1), kRed);
  EXPECT_EQ(At(stage, 2, 2), kBlue);
  EXPECT_EQ(At(stage, 3, 1), kBlue);
}

// Each ink on one sprite pixel s over one stage pixel d, at blend 100 and 50.
TEST(StageCompositorTest, EachInkFollowsItsRule) {
  struct Case {
    const char* name;
    int ink;
    int blend;
    StageColor s;
    StageColor d;
    StageColor want;
  };
  const Case cases[] = {
      {"copy", 0, 100, {200, 100, 0}, {50, 150, 250}, {200, 100, 0}},
      {"copy shows white", 0, 100, kWhite, {50, 150, 250}, kWhite},
      {"matte hides outer white", 8, 100, kWhite, {50, 150, 250}, {50, 150, 250}},
      {"matte shows a colour", 8, 100, {1, 2, 3}, {50, 150, 250}, {1, 2, 3}},
      {"blend at 50", 32, 50, {200, 100, 0}, {50, 150, 250}, {125, 125, 125}},
      {"blend at 0", 32, 0, {200, 100, 0}, {50, 150, 250}, {50, 150, 250}},
      {"blend at 100", 32, 100, {200, 100, 0}, {50, 150, 250}, {200, 100, 0}},
      {"blend above 100 is 100", 32, 250, {200, 100, 0}, {50, 150, 250}, {200, 100, 0}},
      {"blend below 0 is 0", 32, -3, {200, 100, 0}, {50, 150, 250}, {50, 150, 250}},
      {"blend at 33", 32, 33, {255, 0, 10}, {0, 255, 20}, {84, 171, 17}},
      {"add pin", 33, 100, {200, 100, 0}, {100, 150, 250}, {255, 250, 250}},
      {"add", 34, 100, {200, 100, 0}, {100, 150, 250}, {44, 250, 250}},
      {"subtract pin", 35, 100, {200, 100, 0}, {100, 150, 250}, {0, 50, 250}},
      {"background transparent hides white", 36, 100, kWhite, {9, 8, 7}, {9, 8, 7}},
      {"background transparent shows others", 36, 100, {255, 255, 254}, {9, 8, 7}, {255, 255, 254}},
      {"lightest", 37, 100, {200, 100, 0}, {100, 150, 250}, {200, 150, 250}},
      {"subtract", 38, 100, {200, 100, 0}, {100, 150, 250}, {156, 50, 250}},
      {"darkest", 39, 100, {200, 100, 0}, {100, 150, 250}, {100, 100, 0}},
      {"darkest at blend 50", 39, 50, {200, 100, 0}, {100, 150, 250}, {100, 125, 125}},
      {"add pin at blend 50", 33, 50, {200, 100, 0}, {100, 150, 250}, {178, 200, 250}},
      {"transparent (1) is drawn as copy", 1, 100, {1, 2, 3}, {9, 9, 9}, {1, 2, 3}},
      {"mask (9) is drawn as copy", 9, 100, {1, 2, 3}, {9, 9, 9}, {1, 2, 3}},
      {"a number that is no ink is drawn as copy", -40, 100, {1, 2, 3}, {9, 9, 9}, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const host::Image video = Picture(1, 1, c.d);
    const host::Image picture = Picture(1, 1, c.s);
    SpriteChannel sprite = SpriteOf(picture, {0, 0, 1, 1}, c.ink);
    sprite.blend = c.blend;
    const host::Image stage = Compose({1, 1, kBlack}, {&video, {0, 0, 1, 1}}, {sprite});
    EXPECT_EQ(At(stage, 0, 0), c.want);
  }
}

// Background transparent takes out the sprite's back colour wherever it is; matte takes out
// only the white joined to the edge, whatever the back colour.
TEST(StageCompositorTest, MatteAndBackgroundTransparentTakeOutDifferentPixels) {
  host::Image picture = Picture(3, 3, kBlack);
  picture.rgb[(1 * 3 + 1) * 3 + 0] = 255;  // the centre: white, enclosed
  picture.rgb[(1 * 3 + 1) * 3 + 1] = 255;
  picture.rgb[(1 * 3 + 1) * 3 + 2] = 255;
  picture.rgb[0] = picture.rgb[1] = picture.rgb[2] = 255;  // the top left corner: white
  const host::Image video = Picture(3, 3, kGrey);
  const VideoLayer layer{&video, {0, 0, 3, 3}};

  const host::Image matte = Compose({3, 3, kBlack}, layer, {SpriteOf(picture, {0, 0, 3, 3}, 8)});
  EXPECT_EQ(At(matte, 0, 0), kGrey);
  EXPECT_EQ(At(matte, 1, 1), kWhite);
  EXPECT_EQ(At(matte, 2, 2), kBlack);

  const host::Image transparent =
      Compose({3, 3, kBlack}, layer, {SpriteOf(picture, {0, 0, 3, 3}, 36)});
  EXPECT_EQ(At(transparent, 0, 0), kGrey);
  EXPECT_EQ(At(transparent, 1, 1), kGrey);
  EXPECT_EQ(At(transparent, 2, 2), kBlack);

  SpriteChannel blackOut = SpriteOf(picture, {0, 0, 3, 3}, 36);
  blackOut.backColor = kBlack;
  const host::Image noBlack = Compose({3, 3, kBlack}, layer, {blackOut});
  EXPECT_EQ(At(noBlack, 0, 0), kWhite);
  EXPECT_EQ(At(noBlack, 2, 2), kGrey);
}

// A matte kept beside the bitmap is used as given; one of the wrong size is worked out again.
TEST(StageCompositorTest, KeptMatteIsUsedAndAWrongSizedOneIgnored) {
  const host::Image picture = Picture(2, 2, kWhite);
  const host::Image video = Picture(2, 2, kGrey);
  const std::vector<std::uint8_t> showAll(4, 1);
  SpriteChannel sprite = SpriteOf(picture, {0, 0, 2, 2}, 8);
  sprite.matte = showAll;
  EXPECT_EQ(At(Compose({2, 2, kBlack}, {&video, {0, 0, 2, 2}}, {sprite}), 1, 1), kWhite);
  const std::vector<std::uint8_t> tooShort(3, 1);
  sprite.matte = tooShort;
  EXPECT_EQ(At(Compose({2, 2, kBlack}, {&video, {0, 0, 2, 2}}, {sprite}), 1, 1), kGrey);
}

TEST(StageCompositorTest, StretchesAndShrinksNearestNeighbour) {
  host::Image picture = Picture(2, 2, kBlack);
  const StageColor colours[4] = {kRed, kBlue, kGrey, kWhite};
  for (int i = 0; i < 4; ++i) {
    picture.rgb[i * 3] = colours[i].red;
    picture.rgb[i * 3 + 1] = colours[i].green;
    picture.rgb[i * 3 + 2] = colours[i].blue;
  }
  const host::Image big = Compose({4, 4, kBlack}, {}, {SpriteOf(picture, {0, 0, 4, 4})});
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) EXPECT_EQ(At(big, x, y), colours[(y / 2) * 2 + x / 2]);
  }
  const host::Image small = Compose({2, 1, kBlack}, {}, {SpriteOf(picture, {1, 0, 2, 1})});
  EXPECT_EQ(At(small, 0, 0), kBlack);
  EXPECT_EQ(At(small, 1, 0), kRed);
}

// Sprites and video that cannot be drawn add nothing; the stage colour alone shows.
TEST(StageCompositorTest, WhatCannotBeDrawnLeavesTheStageColour) {
  const host::Image picture = Picture(3, 3, kRed);
  host::Image broken = Picture(3, 3, kRed);
  broken.rgb.pop_back();
  std::vector<SpriteChannel> sprites;
  SpriteChannel hidden = SpriteOf(picture, {0, 0, 5, 5});
  hidden.visible = false;
  sprites.push_back(hidden);
  sprites.push_back(SpriteOf(broken, {0, 0, 5, 5}));
  sprites.push_back(SpriteOf(picture, {5, 0, 9, 5}));                        // off to the right
  sprites.push_back(SpriteOf(picture, {INT_MIN, INT_MIN, INT_MIN + 1, 0}));  // far off
  sprites.push_back(SpriteOf(picture, {3, 3, 1, 1}));                        // flipped
  SpriteChannel noPixels = SpriteOf(picture, {0, 0, 5, 5});
  noPixels.bitmap.pixels = nullptr;
  sprites.push_back(noPixels);
  SpriteChannel shortRows = SpriteOf(picture, {0, 0, 5, 5});
  shortRows.bitmap.stride = 8;
  sprites.push_back(shortRows);
  const host::Image stage = Compose({5, 5, kBlue}, {&broken, {0, 0, 5, 5}}, sprites);
  EXPECT_EQ(stage.rgb, Picture(5, 5, kBlue).rgb);
}

TEST(StageCompositorTest, StageSizesOutsideTheLimitsAreRefused) {
  const host::Image picture = Picture(1, 1, kRed);
  for (const auto& [width, height] : std::vector<std::pair<int, int>>{
           {0, 10}, {10, 0}, {-4, 3}, {kMaxStageSide + 1, 1}, {1, INT_MAX}}) {
    SCOPED_TRACE(testing::Message() << width << " x " << height);
    host::Image out = Picture(2, 2, kRed);
    StageCompositor compositor;
    EXPECT_FALSE(compositor.Compose({width, height, kWhite}, {}, {}, &out));
    EXPECT_EQ(out.width, 0);
    EXPECT_TRUE(out.rgb.empty());
    host::Image reference = Picture(2, 2, kRed);
    EXPECT_FALSE(ComposeStageReference({width, height, kWhite}, {}, {}, &reference));
    EXPECT_TRUE(reference.rgb.empty());
  }
}

// Random bitmaps held in guarded buffers, so the last pixel of the last row ends at a page
// that faults when read.
struct RandomBitmap {
  RandomBitmap(std::mt19937& rng, PixelLayout layout, int width, int height, int padding)
      : bytes(static_cast<std::size_t>(width * BytesPerPixel(layout) + padding) * (height - 1) +
              static_cast<std::size_t>(width * BytesPerPixel(layout))) {
    bytes.FillRandom(rng);
    // Some white and some of a back colour in runs, so the keyed inks have pixels to hide.
    const int bpp = BytesPerPixel(layout);
    const std::ptrdiff_t stride = width * bpp + padding;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const unsigned pick = rng() % 4;
        if (pick == 0) continue;
        std::uint8_t* p = bytes.data() + y * stride + x * bpp;
        const std::uint8_t value = pick == 1 ? 255 : 40;
        p[0] = p[1] = p[2] = value;
      }
    }
    bitmap = {bytes.data(), width, height, stride, layout};
  }
  GuardedBuffer bytes;
  SpriteBitmap bitmap;
};

TEST(StageCompositorTest, RowKernelsMatchTheReferenceOnRandomStages) {
  std::vector<std::pair<const char*, StageKernels>> sets{{"portable", PortableStageKernels()}};
#if VELANTOR_STAGE_X86
  if (__builtin_cpu_supports("avx2")) sets.push_back({"avx2", Avx2StageKernels()});
#endif
  sets.push_back({"dispatched", BestStageKernels()});
  const int inks[] = {0, 8, 32, 33, 34, 35, 36, 37, 38, 39, 2, 1000};
  const std::pair<int, int> stages[] = {{1, 1}, {7, 5}, {33, 17}, {64, 48}, {97, 61}};
  std::mt19937 rng(31);
  for (const auto& [setName, kernels] : sets) {
    StageCompositor compositor(kernels);  // one compositor for every frame: buffers are reused
    for (const auto& [stageWidth, stageHeight] : stages) {
      for (int frame = 0; frame < 6; ++frame) {
        SCOPED_TRACE(testing::Message() << setName << ", stage " << stageWidth << " x "
                                        << stageHeight << ", frame " << frame);
        host::Image video =
            Picture(1 + rng() % (stageWidth + 4), 1 + rng() % (stageHeight + 4), kBlack);
        for (auto& byte : video.rgb) byte = static_cast<std::uint8_t>(rng());
        const auto coordinate = [&](int size) {
          return static_cast<std::int32_t>(rng() % (3 * size + 3)) - size - 1;
        };
        const VideoLayer layer{
            &video,
            {coordinate(stageWidth), coordinate(stageHeight), coordinate(stageWidth) + stageWidth,
             coordinate(stageHeight) + stageHeight}};
        std::vector<std::unique_ptr<RandomBitmap>> bitmaps;
        std::vector<std::vector<std::uint8_t>> mattes(12);
        std::vector<SpriteChannel> sprites;
        for (int i = 0; i < 12; ++i) {
          const PixelLayout layout = rng() % 2 != 0 ? PixelLayout::kBgra32 : PixelLayout::kRgb24;
          bitmaps.push_back(std::make_unique<RandomBitmap>(
              rng, layout, 1 + rng() % 40, 1 + rng() % 30, static_cast<int>(rng() % 5)));
          SpriteChannel sprite;
          sprite.bitmap = bitmaps.back()->bitmap;
          sprite.channel = static_cast<int>(rng() % 6);
          sprite.locZ = static_cast<int>(rng() % 3);
          const std::int32_t left = coordinate(stageWidth);
          const std::int32_t top = coordinate(stageHeight);
          sprite.rect = {left, top, left + static_cast<std::int32_t>(rng() % (2 * stageWidth + 2)),
                         top + static_cast<std::int32_t>(rng() % (2 * stageHeight + 2))};
          // Half the sprites at their bitmap's own width, which takes the unstretched path.
          if (rng() % 2 != 0) sprite.rect.right = left + sprite.bitmap.width;
          sprite.ink = inks[rng() % std::size(inks)];
          sprite.blend = rng() % 3 == 0 ? static_cast<int>(rng() % 121) - 10 : 100;
          sprite.backColor = rng() % 2 != 0 ? kWhite : StageColor{40, 40, 40};
          sprite.visible = rng() % 8 != 0;
          if (sprite.ink == 8 && rng() % 2 != 0) {
            mattes[i] = MatteMask(sprite.bitmap);
            sprite.matte = mattes[i];
          }
          sprites.push_back(sprite);
        }
        const StageSetup setup{stageWidth, stageHeight, {static_cast<std::uint8_t>(rng()), 7, 200}};
        host::Image want;
        host::Image got;
        ASSERT_TRUE(ComposeStageReference(setup, layer, sprites, &want));
        ASSERT_TRUE(compositor.Compose(setup, layer, sprites, &got));
        EXPECT_EQ(got.width, stageWidth);
        EXPECT_EQ(got.height, stageHeight);
        EXPECT_TRUE(got.rgb == want.rgb);
      }
    }
  }
}

}  // namespace
}  // namespace stage
