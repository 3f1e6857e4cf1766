// What reaches outside the script: alerts, the Xtras, the stage.
#include <string>

#include "host/lingo/builtins.h"
#include "host/lingo/lingo_objects.h"
#include "host/lingo/message_window.h"
#include "host/lingo/script_error.h"
#include "host/lingo/value_ops.h"

namespace host::lingo {
namespace {

using Args = std::vector<Value>;

// Director shows a dialog and waits; a headless movie must never wait, so the text goes to
// whoever the player chose.
Value Alert(BuiltinContext& context, Args& args) {
  if (context.services.alert) {
    context.services.alert(TextOf(args[0].get(), context.symbols, context.float_precision));
  }
  return Value();
}

// new(xtra "Name"): an instance of the Xtra.
Value New(BuiltinContext& context, Args& args) {
  const XtraReference* xtra = XtraReferenceOf(args[0].get());
  if (xtra == nullptr) {
    throw RuntimeFault("new() needs an Xtra such as xtra \"Velantor\", got " +
                       KindName(args[0].get()));
  }
  if (context.services.xtras == nullptr) throw RuntimeFault("no Xtras are loaded");
  Result<Value> made = context.services.xtras->New(xtra->name());
  if (!made) throw RuntimeFault(made.error());
  return std::move(made.value());
}

Value UpdateStage(BuiltinContext& context, Args&) {
  if (context.services.update_stage) context.services.update_stage();
  return Value();
}

// do(text): the text runs as Lingo statements in the running movie.
Value Do(BuiltinContext& context, Args& args) {
  if (args[0].kind() != ValueKind::kString) {
    throw RuntimeFault("do needs text to run, got " + KindName(args[0].get()));
  }
  if (context.run_text) context.run_text(StringOf(args[0].get()));
  return Value();
}

constexpr Builtin kMovieBuiltins[] = {
    {"do", 1, 1, Do},
    {"alert", 1, 1, Alert},
    {"new", 1, 1, New},
    {"updateStage", 0, 0, UpdateStage},
};

}  // namespace

std::span<const Builtin> MovieBuiltins() { return kMovieBuiltins; }

}  // namespace host::lingo
