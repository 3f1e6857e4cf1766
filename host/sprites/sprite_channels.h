// The movie's sprite channels at run time, 1 to kChannelCount, and who sets them: the score as
// the playhead enters a sprite span, and the scripts.
//
// The rule, Director's: a span that begins sets its channel from the score (member, loc, ink,
// blend; the other properties go back to their defaults, visible excepted, which belongs to
// the channel). A script's change to a channel lasts until the score next begins or ends a
// span there, so a change made during a span holds to the span's end. `puppetSprite n, TRUE`
// takes the channel from the score altogether: spans beginning and ending leave it as the
// scripts set it, for as long as it stays a puppet. `puppetSprite n, FALSE` gives it back: the
// next frame the playhead enters sets it from the span playing there, or empties it.
//
// Host thread only.
#pragma once

#include <array>
#include <vector>

#include "host/sprites/sprite.h"

namespace sprites {

// What a score's sprite span sets as it begins.
struct SpanSprite {
  int member = 0;  // of cast library 1; 0 for none
  std::int32_t loc_h = 0;
  std::int32_t loc_v = 0;
  int ink = 0;
  int blend = 100;
};

class SpriteChannels {
 public:
  // Director 7 and later have 1000 channels; `the lastChannel`.
  static constexpr int kChannelCount = 1000;
  static bool IsChannel(int channel) { return channel >= 1 && channel <= kChannelCount; }

  SpriteChannels();

  // The channel's sprite; the channel must be one of 1..kChannelCount.
  const Sprite& Get(int channel) const { return sprites_[Index(channel)]; }
  // The sprite a script changes.
  Sprite& Change(int channel) { return sprites_[Index(channel)]; }

  bool IsPuppet(int channel) const { return puppets_[Index(channel)]; }
  // `puppetSprite channel, on`. Turning it off asks the score to set the channel again
  // (TakeReleased).
  void SetPuppet(int channel, bool on);

  // The score: a span begins in the channel, or the channel's span ends. A puppet is left as
  // it is.
  void BeginSpan(int channel, const SpanSprite& span);
  void EndSpan(int channel);
  // The channels whose puppet was turned off since the last call, ascending, each once: the
  // score sets each from its span, or ends it.
  std::vector<int> TakeReleased();

 private:
  static std::size_t Index(int channel) { return static_cast<std::size_t>(channel - 1); }
  // The channel back to its defaults, but for its visibility, which is the channel's own.
  Sprite& Empty(int channel);

  std::array<Sprite, kChannelCount> sprites_;
  std::array<bool, kChannelCount> puppets_{};
  std::vector<int> released_;
};

}  // namespace sprites
