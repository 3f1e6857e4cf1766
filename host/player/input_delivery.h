// The mouse and the keyboard reaching the movie: once a frame, after its enterFrame and before
// its exitFrame (where Director's event loop handles them while the frame waits to end), the
// player hands over the frame's events from the --input file and from the window, in that
// order. The input model (input/input_model.h) says which Lingo events they cause; they go to
// the interpreter one by one, and the first failure or halt ends the frame's input there.
// Host thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "host/input/input_model.h"
#include "host/input/input_script.h"
#include "host/lingo/interpreter.h"
#include "host/stage/sprite_channel.h"

namespace player {

// The sprites drawn on the stage this frame, which the mouse can be over.
using FrameSprites = std::function<std::span<const stage::SpriteChannel>()>;

class InputDelivery {
 public:
  InputDelivery(input::InputScript script, int stage_width, int stage_height)
      : script_(std::move(script)), stage_width_(stage_width), stage_height_(stage_height) {}

  // What scripts read; it lives as long as this object.
  const input::InputState& state() const { return model_.state(); }
  // Where the sprites come from; until it is set, no sprite is ever under the mouse.
  void set_sprites(FrameSprites sprites) { sprites_ = std::move(sprites); }

  // Delivers movie frame `frame`'s input: the sprites under a mouse that stayed still, the
  // scripted events, the `live` ones, then mouseWithin.
  host::lingo::Outcome Deliver(std::int64_t frame, std::span<const input::InputEvent> live,
                               host::lingo::Interpreter& interpreter);

 private:
  int SpriteAt(input::StagePoint point) const;

  input::InputScript script_;
  input::InputModel model_;
  FrameSprites sprites_;
  int stage_width_;
  int stage_height_;
};

}  // namespace player
