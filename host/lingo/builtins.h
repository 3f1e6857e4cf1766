// The built-in functions and commands of Lingo that movie scripts for the Xtra use, as
// {name, argument counts, function} tables, one per group. A call is checked against the
// counts before the function runs.
#pragma once

#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "host/lingo/lingo_random.h"
#include "host/lingo/movie_services.h"
#include "host/values/value.h"

namespace host::lingo {

struct BuiltinContext {
  const MovieServices& services;
  SymbolTable& symbols;
  LingoRandom& random;
  // `the floatPrecision`, which string() and alert follow.
  const int& float_precision;
  // `do`: runs text as Lingo statements in the running movie.
  std::function<void(std::string_view text)> run_text;
};

using BuiltinFunction = Value (*)(BuiltinContext& context, std::vector<Value>& args);

inline constexpr int kAnyCount = -1;

struct Builtin {
  std::string_view name;
  int min_args;
  int max_args;  // kAnyCount: no limit
  BuiltinFunction function;
};

std::span<const Builtin> ValueBuiltins();
std::span<const Builtin> MathBuiltins();
std::span<const Builtin> TextBuiltins();
std::span<const Builtin> ListBuiltins();
std::span<const Builtin> MovieBuiltins();
std::span<const Builtin> BitBuiltins();
std::span<const Builtin> InputBuiltins();
std::span<const Builtin> GeometryBuiltins();
// offset(rect, h, v): the rect moved; text's offset() hands a rect over to it.
Value OffsetRect(BuiltinContext& context, std::vector<Value>& args);
// Every group above.
std::span<const std::span<const Builtin>> BuiltinGroups();

// The built-in of that name, ignoring case; null when there is none.
const Builtin* FindBuiltin(std::string_view name);
// Whether the built-in is one of the list functions (count, add, getAt, ...), which answer for
// lists, points and rects even where the movie has a handler of the same name.
bool IsListBuiltin(const Builtin& builtin);

}  // namespace host::lingo
