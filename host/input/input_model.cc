/*
 * Turns each user event into state changes and the Lingo events they cause, collected in a fresh
 * vector on every call. Apply first moves the mouse when the event carries a point, so rollover
 * changes come before the button or key events of the same call. Settle re-tests a still mouse
 * against sprites that may have moved, and Within only reads state. MoveTo feeds Roll, which sends
 * leave before enter; Press and Release keep the held-key bits and the last key. pressed_on_
 * remembers the sprite of a left press so its release can choose mouseUp or mouseUpOutside.
 */
#include "host/input/input_model.h"

namespace input {

std::vector<LingoEvent> InputModel::Apply(const InputEvent& event, const SpriteFinder& sprite_at) {
  std::vector<LingoEvent> events;
  // Moving first means a click at a new point sends mouseLeave and mouseEnter before mouseDown,
  // and mouseDown goes to the sprite now under that point.
  if (event.has_point) MoveTo(event.point, sprite_at, &events);
  using Kind = InputEvent::Kind;
  switch (event.kind) {
    case Kind::kMove:
      break;
    case Kind::kMouseDown:
      // A second press with the button already down changes nothing beyond the move above.
      if (state_.mouse_down) break;
      state_.mouse_down = true;
      state_.click_on = state_.rollover;
      state_.click_loc = state_.mouse;
      pressed_on_ = state_.rollover;
      events.push_back({"mouseDown", pressed_on_, false});
      break;
    case Kind::kMouseUp:
      if (!state_.mouse_down) break;
      state_.mouse_down = false;
      // Example: pressed on channel 3 and released over 3 gives mouseUp to 3; released over 5 or
      // over nothing gives mouseUpOutside to 3; pressed on channel 0 gives mouseUp to 0 wherever
      // it is released.
      if (pressed_on_ == 0 || pressed_on_ == state_.rollover) {
        events.push_back({"mouseUp", pressed_on_, false});
      } else {
        events.push_back({"mouseUpOutside", pressed_on_, true});
      }
      pressed_on_ = 0;
      break;
    case Kind::kRightMouseDown:
      if (state_.right_mouse_down) break;
      state_.right_mouse_down = true;
      events.push_back({"rightMouseDown", state_.rollover, false});
      break;
    case Kind::kRightMouseUp:
      if (!state_.right_mouse_down) break;
      state_.right_mouse_down = false;
      events.push_back({"rightMouseUp", state_.rollover, false});
      break;
    case Kind::kKeyDown:
      if (event.key != nullptr) Press(*event.key, &events);
      break;
    case Kind::kKeyUp:
      if (event.key != nullptr) Release(*event.key, &events);
      break;
  }
  return events;
}

std::vector<LingoEvent> InputModel::Settle(const SpriteFinder& sprite_at) {
  std::vector<LingoEvent> events;
  MoveTo(state_.mouse, sprite_at, &events);
  return events;
}

std::vector<LingoEvent> InputModel::Within() const {
  if (state_.rollover == 0) return {};
  return {{"mouseWithin", state_.rollover, true}};
}

void InputModel::MoveTo(StagePoint point, const SpriteFinder& sprite_at,
                        std::vector<LingoEvent>* events) {
  state_.mouse = point;
  // With no finder, no sprite is ever under the mouse, so any sprite it was over gets mouseLeave.
  Roll(sprite_at ? sprite_at(point) : 0, events);
}

void InputModel::Roll(int channel, std::vector<LingoEvent>* events) {
  // The same channel again sends nothing, so a mouse resting on one sprite never repeats
  // mouseEnter.
  if (channel == state_.rollover) return;
  if (state_.rollover != 0) events->push_back({"mouseLeave", state_.rollover, true});
  state_.rollover = channel;
  if (channel != 0) events->push_back({"mouseEnter", channel, true});
}

void InputModel::Press(const Key& key, std::vector<LingoEvent>* events) {
  // Set even when already held, so pressing a held key again sends keyDown again.
  state_.held.set(static_cast<std::size_t>(key.code));
  // Modifiers change what the next key types; alone they are no keystroke.
  if (key.modifier != Modifier::kNone) return;
  // With shift held the a key types 'A' and the 1 key types '!'.
  const char typed = state_.Holds(Modifier::kShift) ? key.shifted : key.character;
  state_.last_key = std::string(1, typed);
  state_.last_key_code = key.code;
  events->push_back({"keyDown", 0, false});
}

void InputModel::Release(const Key& key, std::vector<LingoEvent>* events) {
  // A key that is not held sends nothing, which also drops a keyUp whose keyDown never came.
  if (!state_.Holds(key.code)) return;
  state_.held.reset(static_cast<std::size_t>(key.code));
  if (key.modifier != Modifier::kNone) return;
  events->push_back({"keyUp", 0, false});
}

}  // namespace input
