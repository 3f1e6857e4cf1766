// The mouse and the keyboard as functions: keyPressed(), rollOver(), and cursor, which changes
// nothing in a player that draws no pointer of its own.
#include "host/input/keys.h"
#include "host/lingo/builtins.h"
#include "host/lingo/input_properties.h"
#include "host/lingo/script_error.h"
#include "host/lingo/value_ops.h"

namespace host::lingo {
namespace {

using Args = std::vector<Value>;

// keyPressed(keyCode) or keyPressed("a"): whether that key is held now. A character no key
// types is never held.
Value KeyPressed(BuiltinContext& context, Args& args) {
  const input::InputState& state = InputStateOr(context.services.input);
  if (args[0].kind() == ValueKind::kInteger) return Boolean(state.Holds(IntegerOf(args[0].get())));
  if (args[0].kind() == ValueKind::kString) {
    const std::string_view text = StringOf(args[0].get());
    if (text.size() != 1) {
      throw RuntimeFault("keyPressed needs one character or a key code, got \"" +
                         std::string(text) + "\"");
    }
    const std::optional<input::NamedKey> key = input::KeyNamed(text);
    return Boolean(key && state.Holds(key->key->code));
  }
  throw RuntimeFault("keyPressed needs a key code or a character, got " + KindName(args[0].get()));
}

// rollOver(n): whether the mouse is over sprite n now.
Value RollOver(BuiltinContext& context, Args& args) {
  const int channel = IntegerArgument(args[0].get(), "rollOver");
  return Boolean(channel != 0 && InputStateOr(context.services.input).rollover == channel);
}

// The pointer's shape is the window system's; the player keeps the one it has.
Value Cursor(BuiltinContext&, Args&) { return Value(); }

constexpr Builtin kInputBuiltins[] = {
    {"keyPressed", 1, 1, KeyPressed},
    {"rollOver", 1, 1, RollOver},
    {"cursor", 1, 1, Cursor},
};

}  // namespace

std::span<const Builtin> InputBuiltins() { return kInputBuiltins; }

}  // namespace host::lingo
