// The colours Director's palette indices name. Director's stage colour and a sprite's fore and
// back colours, given as numbers, index the system palette of 256 colours; this is the
// Macintosh system palette, Director's default palette on both platforms.
#pragma once

#include "host/stage/stage_color.h"

namespace sprites {

inline constexpr int kPaletteSize = 256;

// The colour of index 0 to 255: 0 to 214 the 6 x 6 x 6 cube of the multiples of 0x33 from
// white down, red slowest and blue fastest, without black; 215 to 254 four ramps of ten
// (red, green, blue, grey) through the values the cube leaves out, 0xEE down to 0x11; 255
// black. The index must lie in 0..255.
stage::StageColor PaletteColor(int index);

}  // namespace sprites
