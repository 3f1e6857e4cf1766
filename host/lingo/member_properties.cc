#include "host/lingo/member_properties.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "host/cast/shape_raster.h"
#include "host/lingo/lingo_image.h"
#include "host/lingo/rgb_list.h"
#include "host/lingo/scanner.h"
#include "host/lingo/script_error.h"
#include "host/lingo/value_ops.h"
#include "host/loader/closest_name.h"
#include "host/text/text_style.h"

namespace host::lingo {
namespace {

using cast::CastMember;
using cast::MemberType;

constexpr unsigned Bit(MemberType type) { return 1u << static_cast<unsigned>(type); }
constexpr unsigned kBitmap = Bit(MemberType::kBitmap);
constexpr unsigned kShape = Bit(MemberType::kShape);
constexpr unsigned kTexts = Bit(MemberType::kText) | Bit(MemberType::kField);
constexpr unsigned kFilled =
    kBitmap | kShape | kTexts | Bit(MemberType::kScript);  // every member that is not empty
constexpr unsigned kEvenEmpty = kFilled | Bit(MemberType::kEmpty);

std::string Named(const CastMember& member) { return "member " + std::to_string(member.number); }

Value SymbolValue(std::string_view name, SymbolTable& symbols) {
  return Value::Adopt(MakeSymbol(symbols.Intern(name)));
}

const cast::ShapeMember& ShapeOf(const CastMember& m) {
  return std::get<cast::ShapeMember>(m.data);
}
cast::ShapeMember& ShapeOf(CastMember& m) { return std::get<cast::ShapeMember>(m.data); }
const cast::TextMember& TextOf(const CastMember& m) { return std::get<cast::TextMember>(m.data); }
cast::TextMember& TextOf(CastMember& m) { return std::get<cast::TextMember>(m.data); }

// Argument readers: each names the property and the member in its message.
std::string WhatIs(std::string_view property, const CastMember& member) {
  return "the " + std::string(property) + " of " + Named(member);
}

std::string_view StringArgument(const MoaMmValue& value, std::string_view property,
                                const CastMember& member) {
  if (KindOf(value) != ValueKind::kString) {
    throw RuntimeFault(WhatIs(property, member) + " is a string, got " + KindName(value));
  }
  return StringOf(value);
}

std::int32_t SizeArgument(const MoaMmValue& value, std::string_view property,
                          const CastMember& member, std::int32_t largest) {
  const std::int32_t size = IntegerArgument(value, WhatIs(property, member));
  if (size < 0 || size > largest) {
    throw RuntimeFault(WhatIs(property, member) + " is 0 to " + std::to_string(largest) + ", got " +
                       std::to_string(size));
  }
  return size;
}

stage::StageColor ColorArgument(const MoaMmValue& value, std::string_view property,
                                const CastMember& member) {
  const std::string expected =
      WhatIs(property, member) + " is a list [red, green, blue] of 0 to 255";
  stage::StageColor color;
  std::size_t bad = kNotRgbList;
  if (ReadRgbList(value, &color, &bad)) return color;
  if (bad == kNotRgbList) throw RuntimeFault(expected + ", got " + KindName(value));
  throw RuntimeFault(expected + ", got " + KindName(ListOf(value)[bad]) + " at " +
                     std::to_string(bad + 1));
}

// ---- the properties ----

// A property whose values are symbols, each standing for one value of an enum.
template <class Enum>
struct SymbolFor {
  Enum value;
  std::string_view name;
};

constexpr SymbolFor<cast::ShapeKind> kShapeKinds[] = {
    {cast::ShapeKind::kRect, "rect"},
    {cast::ShapeKind::kOval, "oval"},
    {cast::ShapeKind::kRoundRect, "roundRect"},
    {cast::ShapeKind::kLine, "line"},
};
constexpr SymbolFor<text::TextAlignment> kAlignments[] = {
    {text::TextAlignment::kLeft, "left"},
    {text::TextAlignment::kCenter, "center"},
    {text::TextAlignment::kRight, "right"},
};

// The symbol of `value`; every value of the enums above has one.
template <class Enum, std::size_t N>
Value SymbolOfValue(const SymbolFor<Enum> (&table)[N], Enum value, SymbolTable& symbols) {
  for (const SymbolFor<Enum>& entry : table) {
    if (entry.value == value) return SymbolValue(entry.name, symbols);
  }
  return SymbolValue(table[0].name, symbols);
}

// The value `v` names, or RuntimeFault listing the symbols the property takes.
template <class Enum, std::size_t N>
Enum ValueOfSymbol(const SymbolFor<Enum> (&table)[N], const MoaMmValue& v,
                   std::string_view property, const CastMember& member, SymbolTable& symbols) {
  std::string choices;
  for (std::size_t i = 0; i < N; ++i) {
    choices += std::string(i == 0       ? ""
                           : i + 1 == N ? " or "
                                        : ", ") +
               "#" + std::string(table[i].name);
  }
  if (KindOf(v) != ValueKind::kSymbol) {
    throw RuntimeFault(WhatIs(property, member) + " is one of " + choices + ", got " + KindName(v));
  }
  const std::string_view name = symbols.Name(SymbolOf(v));
  for (const SymbolFor<Enum>& entry : table) {
    if (SameWord(name, entry.name)) return entry.value;
  }
  throw RuntimeFault(WhatIs(property, member) + " is one of " + choices + ", got #" +
                     std::string(name));
}

Value GetName(const CastMember& m, SymbolTable&) { return Text(m.name); }
void SetName(CastMember& m, const MoaMmValue& v, SymbolTable&) {
  m.name = std::string(StringArgument(v, "name", m));
}

Value GetNumber(const CastMember& m, SymbolTable&) { return Integer(m.number); }

Value GetType(const CastMember& m, SymbolTable& symbols) {
  return SymbolValue(cast::MemberTypeName(m.type()), symbols);
}

Value GetWidth(const CastMember& m, SymbolTable&) { return Integer(m.width()); }
Value GetHeight(const CastMember& m, SymbolTable&) { return Integer(m.height()); }
Value GetRect(const CastMember& m, SymbolTable&) {
  const cast::MemberRect r = m.rect();
  return Value::Adopt(
      MakeRect(MoaRect{.top = r.top, .left = r.left, .bottom = r.bottom, .right = r.right}));
}

// A shape's size is its own; a text's width is the box it wraps in, and its height follows
// from the text.
void SetWidth(CastMember& m, const MoaMmValue& v, SymbolTable&) {
  if (m.type() == MemberType::kShape) {
    ShapeOf(m).width = SizeArgument(v, "width", m, cast::kMaxShapeSide);
  } else {
    TextOf(m).style.box_width = SizeArgument(v, "width", m, text::kMaxTextSide);
  }
}
void SetHeight(CastMember& m, const MoaMmValue& v, SymbolTable&) {
  ShapeOf(m).height = SizeArgument(v, "height", m, cast::kMaxShapeSide);
}
void SetRect(CastMember& m, const MoaMmValue& v, SymbolTable& symbols) {
  if (KindOf(v) != ValueKind::kRect) {
    throw RuntimeFault(WhatIs("rect", m) + " is a rect, got " + KindName(v));
  }
  const MoaRect r = RectOf(v);
  // In 64 bits: the sides of rect(-2147483648, 0, 2147483647, 0) pass 32. A side beyond them
  // is refused by SizeArgument all the same, so the clamp changes no answer.
  const auto side = [](std::int64_t from, std::int64_t to) {
    return Integer(static_cast<std::int32_t>(
        std::clamp<std::int64_t>(to - from, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max())));
  };
  const Value width = side(r.left, r.right);
  const Value height = side(r.top, r.bottom);
  // Both sides are checked before either changes.
  if (m.type() == MemberType::kShape) {
    (void)SizeArgument(height.get(), "rect's height", m, cast::kMaxShapeSide);
    SetWidth(m, width.get(), symbols);
    SetHeight(m, height.get(), symbols);
  } else {
    SetWidth(m, width.get(), symbols);
  }
}

Value GetRegPoint(const CastMember& m, SymbolTable&) {
  return Value::Adopt(MakePoint(MoaPoint{.v = m.regPoint.v, .h = m.regPoint.h}));
}
void SetRegPoint(CastMember& m, const MoaMmValue& v, SymbolTable&) {
  if (KindOf(v) != ValueKind::kPoint) {
    throw RuntimeFault(WhatIs("regPoint", m) + " is a point, got " + KindName(v));
  }
  const MoaPoint p = PointOf(v);
  m.regPoint = {p.h, p.v};
}

Value GetDepth(const CastMember& m, SymbolTable&) {
  return Integer(std::get<cast::BitmapMember>(m.data).depth);
}
Value GetImage(const CastMember& m, SymbolTable&) {
  const cast::BitmapMember& bitmap = std::get<cast::BitmapMember>(m.data);
  return Value::Adopt(MakeObject(new LingoImage(bitmap.picture, bitmap.depth)));
}

Value GetText(const CastMember& m, SymbolTable&) { return Text(TextOf(m).text); }
void SetText(CastMember& m, const MoaMmValue& v, SymbolTable&) {
  TextOf(m).text = std::string(StringArgument(v, "text", m));
  // The size measured for the old text no longer holds.
  TextOf(m).measured_width = 0;
  TextOf(m).measured_height = 0;
}

Value GetShapeType(const CastMember& m, SymbolTable& symbols) {
  return SymbolOfValue(kShapeKinds, ShapeOf(m).kind, symbols);
}
void SetShapeType(CastMember& m, const MoaMmValue& v, SymbolTable& symbols) {
  ShapeOf(m).kind = ValueOfSymbol(kShapeKinds, v, "shapeType", m, symbols);
}

Value GetFilled(const CastMember& m, SymbolTable&) { return Boolean(ShapeOf(m).filled); }
void SetFilled(CastMember& m, const MoaMmValue& v, SymbolTable&) { ShapeOf(m).filled = IsTrue(v); }

Value GetLineSize(const CastMember& m, SymbolTable&) { return Integer(ShapeOf(m).line_size); }
void SetLineSize(CastMember& m, const MoaMmValue& v, SymbolTable&) {
  ShapeOf(m).line_size = SizeArgument(v, "lineSize", m, cast::kMaxShapeLineSize);
}

Value GetColor(const CastMember& m, SymbolTable&) {
  if (m.type() == MemberType::kShape) return RgbList(ShapeOf(m).color);
  return RgbList(TextOf(m).style.color);
}
void SetColor(CastMember& m, const MoaMmValue& v, SymbolTable&) {
  const stage::StageColor color = ColorArgument(v, "color", m);
  if (m.type() == MemberType::kShape) {
    ShapeOf(m).color = color;
  } else {
    TextOf(m).style.color = color;
  }
}

Value GetFont(const CastMember& m, SymbolTable&) { return Text(TextOf(m).style.font); }
void SetFont(CastMember& m, const MoaMmValue& v, SymbolTable&) {
  const std::string_view font = StringArgument(v, "font", m);
  if (font.empty()) throw RuntimeFault(WhatIs("font", m) + " names a font, got \"\"");
  TextOf(m).style.font = std::string(font);
}

Value GetFontSize(const CastMember& m, SymbolTable&) { return Integer(TextOf(m).style.size); }
void SetFontSize(CastMember& m, const MoaMmValue& v, SymbolTable&) {
  const std::int32_t size = IntegerArgument(v, WhatIs("fontSize", m));
  if (size < text::kMinFontSize || size > text::kMaxFontSize) {
    throw RuntimeFault(WhatIs("fontSize", m) + " is " + std::to_string(text::kMinFontSize) +
                       " to " + std::to_string(text::kMaxFontSize) + ", got " +
                       std::to_string(size));
  }
  TextOf(m).style.size = size;
}

// The text renderer draws plain text only, so #plain is the one style there is.
Value GetFontStyle(const CastMember&, SymbolTable& symbols) {
  Value list = Value::Adopt(MakeList());
  ListAppend(list.get(), SymbolValue("plain", symbols).get());
  return list;
}
void SetFontStyle(CastMember& m, const MoaMmValue& v, SymbolTable& symbols) {
  const auto plain = [&symbols](const MoaMmValue& style) {
    return KindOf(style) == ValueKind::kSymbol && SameWord(symbols.Name(SymbolOf(style)), "plain");
  };
  const bool only_plain =
      plain(v) || (KindOf(v) == ValueKind::kList && ListOf(v).size() == 1 && plain(ListOf(v)[0]));
  if (!only_plain) {
    throw RuntimeFault(WhatIs("fontStyle", m) +
                       " can only be [#plain]: this player draws no bold, italic or underlined "
                       "text");
  }
}

Value GetAlignment(const CastMember& m, SymbolTable& symbols) {
  return SymbolOfValue(kAlignments, TextOf(m).style.alignment, symbols);
}
void SetAlignment(CastMember& m, const MoaMmValue& v, SymbolTable& symbols) {
  TextOf(m).style.alignment = ValueOfSymbol(kAlignments, v, "alignment", m, symbols);
}

struct PropertyRule {
  std::string_view name;
  unsigned kinds;  // the member types that have it, as Bit() masks
  Value (*get)(const CastMember&, SymbolTable&);
  // Null: the member keeps it. `settable` narrows the kinds that take a new value.
  void (*set)(CastMember&, const MoaMmValue&, SymbolTable&);
  unsigned settable;
};

constexpr PropertyRule kRules[] = {
    {"name", kEvenEmpty, GetName, SetName, kFilled},
    {"number", kEvenEmpty, GetNumber, nullptr, 0},
    {"type", kEvenEmpty, GetType, nullptr, 0},
    {"width", kFilled, GetWidth, SetWidth, kShape | kTexts},
    {"height", kFilled, GetHeight, SetHeight, kShape},
    {"rect", kFilled, GetRect, SetRect, kShape | kTexts},
    {"regPoint", kFilled, GetRegPoint, SetRegPoint, kFilled},
    {"depth", kBitmap, GetDepth, nullptr, 0},
    {"image", kBitmap, GetImage, nullptr, 0},
    {"text", kTexts, GetText, SetText, kTexts},
    {"shapeType", kShape, GetShapeType, SetShapeType, kShape},
    {"filled", kShape, GetFilled, SetFilled, kShape},
    {"lineSize", kShape, GetLineSize, SetLineSize, kShape},
    {"color", kShape | kTexts, GetColor, SetColor, kShape | kTexts},
    {"foreColor", kShape | kTexts, GetColor, SetColor, kShape | kTexts},
    {"font", kTexts, GetFont, SetFont, kTexts},
    {"fontSize", kTexts, GetFontSize, SetFontSize, kTexts},
    {"fontStyle", kTexts, GetFontStyle, SetFontStyle, kTexts},
    {"alignment", kTexts, GetAlignment, SetAlignment, kTexts},
};

std::string KindOfMember(const CastMember& member) {
  return "#" + std::string(cast::MemberTypeName(member.type()));
}

// The rule of `name` that applies to `member`; RuntimeFault naming why none does.
const PropertyRule& RuleFor(const CastMember& member, std::string_view name) {
  for (const PropertyRule& rule : kRules) {
    if (!SameWord(rule.name, name)) continue;
    if ((rule.kinds & Bit(member.type())) != 0) return rule;
    if (member.type() == MemberType::kEmpty) {
      throw RuntimeFault(Named(member) + " is empty, so it has no " + std::string(rule.name) +
                         " (make a member there with new(#bitmap, " + Named(member) + ") first)");
    }
    throw RuntimeFault(Named(member) + " is a " + KindOfMember(member) + " member, which has no " +
                       std::string(rule.name));
  }
  std::vector<std::string_view> names;
  for (const PropertyRule& rule : kRules) names.push_back(rule.name);
  throw RuntimeFault("a member has no property '" + std::string(name) + "'" +
                     DidYouMean(name, names));
}

}  // namespace

Value MemberProperty(const CastMember& member, std::string_view name, SymbolTable& symbols) {
  return RuleFor(member, name).get(member, symbols);
}

void SetMemberProperty(CastMember& member, std::string_view name, const MoaMmValue& value,
                       SymbolTable& symbols) {
  const PropertyRule& rule = RuleFor(member, name);
  if (member.type() == MemberType::kEmpty) {
    throw RuntimeFault(Named(member) + " is empty: make a member there with new(#bitmap, " +
                       Named(member) + ") before setting its " + std::string(rule.name));
  }
  if (rule.set == nullptr || (rule.settable & Bit(member.type())) == 0) {
    throw RuntimeFault("the " + std::string(rule.name) + " of " + Named(member) + " (a " +
                       KindOfMember(member) + " member) cannot be set");
  }
  rule.set(member, value, symbols);
}

}  // namespace host::lingo
