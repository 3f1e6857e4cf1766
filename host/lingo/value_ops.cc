#include "host/lingo/value_ops.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "host/lingo/message_window.h"
#include "host/lingo/scanner.h"
#include "host/lingo/script_error.h"
#include "host/lingo/unsupported_lingo.h"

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
  if (KindOf(a) == ValueKind::kInteger && KindOf(b) == ValueKind::kInteger) {
    return Value::Adopt(MakeInteger(IntegerOp(op, IntegerOf(a), IntegerOf(b))));
  }
  return Value::Adopt(MakeFloat(FloatOp(op, NumberOf(a), NumberOf(b))));
}

// Coordinates of points and rects stay integers: a float result is rounded.
std::int32_t Coordinate(Operator op, std::int32_t x, const MoaMmValue& y) {
  if (KindOf(y) == ValueKind::kInteger) return IntegerOp(op, x, IntegerOf(y));
  const double r = std::round(FloatOp(op, x, NumberOf(y)));
  if (!(r >= std::numeric_limits<std::int32_t>::min() &&
        r <= std::numeric_limits<std::int32_t>::max())) {
    throw RuntimeFault("coordinate out of the integer range");
  }
  return static_cast<std::int32_t>(r);
}

std::int32_t Coordinate(Operator op, std::int32_t x, std::int32_t y) { return IntegerOp(op, x, y); }

template <class Y>
MoaPoint PointOp(Operator op, const MoaPoint& p, const Y& qh, const Y& qv) {
  return MoaPoint{Coordinate(op, p.v, qv), Coordinate(op, p.h, qh)};
}

bool SameTextIgnoringCase(std::string_view a, std::string_view b) { return SameWord(a, b); }

int CompareText(std::string_view a, std::string_view b) {
  const std::string fa = FoldWord(a);
  const std::string fb = FoldWord(b);
  return fa < fb ? -1 : (fa > fb ? 1 : 0);
}

bool EqualAt(const MoaMmValue& a, const MoaMmValue& b, int depth);

bool ListsEqual(const MoaMmValue& a, const MoaMmValue& b, int depth) {
  if (a.payload == b.payload) return true;
  if (depth > kMaxShownDepth) throw RuntimeFault("lists nested too deeply to compare");
  const std::vector<MoaMmValue>& x = ListOf(a);
  const std::vector<MoaMmValue>& y = ListOf(b);
  if (x.size() != y.size()) return false;
  for (std::size_t i = 0; i < x.size(); ++i) {
    if (!EqualAt(x[i], y[i], depth + 1)) return false;
  }
  return true;
}

bool PropListsEqual(const MoaMmValue& a, const MoaMmValue& b, int depth) {
  if (a.payload == b.payload) return true;
  if (depth > kMaxShownDepth) throw RuntimeFault("lists nested too deeply to compare");
  const PropList& x = PropListOf(a);
  const PropList& y = PropListOf(b);
  if (x.size() != y.size()) return false;
  for (std::size_t i = 0; i < x.size(); ++i) {
    if (!EqualAt(x[i].first, y[i].first, depth + 1) ||
        !EqualAt(x[i].second, y[i].second, depth + 1)) {
      return false;
    }
  }
  return true;
}

