// What one sprite channel draws on the stage this frame, and where. The compositor reads it
// and keeps nothing; the bitmap and matte it points to must outlive the Compose call.
#pragma once

#include <cstdint>
#include <span>

#include "host/stage/sprite_bitmap.h"
#include "host/stage/stage_color.h"

namespace stage {

// A rectangle on the stage as Director gives it: left and top inside, right and bottom just
// outside. Any values are safe: a rectangle with right <= left or bottom <= top is empty, and
// what lies off the stage is clipped.
struct StageRect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
};

struct SpriteChannel {
  int channel = 0;  // the score channel: draws after lower channels at the same locZ
  int locZ = 0;     // draws after sprites of lower locZ, whatever their channel
  SpriteBitmap bitmap;
  // Where the bitmap lands; a rectangle of another size stretches it, nearest neighbour:
  // stage column left + i shows bitmap column i * bitmap.width / (right - left), and rows
  // likewise.
  StageRect rect;
  bool visible = true;
  int ink = 0;      // Director's ink number; see ink.h for the rules and unknown numbers
  int blend = 100;  // 0 to 100, clamped
  StageColor foreColor = kBlack;  // kept for the inks that tint; none drawn here does
  StageColor backColor = kWhite;  // the colour background transparent takes out
  // For matte: the bitmap's MatteMask, as Director keeps one per cast member. Empty, or of
  // another size than the bitmap, and the compositor works it out for this call.
  std::span<const std::uint8_t> matte;
};

}  // namespace stage
