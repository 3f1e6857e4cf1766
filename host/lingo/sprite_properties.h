// A sprite channel's properties as Lingo reads and sets them (`sprite(2).loc`, `the blend of
// sprite 2`), on the movie's sprites::MovieStage, and the colours scripts give the sprites and
// the stage. The interpreter answers the two that are its own (spriteNum and
// scriptInstanceList) and sends every other name here.
//
// Each failure throws RuntimeFault naming the property and what it takes. Host thread only.
#pragma once

#include <string_view>

#include "host/cast/cast_library.h"
#include "host/sprites/movie_stage.h"
#include "host/stage/sprite_channel.h"
#include "host/values/symbol_table.h"
#include "host/values/value.h"

namespace host::lingo {

struct SpriteScope {
  sprites::MovieStage& stage;
  // Cast library 1, where member names are found; null: names find nothing.
  const cast::CastLibrary* cast = nullptr;
};

// The property `name` of sprite `channel` (1..SpriteChannels::kChannelCount).
Value SpriteProperty(const SpriteScope& scope, int channel, std::string_view name);
// Sets it. A setting that changes the channel lasts as sprite_channels.h says.
void SetSpriteProperty(const SpriteScope& scope, int channel, std::string_view name,
                       const MoaMmValue& value);

// Sprite `channel`'s rectangle on the stage (sprite_geometry.h).
stage::StageRect SpriteRectOf(const SpriteScope& scope, int channel);

// A colour as a script gives one: a palette index, 0 to 255 (director_palette.h), or a list
// [red, green, blue] of 0 to 255 each. `what` names it in the message.
sprites::SpriteColor ColorArgument(const MoaMmValue& value, std::string_view what);
// A colour as it was given: its palette index, or the list [red, green, blue].
Value ColorValue(const sprites::SpriteColor& color);

}  // namespace host::lingo
