// Conversions, type tests, point() and rect().
#include <cmath>
#include <limits>
#include <string>

#include "host/lingo/builtins.h"
#include "host/lingo/cast_objects.h"
#include "host/lingo/lingo_image.h"
#include "host/lingo/lingo_objects.h"
#include "host/lingo/message_window.h"
#include "host/lingo/movie_references.h"
#include "host/lingo/script_error.h"
#include "host/lingo/script_instance.h"
#include "host/lingo/value_ops.h"
#include "host/values/coordinates.h"

namespace host::lingo {
namespace {

using Args = std::vector<Value>;

Value Float(double x) { return Value::Adopt(MakeFloat(x)); }

// integer(): floats round half away from zero; text that holds no number gives VOID.
Value ToInteger(BuiltinContext&, Args& args) {
  const MoaMmValue& v = args[0].get();
  if (KindOf(v) == ValueKind::kString) {
    const Value number = NumberInText(StringOf(v));
    if (number.kind() == ValueKind::kVoid) return Value();
    if (number.kind() == ValueKind::kInteger) return number;
    const double r = std::round(FloatOf(number.get()));
    if (r < std::numeric_limits<std::int32_t>::min() ||
        r > std::numeric_limits<std::int32_t>::max()) {
      return Value();
    }
    return Integer(static_cast<std::int32_t>(r));
  }
  if (KindOf(v) == ValueKind::kVoid) return Value();
  return Integer(IntegerArgument(v, "the argument of integer()"));
}

Value ToFloat(BuiltinContext&, Args& args) {
  const MoaMmValue& v = args[0].get();
  if (KindOf(v) == ValueKind::kString) {
    const Value number = NumberInText(StringOf(v));
    if (number.kind() == ValueKind::kVoid) return Value();
    return Float(NumberOf(number.get()));
  }
  if (KindOf(v) == ValueKind::kVoid) return Value();
  return Float(NumberOf(v));
}

Value ToString(BuiltinContext& context, Args& args) {
  return Value::Adopt(MakeString(TextOf(args[0].get(), context.symbols, context.float_precision)));
}

Value ToSymbol(BuiltinContext& context, Args& args) {
  const MoaMmValue& v = args[0].get();
  if (KindOf(v) == ValueKind::kSymbol) return args[0];
  if (KindOf(v) != ValueKind::kString || StringOf(v).empty()) {
    throw RuntimeFault("symbol() needs a non-empty string, got " + KindName(v));
  }
  return Value::Adopt(MakeSymbol(context.symbols.Intern(StringOf(v))));
}

std::string_view IlkName(const MoaMmValue& v) {
  switch (KindOf(v)) {
    case ValueKind::kVoid:
      return "void";
    case ValueKind::kInteger:
      return "integer";
    case ValueKind::kFloat:
      return "float";
    case ValueKind::kSymbol:
      return "symbol";
    case ValueKind::kPoint:
      return "point";
    case ValueKind::kString:
      return "string";
    case ValueKind::kRect:
      return "rect";
    case ValueKind::kList:
      return "list";
    case ValueKind::kPropList:
      return "propList";
    case ValueKind::kObject:
      if (XtraReferenceOf(v) != nullptr) return "xtra";
      if (MemberReferenceOf(v) != nullptr) return "member";
      if (CastLibReferenceOf(v) != nullptr) return "castLib";
      if (LingoImageOf(v) != nullptr) return "image";
      return ScriptReferenceOf(v) != nullptr ? "script" : "instance";
  }
  return "void";
}

// ilk(x) names x's kind; ilk(x, #kind) tests it, a property list counting as a #list too.
Value Ilk(BuiltinContext& context, Args& args) {
  const MoaMmSymbol kind = context.symbols.Intern(IlkName(args[0].get()));
  if (args.size() == 1) return Value::Adopt(MakeSymbol(kind));
  const MoaMmValue& asked = args[1].get();
  if (KindOf(asked) != ValueKind::kSymbol) {
    throw RuntimeFault("ilk() compares with a symbol such as #list, got " + KindName(asked));
  }
  const bool proplist_as_list = KindOf(args[0].get()) == ValueKind::kPropList &&
                                SymbolOf(asked) == context.symbols.Intern("list");
  return Boolean(SymbolOf(asked) == kind || proplist_as_list);
}

template <ValueKind kKind>
Value KindTest(BuiltinContext&, Args& args) {
  return Boolean(KindOf(args[0].get()) == kKind);
}

Value ListP(BuiltinContext&, Args& args) {
  const ValueKind k = KindOf(args[0].get());
  return Boolean(k == ValueKind::kList || k == ValueKind::kPropList);
}

Value ObjectP(BuiltinContext&, Args& args) {
  const ValueKind k = KindOf(args[0].get());
  return Boolean(k == ValueKind::kObject || k == ValueKind::kList || k == ValueKind::kPropList);
}

Value Point(BuiltinContext&, Args& args) {
  return Value::Adopt(MakePointOf({CoordinateArgument(args[0].get(), "point()'s horizontal"),
                                   CoordinateArgument(args[1].get(), "point()'s vertical")}));
}

// rect(left, top, right, bottom) or rect(topLeft, bottomRight).
Value Rect(BuiltinContext&, Args& args) {
  if (args.size() == 2) {
    if (KindOf(args[0].get()) != ValueKind::kPoint || KindOf(args[1].get()) != ValueKind::kPoint) {
      throw RuntimeFault("rect() takes four numbers or two points");
    }
    const PointCoordinates a = CoordinatesOfPoint(args[0].get());
    const PointCoordinates b = CoordinatesOfPoint(args[1].get());
    return Value::Adopt(MakeRectOf({a[0], a[1], b[0], b[1]}));
  }
  if (args.size() != 4) throw RuntimeFault("rect() takes four numbers or two points");
  return Value::Adopt(MakeRectOf({CoordinateArgument(args[0].get(), "rect()'s left"),
                                  CoordinateArgument(args[1].get(), "rect()'s top"),
                                  CoordinateArgument(args[2].get(), "rect()'s right"),
                                  CoordinateArgument(args[3].get(), "rect()'s bottom")}));
}

constexpr Builtin kValueBuiltins[] = {
    {"integer", 1, 1, ToInteger},
    {"float", 1, 1, ToFloat},
    {"string", 1, 1, ToString},
    {"symbol", 1, 1, ToSymbol},
    {"ilk", 1, 2, Ilk},
    {"voidP", 1, 1, KindTest<ValueKind::kVoid>},
    {"integerP", 1, 1, KindTest<ValueKind::kInteger>},
    {"floatP", 1, 1, KindTest<ValueKind::kFloat>},
    {"stringP", 1, 1, KindTest<ValueKind::kString>},
    {"symbolP", 1, 1, KindTest<ValueKind::kSymbol>},
    {"listP", 1, 1, ListP},
    {"objectP", 1, 1, ObjectP},
    {"point", 2, 2, Point},
    {"rect", 2, 4, Rect},
};

}  // namespace

std::span<const Builtin> ValueBuiltins() { return kValueBuiltins; }

}  // namespace host::lingo
