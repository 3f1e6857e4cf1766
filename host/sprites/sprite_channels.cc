/*
 * Tracks each channel's sprite and puppet flag. The score's span calls change only channels that
 * are not puppets, and turning a puppet off queues the channel so TakeReleased can hand it back to
 * the score once.
 */
#include "host/sprites/sprite_channels.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace sprites {

SpriteChannels::SpriteChannels() {
  for (int channel = 1; channel <= kChannelCount; ++channel) {
    sprites_[Index(channel)] = EmptySprite(channel);
  }
}

void SpriteChannels::SetPuppet(int channel, bool on) {
  assert(IsChannel(channel));
  bool& puppet = puppets_[Index(channel)];
  // Only a change from on to off queues the channel, so turning it off twice queues it once.
  if (puppet && !on) released_.push_back(channel);
  puppet = on;
}

void SpriteChannels::BeginSpan(int channel, const SpanSprite& span) {
  assert(IsChannel(channel));
  if (IsPuppet(channel)) return;
  Sprite& sprite = Empty(channel);
  sprite.member = span.member;
  sprite.loc_h = span.loc_h;
  sprite.loc_v = span.loc_v;
  sprite.ink = span.ink;
  sprite.blend = span.blend;
}

void SpriteChannels::EndSpan(int channel) {
  assert(IsChannel(channel));
  if (!IsPuppet(channel)) Empty(channel);
}

Sprite& SpriteChannels::Empty(int channel) {
  Sprite& sprite = Change(channel);
  // Visibility is kept across emptying; everything else returns to the channel's defaults, locZ
  // included.
  const bool visible = sprite.visible;
  sprite = EmptySprite(channel);
  sprite.visible = visible;
  return sprite;
}

std::vector<int> SpriteChannels::TakeReleased() {
  std::vector<int> released = std::exchange(released_, {});
  std::sort(released.begin(), released.end());
  // Sorting first lets unique drop a channel that was released more than once.
  released.erase(std::unique(released.begin(), released.end()), released.end());
  // Taken back as a puppet again before the score got to it: the scripts keep it.
  std::erase_if(released, [this](int channel) { return IsPuppet(channel); });
  return released;
}

}  // namespace sprites
