// What a movie's scripts change on the stage: its sprite channels and `the stageColor`. The
// player owns one and composes the stage picture from it; the interpreter reaches it through
// its services. Host thread only.
#pragma once

#include "host/sprites/sprite.h"
#include "host/sprites/sprite_channels.h"

namespace sprites {

// The player's stage is black until a script gives it a colour, as its pictures always were:
// palette index 255.
inline constexpr SpriteColor kDefaultStageColor{stage::kBlack, 255};

struct MovieStage {
  SpriteChannels channels;
  SpriteColor color = kDefaultStageColor;
};

}  // namespace sprites
