// The soft-edge blend of the mask fill into the foreground. An edge cell's value m (1 to 8)
// counts the foreground cells of its 3 x 3 block; the mask fill's byte M gets the weight
// a = 1 - m * k, with k the double nearest 1/9, and the foreground's byte F the weight
// b = 1 - a. The result is the integer part of a * M + b * F, each product rounded to double
// before the sum: every file that includes this header is built without contraction into
// fused multiply-adds, which would change the rounding.
#pragma once

#include <cstdint>

namespace velantor {

inline constexpr int kFullCoverage = 9;

struct BlendWeights {
  double a[kFullCoverage];
  double b[kFullCoverage];
};

// a and b for m = 0..8, computed as above.
inline BlendWeights MakeBlendWeights() {
  BlendWeights w{};
  const double k = 1.0 / 9.0;
  for (int m = 0; m < kFullCoverage; ++m) {
    w.a[m] = 1.0 - m * k;
    w.b[m] = 1.0 - w.a[m];
  }
  return w;
}

inline const BlendWeights& SoftEdgeWeights() {
  static const BlendWeights weights = MakeBlendWeights();
  return weights;
}

}  // namespace velantor