bool EqualAt(const MoaMmValue& a, const MoaMmValue& b, int depth) {
  if (IsNumber(a) && IsNumber(b)) {
    if (KindOf(a) == ValueKind::kInteger && KindOf(b) == ValueKind::kInteger) {
      return IntegerOf(a) == IntegerOf(b);
    }
    return NumberOf(a) == NumberOf(b);
  }
  if (KindOf(a) != KindOf(b)) return false;
  switch (KindOf(a)) {
    case ValueKind::kVoid:
      return true;
    case ValueKind::kSymbol:
      return SymbolOf(a) == SymbolOf(b);
    case ValueKind::kString:
      return SameTextIgnoringCase(StringOf(a), StringOf(b));
    case ValueKind::kPoint:
      return PointOf(a).h == PointOf(b).h && PointOf(a).v == PointOf(b).v;
    case ValueKind::kRect: {
      const MoaRect x = RectOf(a);
      const MoaRect y = RectOf(b);
      return x.left == y.left && x.top == y.top && x.right == y.right && x.bottom == y.bottom;
    }
    case ValueKind::kList:
      return ListsEqual(a, b, depth);
    case ValueKind::kPropList:
      return PropListsEqual(a, b, depth);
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

Value Arithmetic(Operator op, const MoaMmValue& a, const MoaMmValue& b) {
  if (IsNumber(a) && IsNumber(b)) return NumberOp(op, a, b);
  const bool scalar_b = IsNumber(b);
  const bool scalar_a = IsNumber(a);
  for (const MoaMmValue* operand : {&a, &b}) {
    if (KindOf(*operand) == ValueKind::kList || KindOf(*operand) == ValueKind::kPropList) {
      throw RuntimeFault(UnsupportedListArithmetic());
    }
  }
  if (op == Operator::kMod) CannotApply(op, a, b);
  if (KindOf(a) == ValueKind::kPoint && (scalar_b || KindOf(b) == ValueKind::kPoint)) {
    const MoaPoint p = PointOf(a);
    if (scalar_b) return Value::Adopt(MakePoint(PointOp(op, p, b, b)));
    if (op == Operator::kMultiply || op == Operator::kDivide) CannotApply(op, a, b);
    const MoaPoint q = PointOf(b);
    return Value::Adopt(MakePoint(PointOp(op, p, q.h, q.v)));
  }
  if (KindOf(a) == ValueKind::kRect && (scalar_b || KindOf(b) == ValueKind::kRect)) {
    const MoaRect r = RectOf(a);
    if (scalar_b) {
      return Value::Adopt(
          MakeRect(MoaRect{Coordinate(op, r.top, b), Coordinate(op, r.left, b),
                           Coordinate(op, r.bottom, b), Coordinate(op, r.right, b)}));
    }
    if (op == Operator::kMultiply || op == Operator::kDivide) CannotApply(op, a, b);
    const MoaRect s = RectOf(b);
    return Value::Adopt(
        MakeRect(MoaRect{Coordinate(op, r.top, s.top), Coordinate(op, r.left, s.left),
                         Coordinate(op, r.bottom, s.bottom), Coordinate(op, r.right, s.right)}));
  }
  // A number times a point or rect works either way round.
  if (scalar_a && (op == Operator::kAdd || op == Operator::kMultiply) &&
      (KindOf(b) == ValueKind::kPoint || KindOf(b) == ValueKind::kRect)) {
    return Arithmetic(op, b, a);
  }
  CannotApply(op, a, b);
}

Value Negate(const MoaMmValue& value) {
  const Value zero = Value::Adopt(MakeInteger(0));
  if (KindOf(value) == ValueKind::kFloat) return Value::Adopt(MakeFloat(-FloatOf(value)));
  if (IsNumber(value) || KindOf(value) == ValueKind::kPoint || KindOf(value) == ValueKind::kRect) {
    const Value minus_one = Value::Adopt(MakeInteger(-1));
    if (IsNumber(value)) return Arithmetic(Operator::kSubtract, zero.get(), value);
    return Arithmetic(Operator::kMultiply, value, minus_one.get());
  }
  throw RuntimeFault("cannot negate " + KindName(value));
}

bool ValuesEqual(const MoaMmValue& a, const MoaMmValue& b) { return EqualAt(a, b, 0); }

int CompareValues(const MoaMmValue& a, const MoaMmValue& b) {
  if (IsNumber(a) && IsNumber(b)) {
    if (KindOf(a) == ValueKind::kInteger && KindOf(b) == ValueKind::kInteger) {
      return IntegerOf(a) < IntegerOf(b) ? -1 : (IntegerOf(a) > IntegerOf(b) ? 1 : 0);
    }
    const double x = NumberOf(a);
    const double y = NumberOf(b);
    return x < y ? -1 : (x > y ? 1 : 0);
  }
  if (KindOf(a) == ValueKind::kString && KindOf(b) == ValueKind::kString) {
    return CompareText(StringOf(a), StringOf(b));
  }
  throw RuntimeFault("cannot compare " + KindName(a) + " with " + KindName(b));
}

bool TextContains(const MoaMmValue& text, const MoaMmValue& part) {
  const std::string whole = FoldWord(TextArgument(text, "contains"));
  return whole.find(FoldWord(TextArgument(part, "contains"))) != std::string::npos;
}

bool TextStarts(const MoaMmValue& text, const MoaMmValue& part) {
  const std::string whole = FoldWord(TextArgument(text, "starts"));
  return whole.starts_with(FoldWord(TextArgument(part, "starts")));
}

Value Boolean(bool truth) { return Value::Adopt(MakeInteger(truth ? 1 : 0)); }

}  // namespace host::lingo
