// Which sprite the mouse is over: the topmost one drawn at a stage point, as Director finds the
// sprite a click lands on. Sprites are tried in the reverse of their drawing order (locZ, then
// channel, ties as given: sprite_placement.h), so the one drawn last wins. A sprite is hit where
// it draws:
//   - an invisible sprite, or one whose bitmap is not usable, is never hit;
//   - matte (8) only on the pixels its matte shows, not on the outer white;
//   - background transparent (36) only where its pixel is not the back colour;
//   - every other ink on its whole rectangle, whatever the pixels or the blend.
// Nothing off the stage is drawn, so a point off it hits nothing. Any thread; the bitmaps and
// mattes are only read.
#pragma once

#include <span>

#include "host/stage/sprite_channel.h"

namespace stage {

// The channel of the topmost sprite drawn at (x, y) on a stage of the given size; 0 for none.
int SpriteAt(std::span<const SpriteChannel> sprites, int x, int y, int stageWidth, int stageHeight);

}  // namespace stage
