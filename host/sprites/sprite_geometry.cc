#include "host/sprites/sprite_geometry.h"

#include <algorithm>
#include <cassert>
#include <limits>

namespace sprites {
namespace {

std::int32_t Clamped(std::int64_t n) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      n, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// The regPoint's coordinate scaled from the member's side to the sprite's.
std::int64_t ScaledReg(std::int32_t reg, std::int32_t member_side, std::int64_t side) {
  if (member_side <= 0) return 0;
  return static_cast<std::int64_t>(reg) * side / member_side;
}

struct Extent {
  std::int64_t width = 0;
  std::int64_t height = 0;
};

Extent ExtentOf(const Sprite& sprite, const cast::CastMember* member) {
  if (sprite.size) return {sprite.size->width, sprite.size->height};
  if (member == nullptr) return {};
  return {member->width(), member->height()};
}

}  // namespace

stage::StageRect SpriteRect(const Sprite& sprite, const cast::CastMember* member) {
  const Extent extent = ExtentOf(sprite, member);
  std::int64_t reg_h = 0;
  std::int64_t reg_v = 0;
  if (member != nullptr) {
    reg_h = ScaledReg(member->regPoint.h, member->width(), extent.width);
    reg_v = ScaledReg(member->regPoint.v, member->height(), extent.height);
  }
  const std::int64_t left = std::int64_t{sprite.loc_h} - reg_h;
  const std::int64_t top = std::int64_t{sprite.loc_v} - reg_v;
  return {Clamped(left), Clamped(top), Clamped(left + extent.width), Clamped(top + extent.height)};
}

void SetSpriteRect(Sprite& sprite, const cast::CastMember* member, const stage::StageRect& rect) {
  assert(rect.right >= rect.left && rect.bottom >= rect.top);
  const std::int64_t width = std::int64_t{rect.right} - rect.left;
  const std::int64_t height = std::int64_t{rect.bottom} - rect.top;
  sprite.size = SpriteSize{Clamped(width), Clamped(height)};
  std::int64_t reg_h = 0;
  std::int64_t reg_v = 0;
  if (member != nullptr) {
    reg_h = ScaledReg(member->regPoint.h, member->width(), sprite.size->width);
    reg_v = ScaledReg(member->regPoint.v, member->height(), sprite.size->height);
  }
  sprite.loc_h = Clamped(rect.left + reg_h);
  sprite.loc_v = Clamped(rect.top + reg_v);
}

bool RectsIntersect(const stage::StageRect& a, const stage::StageRect& b) {
  return std::max(a.left, b.left) < std::min(a.right, b.right) &&
         std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

bool RectWithin(const stage::StageRect& a, const stage::StageRect& b) {
  return a.left < a.right && a.top < a.bottom && a.left >= b.left && a.top >= b.top &&
         a.right <= b.right && a.bottom <= b.bottom;
}

}  // namespace sprites
