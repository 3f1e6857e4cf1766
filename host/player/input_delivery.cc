#include "host/player/input_delivery.h"

#include <vector>

#include "host/stage/sprite_hit_test.h"

namespace player {
namespace {

host::lingo::Outcome Send(const std::vector<input::LingoEvent>& events,
                          host::lingo::Interpreter& interpreter) {
  for (const input::LingoEvent& event : events) {
    host::lingo::Outcome outcome =
        interpreter.SendInputEvent(event.channel, event.name, event.sprite_only);
    if (!outcome.ok()) return outcome;
  }
  return {};
}

}  // namespace

host::lingo::Outcome InputDelivery::Deliver(std::int64_t frame,
                                            std::span<const input::InputEvent> live,
                                            host::lingo::Interpreter& interpreter) {
  const input::SpriteFinder sprite_at = [this](input::StagePoint point) { return SpriteAt(point); };
  host::lingo::Outcome outcome = Send(model_.Settle(sprite_at), interpreter);
  for (const input::ScriptedInput& scripted : script_.Take(frame)) {
    if (!outcome.ok()) return outcome;
    outcome = Send(model_.Apply(scripted.event, sprite_at), interpreter);
  }
  for (const input::InputEvent& event : live) {
    if (!outcome.ok()) return outcome;
    outcome = Send(model_.Apply(event, sprite_at), interpreter);
  }
  if (!outcome.ok()) return outcome;
  return Send(model_.Within(), interpreter);
}

int InputDelivery::SpriteAt(input::StagePoint point) const {
  if (!sprites_) return 0;
  return stage::SpriteAt(sprites_(), point.h, point.v, stage_width_, stage_height_);
}

}  // namespace player
