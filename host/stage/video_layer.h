// The layer between the stage colour and the sprites: what the Xtra drew on the stage surface.
#pragma once

#include "host/imaging/image.h"
#include "host/stage/sprite_placement.h"

namespace stage {

// `pixels` holds the surface as it was read (top-down rows of red, green, blue from the
// stage's top left corner), and `area` is where the Xtra drew, in stage coordinates. Outside
// the area, and outside the picture, the stage colour shows. A missing picture, one whose
// bytes do not match its size, or an empty area adds nothing.
struct VideoLayer {
  const host::Image* pixels = nullptr;
  StageRect area;
};

// The stage pixels the video covers: its area, clipped to the stage and to the picture.
StageSpan VideoPart(const VideoLayer& video, int stageWidth, int stageHeight);

}  // namespace stage
