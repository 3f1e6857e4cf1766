#include "host/stage/ink_rows.h"

#include <algorithm>

namespace stage {
namespace {

template <InkOp kOp>
unsigned Apply(unsigned s, unsigned d) {
  switch (kOp) {
    case InkOp::kCopy:
      return s;
    case InkOp::kAddPin:
      return std::min(s + d, 255u);
    case InkOp::kAdd:
      return (s + d) & 255u;
    case InkOp::kSubtractPin:
      return d - std::min(s, d);  // max(d - s, 0) without a branch the compiler keeps
    case InkOp::kSubtract:
      return (d - s) & 255u;
    case InkOp::kLightest:
      return std::max(s, d);
    case InkOp::kDarkest:
      return std::min(s, d);
  }
  return s;
}

template <InkOp kOp>
void InkRow(const std::uint8_t* sprite, std::uint8_t* stage, std::size_t count, unsigned weight) {
  for (std::size_t k = 0; k < count; ++k, sprite += 4, stage += 4) {
    if (sprite[3] == 0) continue;
    for (int c = 0; c < 3; ++c) {
      const unsigned d = stage[c];
      const unsigned r = Apply<kOp>(sprite[c], d);
      stage[c] = static_cast<std::uint8_t>((r * weight + d * (256 - weight) + 128) >> 8);
    }
  }
}

}  // namespace

InkOp OpOfInk(Ink ink) {
  switch (ink) {
    case Ink::kAddPin:
      return InkOp::kAddPin;
    case Ink::kAdd:
      return InkOp::kAdd;
    case Ink::kSubtractPin:
      return InkOp::kSubtractPin;
    case Ink::kSubtract:
      return InkOp::kSubtract;
    case Ink::kLightest:
      return InkOp::kLightest;
    case Ink::kDarkest:
      return InkOp::kDarkest;
    case Ink::kCopy:
    case Ink::kMatte:
    case Ink::kBlend:
    case Ink::kBackgroundTransparent:
      break;
  }
  return InkOp::kCopy;
}

InkRows PortableInkRows() {
  return {{&InkRow<InkOp::kCopy>, &InkRow<InkOp::kAddPin>, &InkRow<InkOp::kAdd>,
           &InkRow<InkOp::kSubtractPin>, &InkRow<InkOp::kSubtract>, &InkRow<InkOp::kLightest>,
           &InkRow<InkOp::kDarkest>}};
}

}  // namespace stage
