// One thing the user did with the mouse or the keyboard, as the --input file and the window
// give it: the player's input model (input_model.h) turns it into Lingo's events.
#pragma once

#include "host/input/keys.h"

namespace input {

// A point on the stage, in stage pixels from its top left corner; it may lie off the stage.
struct StagePoint {
  int h = 0;
  int v = 0;
  bool operator==(const StagePoint&) const = default;
};

struct InputEvent {
  enum class Kind { kMove, kMouseDown, kMouseUp, kRightMouseDown, kRightMouseUp, kKeyDown, kKeyUp };
  Kind kind = Kind::kMove;
  // Where the mouse is as it happens; a button event without one happens where the mouse is.
  bool has_point = false;
  StagePoint point;
  // For the key events.
  const Key* key = nullptr;
};

}  // namespace input
