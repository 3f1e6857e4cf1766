// The stage shown live in a window, through the SDL2 module (stage_window_module.h) when the
// build found SDL2; without it, opening fails with a message saying so.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/host_result.h"
#include "host/imaging/image.h"
#include "host/player/window_input.h"

namespace player {

class StageWindow {
 public:
  virtual ~StageWindow() = default;
  // Shows the picture, scaled to the window.
  virtual void Show(const host::Image& stage) = 0;
  // Handles the window's events; true once the user closed it (or pressed Escape).
  virtual bool Closed() = 0;
  // Handles the window's events; answers the mouse and key events since the last call, oldest
  // first (Escape closes the window and is not among them).
  virtual std::vector<WindowInput> TakeInput() = 0;
};

// A window of the stage's size titled `title`, or why no window can be opened (no display, no
// SDL2 in this build, or its module or SDL2's libraries missing).
host::Result<std::unique_ptr<StageWindow>> OpenStageWindow(int width, int height,
                                                           const std::string& title);

}  // namespace player
