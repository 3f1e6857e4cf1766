// What each member shows on the stage and how long it is kept, and the compositor's list the
// channels make.
#include "host/sprites/member_pixels.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "host/cast/cast_library.h"
#include "host/cast/shape_raster.h"
#include "host/sprites/sprite_geometry.h"
#include "host/sprites/stage_sprites.h"
#include "host/text/text_style.h"

namespace sprites {
namespace {

// A solid picture: every one of its width * height * 3 RGB bytes is `shade`.
host::Image Picture(int width, int height, std::uint8_t shade) {
  host::Image image;
  image.width = width;
  image.height = height;
  image.rgb.assign(static_cast<std::size_t>(width * height * 3), shade);
  return image;
}

cast::CastMember ShapeMember(int width, int height) {
  cast::CastMember member;
  cast::ShapeMember shape;
  shape.kind = cast::ShapeKind::kOval;
  shape.width = width;
  shape.height = height;
  shape.color = {0, 0, 255};
  member.data = shape;
  return member;
}

cast::CastMember TextMember(const char* text) {
  cast::CastMember member;
  cast::TextMember data;
  data.text = text;
  data.style.box_width = 60;
  member.data = data;
  return member;
}

// Bytes of the bitmap's row y, as the compositor reads them.
std::vector<std::uint8_t> Row(const stage::SpriteBitmap& bitmap, int y) {
  // A row starts y strides in, and only width * bytes-per-pixel of it is taken, so any padding at
  // the end of a row is skipped.
  const std::uint8_t* row = bitmap.pixels + y * bitmap.stride;
  return {row, row + bitmap.width * stage::BytesPerPixel(bitmap.layout)};
}

TEST(MemberPixelsTest, EachKindShowsItsPictureAndMatte) {
  MemberPixelCache cache;
  cast::CastMember bitmap = cast::BitmapCastMember("b", {Picture(3, 2, 77), 24});
  bitmap.number = 1;
  const MemberPixels shown = cache.PixelsOf(bitmap);
  ASSERT_TRUE(stage::BitmapIsUsable(shown.bitmap));
  EXPECT_EQ(shown.bitmap.layout, stage::PixelLayout::kRgb24);
  EXPECT_EQ(Row(shown.bitmap, 1), std::vector<std::uint8_t>(9, 77));
  // A 3 x 2 bitmap gets one matte entry per pixel: 6.
  EXPECT_EQ(shown.matte.size(), 6U);

  cast::CastMember shape = ShapeMember(9, 5);
  shape.number = 2;
  const MemberPixels oval = cache.PixelsOf(shape);
  const cast::ShapeImage drawn =
      cast::RasteriseShape(std::get<cast::ShapeMember>(shape.data)).value();
  ASSERT_EQ(oval.bitmap.layout, stage::PixelLayout::kBgra32);
  ASSERT_EQ(oval.bitmap.width, 9);
  // The oval's 9 * 5 * 4 = 180 bytes must equal, byte for byte, the BGRA raster that
  // RasteriseShape draws directly. The same holds for its matte.
  EXPECT_EQ(std::vector<std::uint8_t>(oval.bitmap.pixels, oval.bitmap.pixels + 9 * 5 * 4),
            drawn.bgra);
  EXPECT_EQ(std::vector<std::uint8_t>(oval.matte.begin(), oval.matte.end()), drawn.matte);

  cast::CastMember text = TextMember("Hello");
  text.number = 3;
  const MemberPixels words = cache.PixelsOf(text);
  ASSERT_TRUE(stage::BitmapIsUsable(words.bitmap));
  EXPECT_EQ(words.bitmap.width, 60);
  EXPECT_GT(words.bitmap.height, 0);
  // Drawing the text sets the member's height, so the member and its bitmap agree afterwards.
  EXPECT_EQ(text.height(), words.bitmap.height) << "drawing measures the text";

  cast::CastMember script;
  script.data = cast::ScriptMember{};
  script.number = 4;
  // A script member has nothing to show, so its bitmap is not usable.
  EXPECT_FALSE(stage::BitmapIsUsable(cache.PixelsOf(script).bitmap));
}

TEST(MemberPixelsTest, AMemberIsDrawnAgainOnlyWhenItChanges) {
  MemberPixelCache cache;
  cast::CastMember shape = ShapeMember(8, 8);
  shape.number = 5;
  cast::CastMember bitmap = cast::BitmapCastMember("b", {Picture(2, 2, 10), 24});
  bitmap.number = 6;
  cast::CastMember text = TextMember("a");
  text.number = 7;
  for (int frame = 0; frame < 3; ++frame) {
    for (cast::CastMember* member : {&shape, &bitmap, &text}) cache.PixelsOf(*member);
  }
  // Three frames over three unchanged members cost only three drawings; the second and third
  // frames come from the cache.
  EXPECT_EQ(cache.drawings(), 3U);

  std::get<cast::ShapeMember>(shape.data).color = {1, 2, 3};
  // A 2 x 2 picture has 12 RGB bytes, so index 11 is the last one.
  std::get<cast::BitmapMember>(bitmap.data).picture.rgb[11] = 11;  // the last byte
  std::get<cast::TextMember>(text.data).style.size = 20;
  const MemberPixels changed = cache.PixelsOf(bitmap);
  cache.PixelsOf(shape);
  cache.PixelsOf(text);
  // A change to each member's content, whether colour, pixel or font size, forces exactly one new
  // drawing each: three more, six in all.
  EXPECT_EQ(cache.drawings(), 6U);
  EXPECT_EQ(changed.bitmap.pixels[11], 11);

  // Another kind in the same slot is another member.
  text.data = std::get<cast::ShapeMember>(shape.data);
  cache.PixelsOf(text);
  EXPECT_EQ(cache.drawings(), 7U);
}

TEST(MemberPixelsTest, ShapesAndTextsPastTheLimitsShowNothing) {
  MemberPixelCache cache;
  // One past the largest shape side and one past the largest font size each give an unusable
  // bitmap and an empty matte, rather than an error.
  cast::CastMember shape = ShapeMember(cast::kMaxShapeSide + 1, 4);
  shape.number = 1;
  cast::CastMember text = TextMember("x");
  std::get<cast::TextMember>(text.data).style.size = text::kMaxFontSize + 1;
  text.number = 2;
  for (cast::CastMember* member : {&shape, &text}) {
    const MemberPixels shown = cache.PixelsOf(*member);
    EXPECT_FALSE(stage::BitmapIsUsable(shown.bitmap));
    EXPECT_TRUE(shown.matte.empty());
  }
}

TEST(StageSpritesTest, ChannelsWithMembersBecomeTheCompositorsSprites) {
  cast::CastLibrary cast;
  ASSERT_TRUE(cast.Set(2, cast::BitmapCastMember("b", {Picture(4, 2, 200), 24})).ok());
  ASSERT_TRUE(cast.Set(3, ShapeMember(6, 6)).ok());
  SpriteChannels channels;
  // Going by the expectations below, channel 5 shows member 2 at loc (30, 40) with ink 36 and
  // blend 70.
  channels.BeginSpan(5, {2, 30, 40, 36, 70});
  channels.BeginSpan(1, {3, 0, 0, 0, 100});
  // Cast slot 9 is empty, so channel 8 makes no sprite.
  channels.BeginSpan(8, {9, 0, 0, 0, 100});  // an empty slot of the cast
  channels.Change(1).locZ = 12;
  channels.Change(1).visible = false;
  channels.Change(5).back_color = {{1, 2, 3}, -1};
  MemberPixelCache pixels;
  std::vector<stage::SpriteChannel> out(3);  // emptied first
  StageSpritesOf(channels, &cast, pixels, &out);
  // The two sprites come out in channel order: 1, then 5.
  ASSERT_EQ(out.size(), 2U);
  EXPECT_EQ(out[0].channel, 1);
  EXPECT_EQ(out[0].locZ, 12);
  EXPECT_FALSE(out[0].visible);
  // The 6 x 6 shape gives a matte of 36 entries.
  EXPECT_EQ(out[0].matte.size(), 36U);
  EXPECT_EQ(out[0].ink, 8) << "a shape by copy ink covers only itself, as by its matte";
  const stage::SpriteChannel& bitmap = out[1];
  EXPECT_EQ(bitmap.channel, 5);
  // locZ was never changed on channel 5, so it equals the channel number. Channel 1's locZ was set
  // to 12.
  EXPECT_EQ(bitmap.locZ, 5);
  EXPECT_EQ(bitmap.bitmap.width, 4);
  EXPECT_EQ(bitmap.rect.left, 28);  // the regPoint, the centre (2, 1), on the loc
  EXPECT_EQ(bitmap.rect.top, 39);
  // The loc (30, 40) minus the regPoint (2, 1) gives (28, 39). Adding the 4 x 2 size gives the
  // right and bottom edges, (32, 41).
  EXPECT_EQ(bitmap.rect.right, 32);
  EXPECT_EQ(bitmap.rect.bottom, 41);
  EXPECT_EQ(bitmap.ink, 36);
  EXPECT_EQ(bitmap.blend, 70);
  EXPECT_EQ(bitmap.backColor, (stage::StageColor{1, 2, 3}));
  EXPECT_EQ(bitmap.foreColor, stage::kBlack);

  channels.Change(5).ink = 0;
  StageSpritesOf(channels, &cast, pixels, &out);
  ASSERT_EQ(out.size(), 2U);
  EXPECT_EQ(out[1].ink, 0) << "a bitmap by copy ink covers its whole rect";

  // With no cast, every channel's member is missing, and the previous output is cleared.
  StageSpritesOf(channels, nullptr, pixels, &out);
  EXPECT_TRUE(out.empty()) << "no cast, no members to show";
}

}  // namespace
}  // namespace sprites
