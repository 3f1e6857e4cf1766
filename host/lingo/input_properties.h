// The movie's `the` properties of the mouse and the keyboard (`the mouseH`, `the mouseLoc`, `the
// clickOn`, `the key`, `the shiftDown`, ...), read from the player's input state. A movie played
// without one (MovieServices::input null) sees a mouse that never moved and no key pressed.
#pragma once

#include <string_view>

#include "host/input/input_state.h"
#include "host/values/value.h"

namespace host::lingo {

bool IsInputProperty(std::string_view name);

// The property `name`, which IsInputProperty must know; `state` null reads the resting state.
Value InputProperty(std::string_view name, const input::InputState* state);

// The state scripts read: `state`, or the resting state when it is null.
const input::InputState& InputStateOr(const input::InputState* state);

}  // namespace host::lingo
