// Conversions, arithmetic functions, type tests, point() and rect().
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

#include "host/lingo/builtins.h"
#include "host/lingo/lingo_objects.h"
#include "host/lingo/message_window.h"
#include "host/lingo/script_error.h"
#include "host/lingo/value_ops.h"

namespace host::lingo {
namespace {

using Args = std::vector<Value>;

Value Integer(std::int32_t n) { return Value::Adopt(MakeInteger(n)); }
Value Float(double x) { return Value::Adopt(MakeFloat(x)); }

// A number written in a string, ignoring blanks around it; none when the text is no number.
std::optional<double> ParseNumber(std::string_view text) {
  std::string trimmed(text);
  const auto first = trimmed.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return std::nullopt;
  trimmed = trimmed.substr(first, trimmed.find_last_not_of(" \t\r\n") - first + 1);
  char* end = nullptr;
  errno = 0;
  const double x = std::strtod(trimmed.c_str(), &end);
  if (end != trimmed.c_str() + trimmed.size() || errno != 0 || !std::isfinite(x)) {
    return std::nullopt;
  }
  return x;
}

// integer(): floats round half away from zero; a string that holds no number gives VOID.
Value ToInteger(BuiltinContext&, Args& args) {
  const MoaMmValue& v = args[0].get();
  if (KindOf(v) == ValueKind::kString) {
    const std::optional<double> x = ParseNumber(StringOf(v));
    if (!x) return Value();
    const double r = std::round(*x);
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
    const std::optional<double> x = ParseNumber(StringOf(v));
    return x ? Float(*x) : Value();
  }
  if (KindOf(v) == ValueKind::kVoid) return Value();
  return Float(NumberOf(v));
}

Value ToString(BuiltinContext& context, Args& args) {
  return Value::Adopt(MakeString(TextOf(args[0].get(), context.symbols)));
}

Value ToSymbol(BuiltinContext& context, Args& args) {
  const MoaMmValue& v = args[0].get();
  if (KindOf(v) == ValueKind::kSymbol) return args[0];
  if (KindOf(v) != ValueKind::kString || StringOf(v).empty()) {
    throw RuntimeFault("symbol() needs a non-empty string, got " + KindName(v));
  }
  return Value::Adopt(MakeSymbol(context.symbols.Intern(StringOf(v))));
}

Value Abs(BuiltinContext&, Args& args) {
  const MoaMmValue& v = args[0].get();
  if (KindOf(v) == ValueKind::kInteger) {
    const std::int32_t n = IntegerOf(v);
    return n < 0 ? Negate(v) : args[0];
  }
  return Float(std::fabs(NumberOf(v)));
}

// An integer's root is rounded to an integer, a float's stays a float.
Value Sqrt(BuiltinContext&, Args& args) {
  const MoaMmValue& v = args[0].get();
  const double x = NumberOf(v);
  if (x < 0) throw RuntimeFault("sqrt of a negative number");
  if (KindOf(v) == ValueKind::kInteger)
    return Integer(static_cast<std::int32_t>(std::lround(std::sqrt(x))));
  return Float(std::sqrt(x));
}

// min and max take several values, or one list of them; an empty list gives VOID.
Value Extreme(Args& args, int sign) {
  std::vector<MoaMmValue> candidates;
  if (args.size() == 1 && KindOf(args[0].get()) == ValueKind::kList) {
    candidates = ListOf(args[0].get());
  } else {
    for (const Value& a : args) candidates.push_back(a.get());
  }
  if (candidates.empty()) return Value();
  MoaMmValue best = candidates[0];
  for (std::size_t i = 1; i < candidates.size(); ++i) {
    if (CompareValues(candidates[i], best) * sign > 0) best = candidates[i];
  }
  return Value::Share(best);
}

Value Max(BuiltinContext&, Args& args) { return Extreme(args, 1); }
Value Min(BuiltinContext&, Args& args) { return Extreme(args, -1); }

Value Random(BuiltinContext& context, Args& args) {
  const std::int32_t n = IntegerArgument(args[0].get(), "the argument of random()");
  if (n < 1) throw RuntimeFault("random() needs a number of at least 1, got " + std::to_string(n));
  return Integer(context.random.Next(n));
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
      return XtraReferenceOf(v) != nullptr ? "xtra" : "instance";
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
  return Value::Adopt(MakePoint(MoaPoint{IntegerArgument(args[1].get(), "point()'s vertical"),
                                         IntegerArgument(args[0].get(), "point()'s horizontal")}));
}

// rect(left, top, right, bottom) or rect(topLeft, bottomRight).
Value Rect(BuiltinContext&, Args& args) {
  if (args.size() == 2) {
    if (KindOf(args[0].get()) != ValueKind::kPoint || KindOf(args[1].get()) != ValueKind::kPoint) {
      throw RuntimeFault("rect() takes four numbers or two points");
    }
    const MoaPoint a = PointOf(args[0].get());
    const MoaPoint b = PointOf(args[1].get());
    return Value::Adopt(MakeRect(MoaRect{a.v, a.h, b.v, b.h}));
  }
  if (args.size() != 4) throw RuntimeFault("rect() takes four numbers or two points");
  return Value::Adopt(MakeRect(MoaRect{IntegerArgument(args[1].get(), "rect()'s top"),
                                       IntegerArgument(args[0].get(), "rect()'s left"),
                                       IntegerArgument(args[3].get(), "rect()'s bottom"),
                                       IntegerArgument(args[2].get(), "rect()'s right")}));
}

std::string_view TextArgument(const Value& v, const char* function) {
  if (v.kind() != ValueKind::kString) {
    throw RuntimeFault(std::string(function) + " needs a string, got " + KindName(v.get()));
  }
  return StringOf(v.get());
}

Value Length(BuiltinContext&, Args& args) {
  return Integer(static_cast<std::int32_t>(TextArgument(args[0], "length()").size()));
}

// chars(text, first, last), counted from 1 and clipped to the text.
Value Chars(BuiltinContext&, Args& args) {
  const std::string_view text = TextArgument(args[0], "chars()");
  const std::int64_t size = static_cast<std::int64_t>(text.size());
  const std::int64_t first =
      std::max<std::int64_t>(1, IntegerArgument(args[1].get(), "chars()'s first"));
  const std::int64_t last =
      std::min<std::int64_t>(size, IntegerArgument(args[2].get(), "chars()'s last"));
  if (first > last) return Value::Adopt(MakeString(""));
  return Value::Adopt(MakeString(text.substr(static_cast<std::size_t>(first - 1),
                                             static_cast<std::size_t>(last - first + 1))));
}

constexpr Builtin kValueBuiltins[] = {
    {"integer", 1, 1, ToInteger},
    {"float", 1, 1, ToFloat},
    {"string", 1, 1, ToString},
    {"symbol", 1, 1, ToSymbol},
    {"abs", 1, 1, Abs},
    {"sqrt", 1, 1, Sqrt},
    {"max", 1, kAnyCount, Max},
    {"min", 1, kAnyCount, Min},
    {"random", 1, 1, Random},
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
    {"length", 1, 1, Length},
    {"chars", 3, 3, Chars},
};

}  // namespace

std::span<const Builtin> ValueBuiltins() { return kValueBuiltins; }

}  // namespace host::lingo
