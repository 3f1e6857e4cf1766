#include "host/lingo/value_ops.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "host/lingo/lingo_text.h"
#include "host/lingo/message_window.h"
#include "host/lingo/movie_references.h"
#include "host/lingo/script_error.h"
#include "host/values/coordinates.h"

namespace host::lingo {
namespace {

// Integer arithmetic wraps at 32 bits; doing it unsigned keeps the wrap defined.
std::int32_t Wrap(std::uint32_t bits) { return static_cast<std::int32_t>(bits); }

const char* OperatorText(Operator op) {
  switch (op) {
    case Operator::kAdd:
      return "add";
    case Operator::kSubtract:
      return "subtract";
    case Operator::kMultiply:
      return "multiply";
    case Operator::kDivide:
      return "divide";
    default:
      return "take the remainder of";
  }
}

[[noreturn]] void CannotApply(Operator op, const MoaMmValue& a, const MoaMmValue& b) {
  throw RuntimeFault(std::string("cannot ") + OperatorText(op) + " " + KindName(a) + " and " +
                     KindName(b));
}

std::int32_t IntegerOp(Operator op, std::int32_t x, std::int32_t y) {
  const auto ux = static_cast<std::uint32_t>(x);
  const auto uy = static_cast<std::uint32_t>(y);
  switch (op) {
    case Operator::kAdd:
      return Wrap(ux + uy);
    case Operator::kSubtract:
      return Wrap(ux - uy);
    case Operator::kMultiply:
      return Wrap(ux * uy);
    case Operator::kDivide:
      if (y == 0) throw RuntimeFault("division by zero");
      // The one quotient that does not fit wraps like the others.
      if (y == -1) return Wrap(0u - ux);
      return x / y;
    default:
      if (y == 0) throw RuntimeFault("division by zero");
      if (y == -1) return 0;
      return x % y;
  }
}

double FloatOp(Operator op, double x, double y) {
  switch (op) {
    case Operator::kAdd:
      return x + y;
    case Operator::kSubtract:
      return x - y;
    case Operator::kMultiply:
      return x * y;
    case Operator::kDivide:
      if (y == 0) throw RuntimeFault("division by zero");
      return x / y;
    default:
      if (y == 0) throw RuntimeFault("division by zero");
      return std::fmod(x, y);
  }
}

Value NumberOp(Operator op, const MoaMmValue& a, const MoaMmValue& b) {
  // `mod` works on integers: floats are rounded first, as integer() rounds them.
  if (op == Operator::kMod) {
    return Value::Adopt(MakeInteger(IntegerOp(op, IntegerArgument(a, "the left side of mod"),
                                              IntegerArgument(b, "the right side of mod"))));
  }
  if (KindOf(a) == ValueKind::kInteger && KindOf(b) == ValueKind::kInteger) {
    return Value::Adopt(MakeInteger(IntegerOp(op, IntegerOf(a), IntegerOf(b))));
  }
  return Value::Adopt(MakeFloat(FloatOp(op, NumberOf(a), NumberOf(b))));
}

// A coordinate computes as the number it is: integers stay integers (wrapping as they do), and
// a float on either side makes a float, as in Director 8 and later.
Coordinate CoordinateOp(Operator op, const Coordinate& x, const MoaMmValue& y) {
  const Value left = Value::Adopt(NumberOfCoordinate(x));
  return CoordinateOfNumber(NumberOp(op, left.get(), y).get());
}

// Every coordinate with the same number.
template <std::size_t kCount>
std::array<Coordinate, kCount> EachCoordinate(Operator op, std::array<Coordinate, kCount> xs,
                                              const MoaMmValue& y) {
  for (Coordinate& x : xs) x = CoordinateOp(op, x, y);
  return xs;
}

// Coordinates paired with the other point's or rect's.
template <std::size_t kCount>
std::array<Coordinate, kCount> PairedCoordinates(Operator op, std::array<Coordinate, kCount> xs,
                                                 const std::array<Coordinate, kCount>& ys) {
  for (std::size_t i = 0; i < kCount; ++i) {
    const Value y = Value::Adopt(NumberOfCoordinate(ys[i]));
    xs[i] = CoordinateOp(op, xs[i], y.get());
  }
  return xs;
}

template <std::size_t kCount>
bool CoordinatesEqual(const std::array<Coordinate, kCount>& xs,
                      const std::array<Coordinate, kCount>& ys) {
  for (std::size_t i = 0; i < kCount; ++i) {
    if (xs[i].number != ys[i].number) return false;
  }
  return true;
}

// The number a string holds, for the operators that convert text as Director does; VOID when
// the value is no number and no numeric string.
Value AsNumber(const MoaMmValue& value) {
  if (IsNumber(value)) return Value::Share(value);
  if (KindOf(value) == ValueKind::kString) return NumberInText(StringOf(value));
  return Value();
}

enum class Case { kIgnored, kMatters };

bool EqualAt(const MoaMmValue& a, const MoaMmValue& b, Case text_case, int depth);

bool ListsEqual(const MoaMmValue& a, const MoaMmValue& b, Case text_case, int depth) {
  if (a.payload == b.payload) return true;
  if (depth > kMaxShownDepth) throw RuntimeFault("lists nested too deeply to compare");
  const std::vector<MoaMmValue>& x = ListOf(a);
  const std::vector<MoaMmValue>& y = ListOf(b);
  if (x.size() != y.size()) return false;
  for (std::size_t i = 0; i < x.size(); ++i) {
    if (!EqualAt(x[i], y[i], text_case, depth + 1)) return false;
  }
  return true;
}

bool PropListsEqual(const MoaMmValue& a, const MoaMmValue& b, Case text_case, int depth) {
  if (a.payload == b.payload) return true;
  if (depth > kMaxShownDepth) throw RuntimeFault("lists nested too deeply to compare");
  const PropList& x = PropListOf(a);
  const PropList& y = PropListOf(b);
  if (x.size() != y.size()) return false;
  for (std::size_t i = 0; i < x.size(); ++i) {
    if (!EqualAt(x[i].first, y[i].first, text_case, depth + 1) ||
        !EqualAt(x[i].second, y[i].second, text_case, depth + 1)) {
      return false;
    }
  }
  return true;
}

bool NumbersEqual(const MoaMmValue& a, const MoaMmValue& b) {
  if (KindOf(a) == ValueKind::kInteger && KindOf(b) == ValueKind::kInteger) {
    return IntegerOf(a) == IntegerOf(b);
  }
  return NumberOf(a) == NumberOf(b);
}

// A reference to a part of the movie equals another naming the same part, as Director finds
// sprite(1) = sprite(1); any other object equals only itself.
bool SameObject(const MoaMmValue& a, const MoaMmValue& b) {
  if (a.payload == b.payload) return true;
  if (const SpriteReference* x = SpriteReferenceOf(a)) {
    const SpriteReference* y = SpriteReferenceOf(b);
    return y != nullptr && x->channel() == y->channel();
  }
  if (const MemberReference* x = MemberReferenceOf(a)) {
    const MemberReference* y = MemberReferenceOf(b);
    return y != nullptr && x->cast_lib() == y->cast_lib() && x->number() == y->number();
  }
  return false;
}

bool EqualAt(const MoaMmValue& a, const MoaMmValue& b, Case text_case, int depth) {
  if (IsNumber(a) && IsNumber(b)) return NumbersEqual(a, b);
  // A number equals a string that holds the same number (1 = "1.0"), and VOID equals 0, so
  // that an unset global tests as 0.
  if (IsNumber(a) || IsNumber(b)) {
    const MoaMmValue& other = IsNumber(a) ? b : a;
    if (KindOf(other) == ValueKind::kVoid) return NumberOf(IsNumber(a) ? a : b) == 0;
    const Value x = AsNumber(a);
    const Value y = AsNumber(b);
    return x.kind() != ValueKind::kVoid && y.kind() != ValueKind::kVoid &&
           NumbersEqual(x.get(), y.get());
  }
  if (KindOf(a) != KindOf(b)) return false;
  switch (KindOf(a)) {
    case ValueKind::kVoid:
      return true;
    case ValueKind::kSymbol:
      return SymbolOf(a) == SymbolOf(b);
    case ValueKind::kString:
      if (text_case == Case::kMatters) return StringOf(a) == StringOf(b);
      return TextEqualIgnoringCase(StringOf(a), StringOf(b));
    case ValueKind::kPoint:
      return CoordinatesEqual(CoordinatesOfPoint(a), CoordinatesOfPoint(b));
    case ValueKind::kRect:
      return CoordinatesEqual(CoordinatesOfRect(a), CoordinatesOfRect(b));
    case ValueKind::kList:
      return ListsEqual(a, b, text_case, depth);
    case ValueKind::kPropList:
      return PropListsEqual(a, b, text_case, depth);
    case ValueKind::kObject:
      return SameObject(a, b);
    default:
      return a.payload == b.payload;
  }
}

std::string_view TextArgument(const MoaMmValue& value, const char* op) {
  if (KindOf(value) != ValueKind::kString) {
    throw RuntimeFault(std::string(op) + " needs strings, got " + KindName(value));
  }
  return StringOf(value);
}

}  // namespace

std::string KindName(const MoaMmValue& value) {
  switch (KindOf(value)) {
    case ValueKind::kVoid:
      return "VOID";
    case ValueKind::kInteger:
      return "an integer";
    case ValueKind::kFloat:
      return "a float";
    case ValueKind::kSymbol:
      return "a symbol";
    case ValueKind::kPoint:
      return "a point";
    case ValueKind::kString:
      return "a string";
    case ValueKind::kRect:
      return "a rect";
    case ValueKind::kList:
      return "a list";
    case ValueKind::kPropList:
      return "a property list";
    case ValueKind::kObject:
      return "an object";
  }
  return "a value";
}

bool IsNumber(const MoaMmValue& value) {
  return KindOf(value) == ValueKind::kInteger || KindOf(value) == ValueKind::kFloat;
}

double NumberOf(const MoaMmValue& value) {
  if (KindOf(value) == ValueKind::kInteger) return IntegerOf(value);
  if (KindOf(value) == ValueKind::kFloat) return FloatOf(value);
  throw RuntimeFault("expected a number, got " + KindName(value));
}

Coordinate CoordinateArgument(const MoaMmValue& value, std::string_view what) {
  if (!IsNumber(value)) {
    throw RuntimeFault(std::string(what) + " must be a number, got " + KindName(value));
  }
  return CoordinateOfNumber(value);
}

std::int32_t IntegerArgument(const MoaMmValue& value, const std::string& what) {
  if (KindOf(value) == ValueKind::kInteger) return IntegerOf(value);
  if (KindOf(value) == ValueKind::kFloat) {
    const double r = std::round(FloatOf(value));
    if (r >= std::numeric_limits<std::int32_t>::min() &&
        r <= std::numeric_limits<std::int32_t>::max()) {
      return static_cast<std::int32_t>(r);
    }
    throw RuntimeFault(what + " is outside the integer range");
  }
  throw RuntimeFault(what + " must be a number, got " + KindName(value));
}

bool IsTrue(const MoaMmValue& value) {
  switch (KindOf(value)) {
    case ValueKind::kInteger:
      return IntegerOf(value) != 0;
    case ValueKind::kFloat:
      return FloatOf(value) != 0;
    case ValueKind::kVoid:
      return false;
    default:
      throw RuntimeFault("a condition must be a number (TRUE or FALSE), got " + KindName(value));
  }
}

Value NumberInText(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return Value();
  text = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
  // Only decimal digits with a sign, a point and an exponent: strtod alone would also take
  // "0x1A", "inf" and "nan".
  std::size_t i = 0;
  const auto digits = [&] {
    const std::size_t from = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    return i - from;
  };
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t mantissa = digits();
  bool integral = true;
  if (i < text.size() && text[i] == '.') {
    ++i;
    integral = false;
    mantissa += digits();
  }
  if (mantissa == 0) return Value();
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    integral = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (digits() == 0) return Value();
  }
  if (i != text.size()) return Value();
  const std::string copy(text);
  errno = 0;
  const double x = std::strtod(copy.c_str(), nullptr);
  if (!std::isfinite(x)) return Value();
  if (integral && x >= std::numeric_limits<std::int32_t>::min() &&
      x <= std::numeric_limits<std::int32_t>::max()) {
    return Value::Adopt(MakeInteger(static_cast<std::int32_t>(x)));
  }
  return Value::Adopt(MakeFloat(x));
}

