// SDL's mouse and keyboard events as the stage window reports them to the player
// (window_input.h). Built into the SDL2 module only; pure, so it is tested without a display.
#pragma once

#include <SDL.h>

#include <optional>

#include "host/player/window_input.h"

namespace player {

// The window event for an SDL event, given the window's size; none for the events the movie
// is not told about (other buttons, the window's own events, Escape, which closes the window).
std::optional<WindowInput> WindowInputFromSdl(const SDL_Event& event, int window_width,
                                              int window_height);

}  // namespace player
