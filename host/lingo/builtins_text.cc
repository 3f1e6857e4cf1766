// Text functions: length, chars, offset, numToChar, charToNum and value(). Characters are code
// points (host/lingo/lingo_text.h).
#include <string>
#include <variant>

#include "host/lingo/builtins.h"
#include "host/lingo/interpreter.h"
#include "host/lingo/lingo_text.h"
#include "host/lingo/parser.h"
#include "host/lingo/script_error.h"
#include "host/lingo/value_ops.h"

namespace host::lingo {
namespace {

using Args = std::vector<Value>;

std::string_view TextArgument(const Value& v, const char* function) {
  if (v.kind() != ValueKind::kString) {
    throw RuntimeFault(std::string(function) + " needs a string, got " + KindName(v.get()));
  }
  return StringOf(v.get());
}

Value Length(BuiltinContext&, Args& args) {
  return Integer(CharCount(TextArgument(args[0], "length()")));
}

// chars(text, first, last), counted from 1 and clipped to the text.
Value Chars(BuiltinContext&, Args& args) {
  const std::string_view text = TextArgument(args[0], "chars()");
  return Text(CharRange(text, IntegerArgument(args[1].get(), "chars()'s first"),
                        IntegerArgument(args[2].get(), "chars()'s last")));
}

// offset(part, text): where part first occurs in text, ignoring case, counted in characters
// from 1; 0 when it does not. offset(rect, h, v) is the rect moved (builtins_geometry.cc).
Value Offset(BuiltinContext& context, Args& args) {
  if (args[0].kind() == ValueKind::kRect) return OffsetRect(context, args);
  if (args.size() != 2) {
    throw RuntimeFault(
        "offset() takes the text to find and the text to look in, or a rect and "
        "how far to move it, got " +
        std::to_string(args.size()) + " arguments");
  }
  return Integer(
      FindTextIgnoringCase(TextArgument(args[1], "offset()"), TextArgument(args[0], "offset()")));
}

// numToChar(n): the character with that Unicode number; EMPTY for a number that names none.
Value NumToChar(BuiltinContext&, Args& args) {
  return Text(CodePointText(IntegerArgument(args[0].get(), "numToChar()'s argument")));
}

// charToNum(text): the number of its first character; 0 for EMPTY.
Value CharToNum(BuiltinContext&, Args& args) {
  return Integer(FirstCodePoint(TextArgument(args[0], "charToNum()")));
}

// value(text): the value of the Lingo expression the text holds: constants, lists, operators
// and built-ins. Text that is no expression, or that names variables or handlers, gives VOID,
// as it does in Director. Anything other than text is its own value.
Value ValueOfText(BuiltinContext& context, Args& args) {
  if (args[0].kind() != ValueKind::kString) return args[0];
  // Text can build text for another value() inside it; each runs an evaluator of its own on
  // the stack, so the nesting is bounded.
  static thread_local int nesting = 0;
  constexpr int kMaxNesting = 16;
  if (nesting >= kMaxNesting) {
    throw RuntimeFault("value() nested more than " + std::to_string(kMaxNesting) + " deep");
  }
  struct Nested {
    Nested() { ++nesting; }
    ~Nested() { --nesting; }
  } nested;
  const std::string_view text = StringOf(args[0].get());
  // One line only: the text goes inside a handler, which must not be able to end it.
  if (text.find_first_of("\r\n") != std::string_view::npos) return Value();
  const std::string source = "on valueOfText\nreturn (" + std::string(text) + ")\nend\n";
  std::variant<Script, ScriptError> parsed = ParseScript(source, "value()", context.symbols);
  const Script* script = std::get_if<Script>(&parsed);
  if (script == nullptr) return Value();
  MovieServices services = context.services;
  services.print = nullptr;
  Interpreter evaluator(*script, services);
  Outcome outcome = evaluator.Call("valueOfText");
  if (!outcome.ok()) return Value();
  return std::move(outcome.result);
}

constexpr Builtin kTextBuiltins[] = {
    {"length", 1, 1, Length},       {"chars", 3, 3, Chars},         {"offset", 2, 3, Offset},
    {"numToChar", 1, 1, NumToChar}, {"charToNum", 1, 1, CharToNum}, {"value", 1, 1, ValueOfText},
};

}  // namespace

std::span<const Builtin> TextBuiltins() { return kTextBuiltins; }

}  // namespace host::lingo
