#include "host/lingo/sprite_properties.h"

#include <string>

#include "host/lingo/movie_references.h"
#include "host/lingo/rgb_list.h"
#include "host/lingo/scanner.h"
#include "host/lingo/script_error.h"
#include "host/lingo/value_ops.h"
#include "host/loader/closest_name.h"
#include "host/sprites/director_palette.h"
#include "host/sprites/sprite_geometry.h"

namespace host::lingo {
namespace {

using sprites::Sprite;

// The properties this file answers, for the messages.
constexpr std::string_view kNames[] = {
    "member", "memberNum", "loc",    "locH",      "locV",    "rect",      "left",
    "top",    "right",     "bottom", "width",     "height",  "visible",   "locZ",
    "blend",  "ink",       "color",  "foreColor", "bgColor", "backColor", "puppet",
};

// The inks Director numbers, 0 to 63, as the score takes them.
constexpr int kLastInk = 63;

const cast::CastMember* MemberOf(const SpriteScope& scope, const Sprite& sprite) {
  if (scope.cast == nullptr || !sprite.has_member()) return nullptr;
  return scope.cast->Get(sprite.member);
}

Value RectValue(const stage::StageRect& r) {
  return Value::Adopt(MakeRect(MoaRect{r.top, r.left, r.bottom, r.right}));
}

std::string Named(int channel, std::string_view name) {
  return "the " + std::string(name) + " of sprite " + std::to_string(channel);
}

// An integer of first..last for the property.
int IntegerIn(const MoaMmValue& value, int channel, std::string_view name, int first, int last) {
  const std::int32_t n = IntegerArgument(value, Named(channel, name));
  if (n < first || n > last) {
    throw RuntimeFault(Named(channel, name) + " is " + std::to_string(first) + " to " +
                       std::to_string(last) + ", got " + std::to_string(n));
  }
  return n;
}

MoaPoint PointArgument(const MoaMmValue& value, const std::string& what) {
  if (KindOf(value) != ValueKind::kPoint) {
    throw RuntimeFault(what + " is a point, such as point(100, 50), got " + KindName(value));
  }
  return RoundedPoint(CoordinatesOfPoint(value));
}

stage::StageRect RectArgument(const MoaMmValue& value, const std::string& what) {
  if (KindOf(value) != ValueKind::kRect) {
    throw RuntimeFault(what + " is a rect, such as rect(0, 0, 64, 48), got " + KindName(value));
  }
  const RectCoordinates c = CoordinatesOfRect(value);
  return {RoundedCoordinate(c[0]), RoundedCoordinate(c[1]), RoundedCoordinate(c[2]),
          RoundedCoordinate(c[3])};
}

// Moves and stretches the sprite to `rect`, which must not be inverted.
void PlaceSprite(Sprite& sprite, const cast::CastMember* member, const stage::StageRect& rect,
                 const std::string& what) {
  if (rect.right < rect.left || rect.bottom < rect.top) {
    throw RuntimeFault(what +
                       " would be inverted: its right is left of its left or its bottom "
                       "above its top");
  }
  sprites::SetSpriteRect(sprite, member, rect);
}

// The member a script gives: a member reference of cast library 1, a number (0 for none) or
// a name of cast library 1.
int MemberArgument(const SpriteScope& scope, const MoaMmValue& value, int channel) {
  const std::string what = Named(channel, "member");
  if (const MemberReference* member = MemberReferenceOf(value)) {
    if (member->cast_lib() != 1 && member->number() != 0) {
      throw RuntimeFault(what + ": the player has one cast library, castLib 1, got castLib " +
                         std::to_string(member->cast_lib()));
    }
    return member->number();
  }
  if (KindOf(value) == ValueKind::kString) {
    const std::string_view name = StringOf(value);
    const int number = scope.cast != nullptr ? scope.cast->Find(name) : 0;
    if (number == 0)
      throw RuntimeFault(what + ": no member is named \"" + std::string(name) + "\"");
    return number;
  }
  if (KindOf(value) == ValueKind::kInteger || KindOf(value) == ValueKind::kFloat) {
    return IntegerIn(value, channel, "member", 0, cast::CastLibrary::kLastMember);
  }
  throw RuntimeFault(what + " is a member, its number or its name, got " + KindName(value));
}

}  // namespace

sprites::SpriteColor ColorArgument(const MoaMmValue& value, std::string_view what) {
  const std::string message = std::string(what) +
                              " is a palette index, 0 to 255, or a list [red, green, blue] of 0 "
                              "to 255 each";
  if (KindOf(value) == ValueKind::kInteger) {
    const std::int32_t index = IntegerOf(value);
    if (index < 0 || index >= sprites::kPaletteSize) {
      throw RuntimeFault(message + ", got " + std::to_string(index));
    }
    return {sprites::PaletteColor(index), index};
  }
  stage::StageColor rgb;
  std::size_t bad = kNotRgbList;
  if (ReadRgbList(value, &rgb, &bad)) return {rgb, -1};
  if (bad != kNotRgbList) {
    throw RuntimeFault(message + ", got a list holding " + KindName(ListOf(value)[bad]));
  }
  throw RuntimeFault(message + ", got " + KindName(value));
}

Value ColorValue(const sprites::SpriteColor& color) {
  if (color.palette_index >= 0) return Integer(color.palette_index);
  return RgbList(color.rgb);
}

stage::StageRect SpriteRectOf(const SpriteScope& scope, int channel) {
  const Sprite& sprite = scope.stage.channels.Get(channel);
  return sprites::SpriteRect(sprite, MemberOf(scope, sprite));
}

Value SpriteProperty(const SpriteScope& scope, int channel, std::string_view name) {
  const Sprite& sprite = scope.stage.channels.Get(channel);
  const auto is = [name](std::string_view known) { return SameWord(name, known); };
  const stage::StageRect rect = SpriteRectOf(scope, channel);
  if (is("member")) {
    return Value::Adopt(MakeObject(new MemberReference(sprite.cast_lib(), sprite.member)));
  }
  if (is("memberNum")) return Integer(sprite.member);
  if (is("loc")) return Value::Adopt(MakePoint(MoaPoint{sprite.loc_v, sprite.loc_h}));
  if (is("locH")) return Integer(sprite.loc_h);
  if (is("locV")) return Integer(sprite.loc_v);
  if (is("rect")) return RectValue(rect);
  if (is("left")) return Integer(rect.left);
  if (is("top")) return Integer(rect.top);
  if (is("right")) return Integer(rect.right);
  if (is("bottom")) return Integer(rect.bottom);
  if (is("width")) return Integer(std::int64_t{rect.right} - rect.left);
  if (is("height")) return Integer(std::int64_t{rect.bottom} - rect.top);
  if (is("visible")) return Boolean(sprite.visible);
  if (is("locZ")) return Integer(sprite.locZ);
  if (is("blend")) return Integer(sprite.blend);
  if (is("ink")) return Integer(sprite.ink);
  if (is("color") || is("foreColor")) return ColorValue(sprite.fore_color);
  if (is("bgColor") || is("backColor")) return ColorValue(sprite.back_color);
  if (is("puppet")) return Boolean(scope.stage.channels.IsPuppet(channel));
  throw RuntimeFault("sprite " + std::to_string(channel) + " has no property '" +
                     std::string(name) + "'" + DidYouMean(name, kNames));
}

void SetSpriteProperty(const SpriteScope& scope, int channel, std::string_view name,
                       const MoaMmValue& value) {
  sprites::SpriteChannels& channels = scope.stage.channels;
  Sprite& sprite = channels.Change(channel);
  const auto is = [name](std::string_view known) { return SameWord(name, known); };
  const std::string what = Named(channel, name);
  const cast::CastMember* member = MemberOf(scope, sprite);
  const stage::StageRect rect = sprites::SpriteRect(sprite, member);
  // One edge of the rect moved, the others kept.
  const auto move_edge = [&](std::int32_t stage::StageRect::*edge) {
    stage::StageRect moved = rect;
    moved.*edge = IntegerArgument(value, what);
    PlaceSprite(sprite, member, moved, what);
  };
  if (is("member")) {
    sprite.member = MemberArgument(scope, value, channel);
  } else if (is("memberNum")) {
    sprite.member = IntegerIn(value, channel, name, 0, cast::CastLibrary::kLastMember);
  } else if (is("loc")) {
    const MoaPoint loc = PointArgument(value, what);
    sprite.loc_h = loc.h;
    sprite.loc_v = loc.v;
  } else if (is("locH")) {
    sprite.loc_h = IntegerArgument(value, what);
  } else if (is("locV")) {
    sprite.loc_v = IntegerArgument(value, what);
  } else if (is("rect")) {
    PlaceSprite(sprite, member, RectArgument(value, what), what);
  } else if (is("left")) {
    move_edge(&stage::StageRect::left);
  } else if (is("top")) {
    move_edge(&stage::StageRect::top);
  } else if (is("right")) {
    move_edge(&stage::StageRect::right);
  } else if (is("bottom")) {
    move_edge(&stage::StageRect::bottom);
  } else if (is("width") || is("height")) {
    // Stretched about the regPoint: the loc stays where it is.
    const std::int32_t side = IntegerArgument(value, what);
    if (side < 0) throw RuntimeFault(what + " cannot be negative, got " + std::to_string(side));
    sprites::SpriteSize size{rect.right - rect.left, rect.bottom - rect.top};
    (is("width") ? size.width : size.height) = side;
    sprite.size = size;
  } else if (is("visible")) {
    sprite.visible = IsTrue(value);
  } else if (is("locZ")) {
    sprite.locZ = IntegerArgument(value, what);
  } else if (is("blend")) {
    sprite.blend = IntegerIn(value, channel, name, 0, 100);
  } else if (is("ink")) {
    sprite.ink = IntegerIn(value, channel, name, 0, kLastInk);
  } else if (is("color") || is("foreColor")) {
    sprite.fore_color = ColorArgument(value, what);
  } else if (is("bgColor") || is("backColor")) {
    sprite.back_color = ColorArgument(value, what);
  } else if (is("puppet")) {
    channels.SetPuppet(channel, IsTrue(value));
  } else {
    throw RuntimeFault("sprite " + std::to_string(channel) + " has no property '" +
                       std::string(name) + "' to set" + DidYouMean(name, kNames));
  }
}

}  // namespace host::lingo
