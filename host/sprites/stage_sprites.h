// The sprites the stage compositor draws this frame, made from the movie's sprite channels
// and its cast: one stage::SpriteChannel for each channel that shows a member of the cast,
// lowest channel first, with the member's pixels and matte (member_pixels.h), the sprite's
// rectangle (sprite_geometry.h), visibility, locZ, ink, blend and colours. Host thread only.
#pragma once

#include <vector>

#include "host/cast/cast_library.h"
#include "host/sprites/member_pixels.h"
#include "host/sprites/sprite_channels.h"
#include "host/stage/sprite_channel.h"

namespace sprites {

// Fills `out` (emptied first). A channel whose member is missing from `cast` (or of another
// cast library, or with no cast at all) is left out, as an empty member shows nothing. The
// pixels the entries point to live in `pixels` until its next use.
void StageSpritesOf(const SpriteChannels& channels, cast::CastLibrary* cast,
                    MemberPixelCache& pixels, std::vector<stage::SpriteChannel>* out);

}  // namespace sprites
