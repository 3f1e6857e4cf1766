// A sprite's rectangle from its loc, its member's size and regPoint and a script's stretch,
// and the rectangle tests intersects and within make.
#include "host/sprites/sprite_geometry.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace sprites {
namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// A 40 x 20 shape whose regPoint a case chooses.
cast::CastMember Member(std::int32_t reg_h, std::int32_t reg_v) {
  cast::CastMember member;
  cast::ShapeMember shape;
  shape.width = 40;
  shape.height = 20;
  member.data = shape;
  member.regPoint = {reg_h, reg_v};
  return member;
}

bool SameRect(const stage::StageRect& a, const stage::StageRect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

struct RectCase {
  const char* name;
  std::int32_t loc_h, loc_v;
  std::optional<SpriteSize> size;
  bool with_member;
  stage::StageRect expected;
};

TEST(SpriteGeometryTest, TheRegPointLandsOnTheLoc) {
  const RectCase cases[] = {
      {"regPoint at the centre", 100, 50, std::nullopt, true, {80, 40, 120, 60}},
      {"stretched twice as wide: the regPoint scales",
       100,
       50,
       SpriteSize{80, 20},
       true,
       {60, 40, 140, 60}},
      {"shrunk to 3 x 3: regPoint 20 * 3 / 40, rounded down",
       10,
       10,
       SpriteSize{3, 3},
       true,
       {9, 9, 12, 12}},
      {"stretched to nothing", 10, 10, SpriteSize{0, 0}, true, {10, 10, 10, 10}},
      {"no member: an empty rect at the loc", 7, 8, std::nullopt, false, {7, 8, 7, 8}},
      {"far right: clamped, not wrapped",
       kMax,
       kMax,
       std::nullopt,
       true,
       {kMax - 20, kMax - 10, kMax, kMax}},
      // The regPoint scales to kMax / 2: the left edge clamps, the right one stays exact.
      {"far left",
       kMin,
       kMin,
       SpriteSize{kMax, kMax},
       true,
       {kMin, kMin, -1073741824, -1073741824}},
  };
  const cast::CastMember member = Member(20, 10);
  for (const RectCase& c : cases) {
    Sprite sprite;
    sprite.loc_h = c.loc_h;
    sprite.loc_v = c.loc_v;
    sprite.size = c.size;
    const stage::StageRect got = SpriteRect(sprite, c.with_member ? &member : nullptr);
    EXPECT_TRUE(SameRect(got, c.expected)) << c.name << ": rect(" << got.left << ", " << got.top
                                           << ", " << got.right << ", " << got.bottom << ")";
  }
}

TEST(SpriteGeometryTest, SettingARectGivesItBackAndMovesTheLoc) {
  const cast::CastMember member = Member(20, 10);
  for (const stage::StageRect& rect :
       {stage::StageRect{0, 0, 40, 20}, {5, 6, 85, 46}, {-30, -40, -27, -37}, {3, 3, 3, 3}}) {
    Sprite sprite;
    SetSpriteRect(sprite, &member, rect);
    EXPECT_TRUE(SameRect(SpriteRect(sprite, &member), rect)) << rect.left << "," << rect.top;
  }
  Sprite sprite;
  SetSpriteRect(sprite, &member, {5, 6, 85, 46});
  EXPECT_EQ(sprite.loc_h, 5 + 40);  // the regPoint, 20 of 40, scaled to 80 wide
  EXPECT_EQ(sprite.loc_v, 6 + 20);
  EXPECT_EQ(sprite.size, (SpriteSize{80, 40}));
}

struct PairCase {
  stage::StageRect a, b;
  bool intersects, within;
};

TEST(SpriteGeometryTest, IntersectsSharesAPixelWithinLiesInside) {
  const PairCase cases[] = {
      {{0, 0, 10, 10}, {5, 5, 15, 15}, true, false},
      {{0, 0, 10, 10}, {10, 0, 20, 10}, false, false},  // edges touch: no pixel shared
      {{2, 2, 8, 8}, {0, 0, 10, 10}, true, true},
      {{0, 0, 10, 10}, {0, 0, 10, 10}, true, true},
      {{0, 0, 10, 10}, {2, 2, 8, 8}, true, false},
      {{5, 5, 5, 5}, {0, 0, 10, 10}, false, false},  // an empty sprite is nowhere
  };
  for (const PairCase& c : cases) {
    EXPECT_EQ(RectsIntersect(c.a, c.b), c.intersects) << c.a.left << "," << c.a.right;
    EXPECT_EQ(RectsIntersect(c.b, c.a), c.intersects) << "turned round";
    EXPECT_EQ(RectWithin(c.a, c.b), c.within) << c.a.left << "," << c.a.right;
  }
}

}  // namespace
}  // namespace sprites
