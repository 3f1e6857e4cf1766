#include "host/lingo/lingo_image.h"

#include <cstddef>

#include "host/lingo/rgb_list.h"
#include "host/lingo/scanner.h"
#include "host/lingo/script_error.h"
#include "host/lingo/value_ops.h"
#include "host/loader/closest_name.h"

namespace host::lingo {
namespace {

// Director's image methods that draw or change the picture.
constexpr std::string_view kDrawingMethods[] = {
    "setPixel",    "fill",         "copyPixels", "draw",     "crop",           "duplicate",
    "createMatte", "extractAlpha", "setAlpha",   "useAlpha", "trimWhiteSpace",
};

constexpr std::string_view kProperties[] = {"width", "height", "rect", "depth"};

}  // namespace

std::string LingoImage::Describe() const {
  return "<image " + std::to_string(picture_.width) + "x" + std::to_string(picture_.height) + ", " +
         std::to_string(depth_) + " bits>";
}

Value ImageProperty(const LingoImage& image, std::string_view name) {
  const Image& picture = image.picture();
  if (SameWord(name, "width")) return Integer(picture.width);
  if (SameWord(name, "height")) return Integer(picture.height);
  if (SameWord(name, "depth")) return Integer(image.depth());
  if (SameWord(name, "rect")) {
    return Value::Adopt(
        MakeRect(MoaRect{.top = 0, .left = 0, .bottom = picture.height, .right = picture.width}));
  }
  throw RuntimeFault("an image has no property '" + std::string(name) + "'" +
                     DidYouMean(name, kProperties) + ": it has width, height, rect and depth");
}

Value CallImageMethod(const LingoImage& image, std::string_view name,
                      const std::vector<Value>& args) {
  if (SameWord(name, "getPixel")) {
    std::int32_t x = 0;
    std::int32_t y = 0;
    if (args.size() == 1 && args[0].kind() == ValueKind::kPoint) {
      const MoaPoint at = PointOf(args[0].get());
      x = at.h;
      y = at.v;
    } else if (args.size() == 2) {
      x = IntegerArgument(args[0].get(), "getPixel's x");
      y = IntegerArgument(args[1].get(), "getPixel's y");
    } else {
      throw RuntimeFault("getPixel() expects x and y, or a point, got " +
                         std::to_string(args.size()) + " argument" + (args.size() == 1 ? "" : "s"));
    }
    const Image& picture = image.picture();
    if (!IsWholeImage(picture) || x < 0 || y < 0 || x >= picture.width || y >= picture.height) {
      return Value();
    }
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) +
                            static_cast<std::size_t>(x)) *
                           3;
    return RgbList({picture.rgb[at], picture.rgb[at + 1], picture.rgb[at + 2]});
  }
  for (std::string_view drawing : kDrawingMethods) {
    if (SameWord(name, drawing)) {
      throw RuntimeFault("'" + std::string(drawing) +
                         "' is not available in this player: a member's image is read only "
                         "(width, height, rect, depth and getPixel)");
    }
  }
  throw RuntimeFault("an image has no method '" + std::string(name) + "'" +
                     DidYouMean(name, kDrawingMethods) + ": it answers getPixel");
}

}  // namespace host::lingo
