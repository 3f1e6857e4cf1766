// Where a sprite lies on the stage: its rectangle, from its loc, its member's size and
// regPoint, and the size a script stretched it to. Director's rule: the member's regPoint
// lands on the loc; a stretched member's regPoint is scaled with it.
//
//   width, height = the size set by a script, else the member's size (0 without a member)
//   regH = member.regPoint.h * width / member.width  (integer division; 0 for a member of
//          width 0), regV likewise
//   rect = (locH - regH, locV - regV, locH - regH + width, locV - regV + height)
//
// The arithmetic is 64-bit and the answer clamped to 32 bits, so no loc or size overflows.
#pragma once

#include <cstdint>

#include "host/cast/cast_member.h"
#include "host/sprites/sprite.h"
#include "host/stage/sprite_channel.h"

namespace sprites {

// The sprite's rectangle; `member` is the member it shows, or null for none.
stage::StageRect SpriteRect(const Sprite& sprite, const cast::CastMember* member);

// Stretches and moves the sprite so that SpriteRect answers `rect`, whose right must not be
// left of its left nor its bottom above its top.
void SetSpriteRect(Sprite& sprite, const cast::CastMember* member, const stage::StageRect& rect);

// `sprite(a).intersects(b)`: the two rectangles share at least one pixel.
bool RectsIntersect(const stage::StageRect& a, const stage::StageRect& b);
// `sprite(a).within(b)`: a holds pixels and lies wholly inside b.
bool RectWithin(const stage::StageRect& a, const stage::StageRect& b);

}  // namespace sprites