namespace {

bool IsAnyList(const MoaMmValue& v) {
  return KindOf(v) == ValueKind::kList || KindOf(v) == ValueKind::kPropList;
}

Value ArithmeticAt(Operator op, const MoaMmValue& a, const MoaMmValue& b, int depth);

// Lists work element by element: two linear lists pair their elements up to the shorter one's
// length; a list and anything else apply it to every element (a property list keeps its
// properties).
Value ListArithmetic(Operator op, const MoaMmValue& a, const MoaMmValue& b, int depth) {
  if (depth > kMaxShownDepth) throw RuntimeFault("lists nested too deeply for arithmetic");
  if (KindOf(a) == ValueKind::kList && KindOf(b) == ValueKind::kList) {
    const std::vector<MoaMmValue>& x = ListOf(a);
    const std::vector<MoaMmValue>& y = ListOf(b);
    Value out = Value::Adopt(MakeList());
    for (std::size_t i = 0; i < std::min(x.size(), y.size()); ++i) {
      ListAppend(out.get(), ArithmeticAt(op, x[i], y[i], depth + 1).get());
    }
    return out;
  }
  if (KindOf(a) == ValueKind::kPropList && KindOf(b) == ValueKind::kPropList) {
    CannotApply(op, a, b);
  }
  const bool list_first = IsAnyList(a);
  const MoaMmValue& list = list_first ? a : b;
  const MoaMmValue& other = list_first ? b : a;
  const auto apply = [&](const MoaMmValue& element) {
    return list_first ? ArithmeticAt(op, element, other, depth + 1)
                      : ArithmeticAt(op, other, element, depth + 1);
  };
  if (KindOf(list) == ValueKind::kList) {
    // Copied first: the list may hold itself.
    const std::vector<MoaMmValue> elements = ListOf(list);
    Value out = Value::Adopt(MakeList());
    for (const MoaMmValue& e : elements) ListAppend(out.get(), apply(e).get());
    return out;
  }
  const PropList entries = PropListOf(list);
  Value out = Value::Adopt(MakePropList());
  for (const auto& [property, value] : entries) {
    Value changed = apply(value);
    MoaMmValue key = property;
    Retain(key);
    PropListOf(out.get()).emplace_back(key, changed.Detach());
  }
  return out;
}

// Whether VOID may stand for 0 beside the value: anything arithmetic takes, and no symbol,
// object or text that holds no number.
bool TakesVoidAsZero(const MoaMmValue& other) {
  switch (KindOf(other)) {
    case ValueKind::kSymbol:
    case ValueKind::kObject:
      return false;
    case ValueKind::kString:
      return AsNumber(other).kind() != ValueKind::kVoid;
    default:
      return true;
  }
}

Value ArithmeticAt(Operator op, const MoaMmValue& a, const MoaMmValue& b, int depth) {
  if (IsNumber(a) && IsNumber(b)) return NumberOp(op, a, b);
  // VOID counts as the integer 0, as in Director: `gCount + 1` on an unset global is 1.
  if (KindOf(a) == ValueKind::kVoid || KindOf(b) == ValueKind::kVoid) {
    if (!TakesVoidAsZero(a) || !TakesVoidAsZero(b)) CannotApply(op, a, b);
    const Value zero = Value::Adopt(MakeInteger(0));
    return ArithmeticAt(op, KindOf(a) == ValueKind::kVoid ? zero.get() : a,
                        KindOf(b) == ValueKind::kVoid ? zero.get() : b, depth);
  }
  if (IsAnyList(a) || IsAnyList(b)) return ListArithmetic(op, a, b, depth);
  // Text that holds a number counts as that number: "2" + 5 is 7.
  if (KindOf(a) == ValueKind::kString || KindOf(b) == ValueKind::kString) {
    const Value x = KindOf(a) == ValueKind::kString ? AsNumber(a) : Value::Share(a);
    const Value y = KindOf(b) == ValueKind::kString ? AsNumber(b) : Value::Share(b);
    if (x.kind() == ValueKind::kVoid || y.kind() == ValueKind::kVoid) CannotApply(op, a, b);
    return ArithmeticAt(op, x.get(), y.get(), depth);
  }
  const bool scalar_b = IsNumber(b);
  const bool scalar_a = IsNumber(a);
  if (op == Operator::kMod) CannotApply(op, a, b);
  if (KindOf(a) == ValueKind::kPoint && (scalar_b || KindOf(b) == ValueKind::kPoint)) {
    const PointCoordinates p = CoordinatesOfPoint(a);
    if (scalar_b) return Value::Adopt(MakePointOf(EachCoordinate(op, p, b)));
    if (op == Operator::kMultiply || op == Operator::kDivide) CannotApply(op, a, b);
    return Value::Adopt(MakePointOf(PairedCoordinates(op, p, CoordinatesOfPoint(b))));
  }
  if (KindOf(a) == ValueKind::kRect && (scalar_b || KindOf(b) == ValueKind::kRect)) {
    const RectCoordinates r = CoordinatesOfRect(a);
    if (scalar_b) return Value::Adopt(MakeRectOf(EachCoordinate(op, r, b)));
    if (op == Operator::kMultiply || op == Operator::kDivide) CannotApply(op, a, b);
    return Value::Adopt(MakeRectOf(PairedCoordinates(op, r, CoordinatesOfRect(b))));
  }
  // A number times a point or rect works either way round.
  if (scalar_a && (op == Operator::kAdd || op == Operator::kMultiply) &&
      (KindOf(b) == ValueKind::kPoint || KindOf(b) == ValueKind::kRect)) {
    return ArithmeticAt(op, b, a, depth);
  }
  CannotApply(op, a, b);
}

// Numbers before text, text before symbols, then every other kind by its kind: a total order,
// so that sorting a list of anything is well defined.
int KindRank(const MoaMmValue& v) {
  if (IsNumber(v)) return 0;
  if (KindOf(v) == ValueKind::kString) return 1;
  if (KindOf(v) == ValueKind::kSymbol) return 2;
  return 3 + static_cast<int>(KindOf(v));
}

int CompareNumbers(const MoaMmValue& a, const MoaMmValue& b) {
  if (KindOf(a) == ValueKind::kInteger && KindOf(b) == ValueKind::kInteger) {
    return IntegerOf(a) < IntegerOf(b) ? -1 : (IntegerOf(a) > IntegerOf(b) ? 1 : 0);
  }
  const double x = NumberOf(a);
  const double y = NumberOf(b);
  return x < y ? -1 : (x > y ? 1 : 0);
}

}  // namespace

