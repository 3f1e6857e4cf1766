// Who sets a sprite channel: the score's spans as they begin and end, the scripts in between,
// and puppets, which the score leaves alone until they are given back.
#include "host/sprites/sprite_channels.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace sprites {
namespace {

constexpr SpanSprite kSpan{3, 40, 50, 8, 60};
constexpr SpanSprite kOtherSpan{4, 1, 2, 0, 100};

Sprite SpanState(int channel, const SpanSprite& span) {
  Sprite sprite = EmptySprite(channel);
  sprite.member = span.member;
  sprite.loc_h = span.loc_h;
  sprite.loc_v = span.loc_v;
  sprite.ink = span.ink;
  sprite.blend = span.blend;
  return sprite;
}

Sprite Moved(Sprite sprite, std::int32_t h) {
  sprite.loc_h = h;
  return sprite;
}

struct ChannelCase {
  const char* name;
  std::function<void(SpriteChannels&)> steps;
  Sprite expected;  // channel 7 afterwards
};

TEST(SpriteChannelsTest, TheScoreSetsChannelsUnlessTheyArePuppets) {
  const auto script_moves = [](SpriteChannels& c) { c.Change(7).loc_h = 99; };
  const ChannelCase cases[] = {
      {"an untouched channel is empty, its locZ its number", [](SpriteChannels&) {},
       EmptySprite(7)},
      {"a span sets member, loc, ink and blend", [](SpriteChannels& c) { c.BeginSpan(7, kSpan); },
       SpanState(7, kSpan)},
      {"a script's change lasts through the span",
       [&](SpriteChannels& c) {
         c.BeginSpan(7, kSpan);
         script_moves(c);
       },
       Moved(SpanState(7, kSpan), 99)},
      {"the span's end empties the channel",
       [&](SpriteChannels& c) {
         c.BeginSpan(7, kSpan);
         script_moves(c);
         c.EndSpan(7);
       },
       EmptySprite(7)},
      {"a new span forgets the script's changes and the stretch",
       [&](SpriteChannels& c) {
         c.BeginSpan(7, kSpan);
         script_moves(c);
         c.Change(7).size = SpriteSize{5, 5};
         c.Change(7).locZ = -3;
         c.BeginSpan(7, kOtherSpan);
       },
       SpanState(7, kOtherSpan)},
      {"a puppet keeps what the scripts set through the span's end",
       [&](SpriteChannels& c) {
         c.BeginSpan(7, kSpan);
         c.SetPuppet(7, true);
         script_moves(c);
         c.EndSpan(7);
         c.BeginSpan(7, kOtherSpan);
       },
       Moved(SpanState(7, kSpan), 99)},
  };
  for (const ChannelCase& c : cases) {
    SpriteChannels channels;
    c.steps(channels);
    EXPECT_EQ(channels.Get(7), c.expected) << c.name;
  }
}

TEST(SpriteChannelsTest, VisibilityBelongsToTheChannelAcrossSpans) {
  SpriteChannels channels;
  channels.BeginSpan(2, kSpan);
  channels.Change(2).visible = false;
  channels.EndSpan(2);
  EXPECT_FALSE(channels.Get(2).visible);
  channels.BeginSpan(2, kOtherSpan);
  EXPECT_FALSE(channels.Get(2).visible);
  EXPECT_EQ(channels.Get(2).member, kOtherSpan.member);
}

TEST(SpriteChannelsTest, PuppetsGivenBackAreReleasedOnceInOrder) {
  SpriteChannels channels;
  for (int channel : {9, 1000, 1}) channels.SetPuppet(channel, true);
  channels.SetPuppet(9, false);
  channels.SetPuppet(9, false);  // no puppet any more: nothing more to give back
  channels.SetPuppet(1000, false);
  channels.SetPuppet(1, false);
  channels.SetPuppet(1, true);  // a puppet again before the score took it
  EXPECT_EQ(channels.TakeReleased(), (std::vector<int>{9, 1000}));
  EXPECT_TRUE(channels.TakeReleased().empty());
  EXPECT_TRUE(channels.IsPuppet(1));
  EXPECT_FALSE(channels.IsPuppet(9));
}

TEST(SpriteChannelsTest, ChannelsAreOneToAThousand) {
  for (const auto& [channel, valid] :
       {std::pair{0, false}, {1, true}, {1000, true}, {1001, false}, {-1, false}}) {
    EXPECT_EQ(SpriteChannels::IsChannel(channel), valid) << channel;
  }
  SpriteChannels channels;
  EXPECT_EQ(channels.Get(1000).locZ, 1000);
}

}  // namespace
}  // namespace sprites
