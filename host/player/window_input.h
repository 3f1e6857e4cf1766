// The mouse and the keys in the stage window, as the SDL2 module reports them (in the window's
// own coordinates, keys by name), and their translation into the input model's events in stage
// coordinates. The window may be resized: the stage is stretched over all of it, so a window
// point maps to the stage pixel drawn there. Any thread.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "host/input/input_event.h"

namespace player {

struct WindowInput {
  enum class Kind { kMove, kLeftDown, kLeftUp, kRightDown, kRightUp, kKeyDown, kKeyUp };
  Kind kind = Kind::kMove;
  // Where the pointer is, in window pixels from its top left corner, and the window's size then.
  int x = 0;
  int y = 0;
  int window_width = 0;
  int window_height = 0;
  // The key, by a name input/keys.h knows ("a", "left", "shift"); empty for the mouse.
  std::string key;
};

// The stage pixel shown at window point (x, y): x * stage_width / window_width rounded down
// (towards minus infinity, for a pointer held down and dragged out past the left edge), and y
// likewise. A window of no size shows nothing to map through: the point is kept as it is.
input::StagePoint StagePointOfWindow(int x, int y, int window_width, int window_height,
                                     int stage_width, int stage_height);

// The model's event for a window event; none for a key input/keys.h does not know.
std::optional<input::InputEvent> InputFromWindow(const WindowInput& event, int stage_width,
                                                 int stage_height);

// The model's events for what happened in the window since the last frame, in order. A run of
// pointer moves counts as its last one: a movie looks at the mouse once per event, as Director
// does, and each look may test every sprite's pixels.
std::vector<input::InputEvent> InputsFromWindow(std::span<const WindowInput> events,
                                                int stage_width, int stage_height);

}  // namespace player