Value Arithmetic(Operator op, const MoaMmValue& a, const MoaMmValue& b) {
  return ArithmeticAt(op, a, b, 0);
}

Value Negate(const MoaMmValue& value) {
  if (KindOf(value) == ValueKind::kFloat) return Value::Adopt(MakeFloat(-FloatOf(value)));
  const Value zero = Value::Adopt(MakeInteger(0));
  if (IsNumber(value) || KindOf(value) == ValueKind::kString || KindOf(value) == ValueKind::kVoid) {
    return Arithmetic(Operator::kSubtract, zero.get(), value);
  }
  if (KindOf(value) == ValueKind::kPoint || KindOf(value) == ValueKind::kRect || IsAnyList(value)) {
    const Value minus_one = Value::Adopt(MakeInteger(-1));
    return Arithmetic(Operator::kMultiply, value, minus_one.get());
  }
  throw RuntimeFault("cannot negate " + KindName(value));
}

bool ValuesEqual(const MoaMmValue& a, const MoaMmValue& b) {
  return EqualAt(a, b, Case::kIgnored, 0);
}

bool ValuesMatch(const MoaMmValue& a, const MoaMmValue& b) {
  return EqualAt(a, b, Case::kMatters, 0);
}

int CompareValues(const MoaMmValue& a, const MoaMmValue& b) {
  if (IsNumber(a) && IsNumber(b)) return CompareNumbers(a, b);
  // VOID counts as 0 against a number.
  if ((IsNumber(a) && KindOf(b) == ValueKind::kVoid) ||
      (KindOf(a) == ValueKind::kVoid && IsNumber(b))) {
    const Value zero = Value::Adopt(MakeInteger(0));
    return CompareNumbers(IsNumber(a) ? a : zero.get(), IsNumber(b) ? b : zero.get());
  }
  const bool text_a = KindOf(a) == ValueKind::kString;
  const bool text_b = KindOf(b) == ValueKind::kString;
  if (text_a && text_b) return CompareTextOrder(StringOf(a), StringOf(b));
  // A number and text: as numbers when the text holds one ("2000" > 25), else as text.
  if ((text_a && IsNumber(b)) || (IsNumber(a) && text_b)) {
    const Value x = AsNumber(a);
    const Value y = AsNumber(b);
    if (x.kind() != ValueKind::kVoid && y.kind() != ValueKind::kVoid) {
      return CompareNumbers(x.get(), y.get());
    }
    const std::string number = KindOf(a) == ValueKind::kInteger   ? std::to_string(IntegerOf(a))
                               : IsNumber(a)                      ? FormatFloat(FloatOf(a))
                               : KindOf(b) == ValueKind::kInteger ? std::to_string(IntegerOf(b))
                                                                  : FormatFloat(FloatOf(b));
    return text_a ? CompareTextOrder(StringOf(a), number) : CompareTextOrder(number, StringOf(b));
  }
  throw RuntimeFault("cannot compare " + KindName(a) + " with " + KindName(b));
}

