// The mouse and the keyboard as a movie sees them: applies what the user did (input_event.h) to
// the state scripts read (input_state.h) and answers the Lingo events it causes, in the order
// Director sends them. It sends nothing itself: the player hands the events to the interpreter.
//
//   mouseEnter, mouseLeave    when the sprite under the mouse changes: leave the old one, then
//                             enter the new one; to that sprite's behaviours only.
//   mouseWithin               once a frame (Settle), to the sprite under the mouse; its
//                             behaviours only.
//   mouseDown                 to the sprite under the mouse (none: channel 0), then the frame
//                             script, then the movie scripts. It sets the clickOn and clickLoc.
//   mouseUp                   where mouseDown went, when the mouse is still over that sprite (or
//                             the press was on no sprite); released over anything else, the
//                             sprite pressed gets mouseUpOutside instead, its behaviours only.
//   rightMouseDown/Up         to the sprite under the mouse, then frame and movie scripts.
//   keyDown, keyUp            to the frame script, then the movie scripts. The modifier keys
//                             alone send nothing; a held key pressed again repeats keyDown.
//
// A press of a button already down, or a release of one that is up, only moves the mouse; so
// does a keyUp of a key that is not held. Host thread only.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "host/input/input_event.h"
#include "host/input/input_state.h"

namespace input {

// The sprite channel drawn at a stage point, 0 for none (stage/sprite_hit_test.h).
using SpriteFinder = std::function<int(StagePoint point)>;

// One Lingo event to send: to the behaviours of `channel` (0: no sprite), and then, unless
// `sprite_only`, to the frame script and the movie scripts.
struct LingoEvent {
  std::string_view name;
  int channel = 0;
  bool sprite_only = false;
  bool operator==(const LingoEvent&) const = default;
};

class InputModel {
 public:
  const InputState& state() const { return state_; }

  // Applies one event; answers the Lingo events it causes.
  std::vector<LingoEvent> Apply(const InputEvent& event, const SpriteFinder& sprite_at);
  // Once a frame, before its input: the sprites may have moved under a still mouse
  // (mouseLeave, mouseEnter). The frame's events follow it.
  std::vector<LingoEvent> Settle(const SpriteFinder& sprite_at);
  // Once a frame, after its input: mouseWithin to the sprite under the mouse.
  std::vector<LingoEvent> Within() const;

 private:
  void MoveTo(StagePoint point, const SpriteFinder& sprite_at, std::vector<LingoEvent>* events);
  void Roll(int channel, std::vector<LingoEvent>* events);
  void Press(const Key& key, std::vector<LingoEvent>* events);
  void Release(const Key& key, std::vector<LingoEvent>* events);

  InputState state_;
  // The sprite the left button went down on, while it is down.
  int pressed_on_ = 0;
};

}  // namespace input
