#include "host/sprites/stage_sprites.h"

#include "host/sprites/sprite_geometry.h"
#include "host/stage/ink.h"

namespace sprites {

void StageSpritesOf(const SpriteChannels& channels, cast::CastLibrary* cast,
                    MemberPixelCache& pixels, std::vector<stage::SpriteChannel>* out) {
  out->clear();
  if (cast == nullptr) return;
  for (int channel = 1; channel <= SpriteChannels::kChannelCount; ++channel) {
    const Sprite& sprite = channels.Get(channel);
    if (!sprite.has_member()) continue;
    cast::CastMember* member = cast->Get(sprite.member);
    if (member == nullptr) continue;
    // Drawn first: a text member's height is known once it is drawn.
    const MemberPixels shown = pixels.PixelsOf(*member);
    stage::SpriteChannel& entry = out->emplace_back();
    entry.channel = channel;
    entry.locZ = sprite.locZ;
    entry.bitmap = shown.bitmap;
    entry.matte = shown.matte;
    entry.rect = SpriteRect(sprite, member);
    entry.visible = sprite.visible;
    // A shape is drawn, not pasted: by copy ink only the shape itself covers the stage (its own
    // matte), and the rest of its rect shows what lies beneath, an unfilled shape's inside too.
    const bool drawn_shape = member->type() == cast::MemberType::kShape &&
                             stage::DrawnInk(sprite.ink) == stage::Ink::kCopy;
    entry.ink = drawn_shape ? static_cast<int>(stage::Ink::kMatte) : sprite.ink;
    entry.blend = sprite.blend;
    entry.foreColor = sprite.fore_color.rgb;
    entry.backColor = sprite.back_color.rgb;
  }
}

}  // namespace sprites
