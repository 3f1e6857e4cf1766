// Arithmetic functions: abs, sqrt, the trigonometry, power, exp, log, min, max, random.
// A numeric string counts as its number, as in Lingo's operators.
#include <cmath>
#include <string>

#include "host/lingo/builtins.h"
#include "host/lingo/script_error.h"
#include "host/lingo/value_ops.h"

namespace host::lingo {
namespace {

using Args = std::vector<Value>;

Value Float(double x) { return Value::Adopt(MakeFloat(x)); }

// The argument as a number: itself, or the number its text holds.
Value NumberArgument(const Value& v, const char* function) {
  if (IsNumber(v.get())) return v;
  if (v.kind() == ValueKind::kString) {
    Value number = NumberInText(StringOf(v.get()));
    if (number.kind() != ValueKind::kVoid) return number;
    throw RuntimeFault(std::string(function) + " needs a number, got the string \"" +
                       std::string(StringOf(v.get())) + "\"");
  }
  throw RuntimeFault(std::string(function) + " needs a number, got " + KindName(v.get()));
}

double FloatArgument(const Value& v, const char* function) {
  return NumberOf(NumberArgument(v, function).get());
}

Value Abs(BuiltinContext&, Args& args) {
  const Value v = NumberArgument(args[0], "abs()");
  if (v.kind() == ValueKind::kInteger) return IntegerOf(v.get()) < 0 ? Negate(v.get()) : v;
  return Float(std::fabs(FloatOf(v.get())));
}

// An integer's root is rounded to an integer, a float's stays a float.
Value Sqrt(BuiltinContext&, Args& args) {
  const Value v = NumberArgument(args[0], "sqrt()");
  const double x = NumberOf(v.get());
  if (x < 0) throw RuntimeFault("sqrt() of a negative number");
  if (v.kind() == ValueKind::kInteger) {
    return Integer(static_cast<std::int32_t>(std::lround(std::sqrt(x))));
  }
  return Float(std::sqrt(x));
}

// Angles are in radians.
Value Sin(BuiltinContext&, Args& args) { return Float(std::sin(FloatArgument(args[0], "sin()"))); }
Value Cos(BuiltinContext&, Args& args) { return Float(std::cos(FloatArgument(args[0], "cos()"))); }
Value Tan(BuiltinContext&, Args& args) { return Float(std::tan(FloatArgument(args[0], "tan()"))); }
Value Atan(BuiltinContext&, Args& args) {
  return Float(std::atan(FloatArgument(args[0], "atan()")));
}

Value Power(BuiltinContext&, Args& args) {
  return Float(std::pow(FloatArgument(args[0], "power()"), FloatArgument(args[1], "power()")));
}

Value Exp(BuiltinContext&, Args& args) { return Float(std::exp(FloatArgument(args[0], "exp()"))); }

// The natural logarithm.
Value Log(BuiltinContext&, Args& args) {
  const double x = FloatArgument(args[0], "log()");
  if (!(x > 0)) throw RuntimeFault("log() needs a number above 0");
  return Float(std::log(x));
}

// min and max take several values, or one list of them; an empty list gives VOID. Values
// compare as `<` does, so numeric strings count as numbers; the winner comes back as given.
Value Extreme(Args& args, int sign) {
  std::vector<Value> candidates;
  if (args.size() == 1 && args[0].kind() == ValueKind::kList) {
    for (const MoaMmValue& e : ListOf(args[0].get())) candidates.push_back(Value::Share(e));
  } else {
    candidates = args;
  }
  if (candidates.empty()) return Value();
  std::size_t best = 0;
  for (std::size_t i = 1; i < candidates.size(); ++i) {
    if (CompareValues(candidates[i].get(), candidates[best].get()) * sign > 0) best = i;
  }
  return candidates[best];
}

Value Max(BuiltinContext&, Args& args) { return Extreme(args, 1); }
Value Min(BuiltinContext&, Args& args) { return Extreme(args, -1); }

Value Random(BuiltinContext& context, Args& args) {
  const std::int32_t n =
      IntegerArgument(NumberArgument(args[0], "random()").get(), "the argument of random()");
  if (n < 1) throw RuntimeFault("random() needs a number of at least 1, got " + std::to_string(n));
  return Integer(context.random.Next(n));
}

constexpr Builtin kMathBuiltins[] = {
    {"abs", 1, 1, Abs},         {"sqrt", 1, 1, Sqrt},       {"sin", 1, 1, Sin},
    {"cos", 1, 1, Cos},         {"tan", 1, 1, Tan},         {"atan", 1, 1, Atan},
    {"power", 2, 2, Power},     {"exp", 1, 1, Exp},         {"log", 1, 1, Log},
    {"max", 1, kAnyCount, Max}, {"min", 1, kAnyCount, Min}, {"random", 1, 1, Random},
};

}  // namespace

std::span<const Builtin> MathBuiltins() { return kMathBuiltins; }

}  // namespace host::lingo
