// The bit functions: bitAnd, bitOr, bitXor, bitNot, on 32-bit integers as Director has them.
// A float is truncated toward zero first (bitAnd(7.9, 1) is 1), text that holds a number counts
// as that number, VOID counts as 0 as it does in arithmetic (an unset global of flags is no
// flags), and a number outside the 32-bit range is an error rather than a silent wrap.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "host/lingo/builtins.h"
#include "host/lingo/script_error.h"
#include "host/lingo/value_ops.h"

namespace host::lingo {
namespace {

using Args = std::vector<Value>;

std::uint32_t BitsOf(const Value& argument, const char* function) {
  Value number = argument;
  if (number.kind() == ValueKind::kVoid) return 0;
  if (number.kind() == ValueKind::kString) number = NumberInText(StringOf(argument.get()));
  if (number.kind() == ValueKind::kInteger)
    return static_cast<std::uint32_t>(IntegerOf(number.get()));
  if (number.kind() != ValueKind::kFloat) {
    throw RuntimeFault(std::string(function) + " needs integers, got " + KindName(argument.get()));
  }
  const double truncated = std::trunc(FloatOf(number.get()));
  if (!(truncated >= std::numeric_limits<std::int32_t>::min() &&
        truncated <= std::numeric_limits<std::int32_t>::max())) {
    throw RuntimeFault(std::string(function) + "'s argument is outside the 32-bit integer range");
  }
  return static_cast<std::uint32_t>(static_cast<std::int32_t>(truncated));
}

Value Bits(std::uint32_t bits) {
  return Value::Adopt(MakeInteger(static_cast<std::int32_t>(bits)));
}

Value BitAnd(BuiltinContext&, Args& args) {
  return Bits(BitsOf(args[0], "bitAnd()") & BitsOf(args[1], "bitAnd()"));
}

Value BitOr(BuiltinContext&, Args& args) {
  return Bits(BitsOf(args[0], "bitOr()") | BitsOf(args[1], "bitOr()"));
}

Value BitXor(BuiltinContext&, Args& args) {
  return Bits(BitsOf(args[0], "bitXor()") ^ BitsOf(args[1], "bitXor()"));
}

Value BitNot(BuiltinContext&, Args& args) { return Bits(~BitsOf(args[0], "bitNot()")); }

constexpr Builtin kBitBuiltins[] = {
    {"bitAnd", 2, 2, BitAnd},
    {"bitOr", 2, 2, BitOr},
    {"bitXor", 2, 2, BitXor},
    {"bitNot", 1, 1, BitNot},
};

}  // namespace

std::span<const Builtin> BitBuiltins() { return kBitBuiltins; }

}  // namespace host::lingo
