// A sprite's ink: how each of its pixels meets the stage beneath. The numbers are Director's
// (the sprite's ink property). For every ink, s is the sprite's pixel after stretching, d the
// stage pixel beneath it, and each of red, green and blue is worked out on its own:
//
//   copy (0)                    s; the whole rectangle, white included.
//   matte (8)                   s, except where the bitmap is white and that white joins the
//                               bitmap's edge through white neighbours (up, down, left, right):
//                               that outer white is transparent, white inside the figure shows.
//   blend (32)                  s, mixed with d by the sprite's blend (below).
//   add pin (33)                min(s + d, 255).
//   add (34)                    (s + d) mod 256: bright sums wrap round to dark.
//   subtract pin (35)           max(d - s, 0).
//   background transparent (36) s, except that every pixel of the sprite's back colour is
//                               transparent, wherever it lies in the bitmap.
//   lightest (37)               max(s, d).
//   subtract (38)               (d - s) mod 256.
//   darkest (39)                min(s, d).
//
// The blend (0 to 100, clamped there) then mixes every ink's result r with d, so that blend
// 100 leaves r and blend 0 leaves the stage as it was:
//   w = (blend * 256 + 50) / 100          (0 to 256)
//   shown = (r * w + d * (256 - w) + 128) / 256   (integer division)
// Transparent pixels leave d untouched at any blend.
//
// Director's other inks (transparent, reverse, ghost, the not- inks, mask) are not drawn by
// this compositor: a sprite with one of them, or with a number that names no ink, draws as
// copy. DrawnInk says which ink a number is drawn as.
#pragma once

namespace stage {

enum class Ink : int {
  kCopy = 0,
  kMatte = 8,
  kBlend = 32,
  kAddPin = 33,
  kAdd = 34,
  kSubtractPin = 35,
  kBackgroundTransparent = 36,
  kLightest = 37,
  kSubtract = 38,
  kDarkest = 39,
};

// The ink a sprite's ink number is drawn as: itself when this compositor draws it, else copy.
Ink DrawnInk(int inkNumber);

// The blend clamped to 0..100 as the weight w of the rule above, 0 to 256.
unsigned BlendWeight(int blend);

}  // namespace stage
