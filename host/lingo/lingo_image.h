// `member(n).image`: a bitmap member's picture as a value a script reads. It is a copy taken
// when the script asks, so a grab into the member afterwards does not change an image already
// held. Reading is all it does: its width, height, rect and depth, and the colour of a pixel.
// Drawing into it (setPixel, fill, copyPixels, draw and the other image methods) is left out,
// and stops the movie with a message that says so.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/imaging/image.h"
#include "host/values/symbol_table.h"
#include "host/values/value.h"

namespace host::lingo {

class LingoImage final : public HostObject {
 public:
  LingoImage(Image picture, int depth) : picture_(std::move(picture)), depth_(depth) {}
  // As Director's message window shows one, with its size and depth.
  std::string Describe() const override;
  const Image& picture() const { return picture_; }
  int depth() const { return depth_; }

 private:
  Image picture_;
  int depth_;
};

inline const LingoImage* LingoImageOf(const MoaMmValue& value) {
  if (KindOf(value) != ValueKind::kObject) return nullptr;
  return dynamic_cast<const LingoImage*>(ObjectOf(value));
}

// `image.width`, `.height`, `.rect` (rect(0, 0, width, height)) and `.depth`; RuntimeFault for
// any other name.
Value ImageProperty(const LingoImage& image, std::string_view name);

// `image.getPixel(x, y)` or `image.getPixel(point(x, y))`: the pixel's colour as [red, green,
// blue], VOID outside the picture. Every other method throws RuntimeFault: the drawing methods
// saying they are left out, unknown names saying there is no such method.
Value CallImageMethod(const LingoImage& image, std::string_view name,
                      const std::vector<Value>& args);

}  // namespace host::lingo
