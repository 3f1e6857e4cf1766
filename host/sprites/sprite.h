// One sprite channel's state at run time: the member it shows and how, as the score set it
// and the movie's scripts changed it. A plain value; SpriteChannels keeps one per channel.
#pragma once

#include <cstdint>
#include <optional>

#include "host/stage/stage_color.h"

namespace sprites {

// A colour as a script or the score gave it: Director answers a colour the way it was set, a
// palette index as that number and an rgb colour as its three parts.
struct SpriteColor {
  stage::StageColor rgb;
  int palette_index = -1;  // 0..255 when given by index, else -1

  friend bool operator==(const SpriteColor&, const SpriteColor&) = default;
};

// Director's defaults: black ink on white.
inline constexpr SpriteColor kDefaultForeColor{stage::kBlack, 255};
inline constexpr SpriteColor kDefaultBackColor{stage::kWhite, 0};

// A size a script gave the sprite, to which its member is stretched.
struct SpriteSize {
  std::int32_t width = 0;
  std::int32_t height = 0;

  friend bool operator==(const SpriteSize&, const SpriteSize&) = default;
};

struct Sprite {
  // The member shown, by its number in cast library 1, the movie's only one; 0 is no member
  // and draws nothing.
  int member = 0;
  // The member's cast library: 1, or 0 with no member.
  int cast_lib() const { return member != 0 ? 1 : 0; }
  // Where the member's regPoint lands on the stage.
  std::int32_t loc_h = 0;
  std::int32_t loc_v = 0;
  // Set by a script's rect, width or height: the member stretched to this size. None: the
  // member's own size.
  std::optional<SpriteSize> size;
  bool visible = true;
  int locZ = 0;  // the channel's number unless a script sets another
  int ink = 0;
  int blend = 100;
  SpriteColor fore_color = kDefaultForeColor;
  SpriteColor back_color = kDefaultBackColor;

  bool has_member() const { return member != 0; }
  friend bool operator==(const Sprite&, const Sprite&) = default;
};

// What a channel holds before anything fills it, and again when the score empties it.
inline Sprite EmptySprite(int channel) {
  Sprite sprite;
  sprite.locZ = channel;
  return sprite;
}

}  // namespace sprites
