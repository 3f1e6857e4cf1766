// The matte of a bitmap: which of its pixels a matte-ink sprite shows. Director takes out the
// white that surrounds the figure, not white inside it: a pixel is transparent when it is
// white and joins the bitmap's edge through white pixels, stepping up, down, left or right.
#pragma once

#include <cstdint>
#include <vector>

#include "host/stage/sprite_bitmap.h"

namespace stage {

// One byte per bitmap pixel, rows top-down and width bytes long: 1 where the pixel shows, 0
// where it is outer white. Empty for a bitmap that is not usable. Any thread; the bitmap is
// only read.
std::vector<std::uint8_t> MatteMask(const SpriteBitmap& bitmap);

}  // namespace stage