int SortOrder(const MoaMmValue& a, const MoaMmValue& b, const SymbolTable& symbols) {
  const int ra = KindRank(a);
  const int rb = KindRank(b);
  if (ra != rb) return ra < rb ? -1 : 1;
  if (ra == 0) {
    // NaN after every other number, so that the order stays total.
    const bool nan_a = KindOf(a) == ValueKind::kFloat && std::isnan(FloatOf(a));
    const bool nan_b = KindOf(b) == ValueKind::kFloat && std::isnan(FloatOf(b));
    if (nan_a || nan_b) return nan_a == nan_b ? 0 : (nan_a ? 1 : -1);
    return CompareNumbers(a, b);
  }
  if (ra == 1) return CompareTextOrder(StringOf(a), StringOf(b));
  if (ra == 2) return CompareTextOrder(symbols.Name(SymbolOf(a)), symbols.Name(SymbolOf(b)));
  return 0;
}

bool TextContains(const MoaMmValue& text, const MoaMmValue& part) {
  return FindTextIgnoringCase(TextArgument(text, "contains"), TextArgument(part, "contains")) != 0;
}

bool TextStarts(const MoaMmValue& text, const MoaMmValue& part) {
  return TextStartsIgnoringCase(TextArgument(text, "starts"), TextArgument(part, "starts"));
}

Value Boolean(bool truth) { return Value::Adopt(MakeInteger(truth ? 1 : 0)); }

Value Integer(std::int64_t n) { return Value::Adopt(MakeInteger(static_cast<std::int32_t>(n))); }

Value Text(std::string_view text) { return Value::Adopt(MakeString(text)); }

}  // namespace host::lingo
