#include "host/stage/ink.h"

#include <algorithm>

namespace stage {

Ink DrawnInk(int inkNumber) {
  switch (inkNumber) {
    case static_cast<int>(Ink::kMatte):
    case static_cast<int>(Ink::kBlend):
    case static_cast<int>(Ink::kAddPin):
    case static_cast<int>(Ink::kAdd):
    case static_cast<int>(Ink::kSubtractPin):
    case static_cast<int>(Ink::kBackgroundTransparent):
    case static_cast<int>(Ink::kLightest):
    case static_cast<int>(Ink::kSubtract):
    case static_cast<int>(Ink::kDarkest):
      return static_cast<Ink>(inkNumber);
    default:
      return Ink::kCopy;
  }
}

unsigned BlendWeight(int blend) {
  const int clamped = std::clamp(blend, 0, 100);
  return static_cast<unsigned>((clamped * 256 + 50) / 100);
}

}  // namespace stage
