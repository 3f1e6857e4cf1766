// What a movie can ask about the mouse and the keyboard (`the mouseH`, `the clickOn`, `the key`,
// `keyPressed()`, ...), as the input model (input_model.h) keeps it. Host thread only.
#pragma once

#include <bitset>
#include <string>

#include "host/input/input_event.h"
#include "host/input/keys.h"

namespace input {

// Key codes run from 0 to 127.
inline constexpr int kKeyCodeCount = 128;

struct InputState {
  // The mouse starts off the stage, so that no sprite is under it until something moves it.
  StagePoint mouse{-1, -1};
  bool mouse_down = false;
  bool right_mouse_down = false;
  // The sprite channel under the mouse; 0 for none.
  int rollover = 0;
  // The sprite channel and the point of the last mouse press; 0 and (-1, -1) before any.
  int click_on = 0;
  StagePoint click_loc{-1, -1};
  // The last key pressed: what it typed (empty before any) and its code.
  std::string last_key;
  int last_key_code = 0;
  // The keys held now, modifiers included, by code.
  std::bitset<kKeyCodeCount> held;

  bool Holds(int code) const { return code >= 0 && code < kKeyCodeCount && held.test(code); }
  bool Holds(Modifier modifier) const { return Holds(ModifierKeyCode(modifier)); }
};

}  // namespace input
