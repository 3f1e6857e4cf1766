// Parent scripts, behaviours and their instances: `new`, properties, calls sent to instances,
// `the actorList`, and events sent to the behaviours of sprite channels.
#include <string>
#include <utility>

#include "host/lingo/interpreter.h"
#include "host/lingo/list_access.h"
#include "host/lingo/scanner.h"
#include "host/lingo/value_ops.h"
#include "host/loader/closest_name.h"

namespace host::lingo {
namespace {

std::string InstanceName(const ScriptInstance& instance) {
  return "the instance of script \"" + instance.script().name + "\"";
}

// Keeps the pass and stopEvent marks of an event running further out while a nested one runs.
class EventMarks {
 public:
  EventMarks(bool& passed, bool& stopped)
      : passed_(passed), stopped_(stopped), outer_passed_(passed), outer_stopped_(stopped) {}
  ~EventMarks() {
    passed_ = outer_passed_;
    stopped_ = outer_stopped_;
  }
  EventMarks(const EventMarks&) = delete;
  EventMarks& operator=(const EventMarks&) = delete;

 private:
  bool& passed_;
  bool& stopped_;
  bool outer_passed_;
  bool outer_stopped_;
};

}  // namespace

// A bare property name: the receiver's own slot when the handler is of the receiver's script,
// else the property by name, from the receiver through its ancestors.
Value& Interpreter::MyProperty(const Expr& expr, Frame& frame) {
  ScriptInstance* me = ScriptInstanceOf(frame.receiver.get());
  if (me == nullptr) {
    throw RuntimeFault("property '" + expr.name + "' of script \"" + frame.script.name +
                       "\" is used outside an instance: call '" + frame.handler.name +
                       "' on an instance (obj." + frame.handler.name + "() or " +
                       frame.handler.name + "(obj)), made with new(script \"" + frame.script.name +
                       "\")");
  }
  if (&me->script() == &frame.script) return me->PropertyAt(static_cast<std::size_t>(expr.slot));
  if (Value* found = me->FindProperty(FoldWord(expr.name))) return *found;
  throw RuntimeFault(InstanceName(*me) + " has no property '" + expr.name + "'");
}

Value Interpreter::InstanceProperty(const Value& instance, std::string_view name) const {
  ScriptInstance* object = ScriptInstanceOf(instance.get());
  if (Value* found = object->FindProperty(FoldWord(name))) return *found;
  throw RuntimeFault(InstanceName(*object) + " has no property '" + std::string(name) + "'");
}

// obj.name(args): the instance's handler with obj as `me`; obj.handler(#name) asks whether it
// has one.
Value Interpreter::CallOnInstance(const Value& instance, const Expr& expr,
                                  std::vector<Value> args) {
  const ScriptInstance& object = *ScriptInstanceOf(instance.get());
  if (const HandlerRef handler = object.FindHandler(FoldWord(expr.name))) {
    args.insert(args.begin(), instance);
    Flow flow = Flow::kNormal;
    return CallHandler(handler, std::move(args), &flow, instance);
  }
  if (SameWord(expr.name, "handler") && args.size() == 1 && args[0].kind() == ValueKind::kSymbol) {
    return Boolean(static_cast<bool>(
        object.FindHandler(FoldWord(services_.symbols->Name(SymbolOf(args[0].get()))))));
  }
  throw RuntimeFault(InstanceName(object) + " has no handler '" + expr.name + "'");
}

Value Interpreter::MakeInstance(const Script& script) {
  return Value::Adopt(MakeObject(new ScriptInstance(script, ++instances_made_, live_instances_)));
}

Value Interpreter::NewInstance(const Script& script, std::vector<Value> args) {
  const Value instance = MakeInstance(script);
  const auto made = script.handlers.find("new");
  if (made == script.handlers.end()) return instance;
  // `on new me, ...` answers what the instance is to be: authors `return me`.
  args.insert(args.begin(), instance);
  Flow flow = Flow::kNormal;
  return CallHandler(HandlerRef{&made->second, &script}, std::move(args), &flow, instance);
}

const Script& Interpreter::ScriptNamed(const Value& name) const {
  if (name.kind() != ValueKind::kString) {
    throw RuntimeFault("script() needs a script's name as a string, got " + KindName(name.get()));
  }
  const std::string_view wanted = StringOf(name.get());
  std::vector<std::string_view> names;
  for (const Script* script : scripts_) {
    if (SameWord(script->name, wanted)) return *script;
    names.push_back(script->name);
  }
  throw RuntimeFault("no script is named \"" + std::string(wanted) + "\"" +
                     DidYouMean(wanted, names));
}

Value Interpreter::CallEach(const Value& handler, const Value& targets, std::vector<Value> args,
                            bool from_ancestor) {
  if (handler.kind() != ValueKind::kSymbol) {
    throw RuntimeFault("the handler to call is named by a symbol such as #stepFrame, got " +
                       KindName(handler.get()));
  }
  const std::string folded = FoldWord(services_.symbols->Name(SymbolOf(handler.get())));
  std::vector<Value> objects;
  if (targets.kind() == ValueKind::kList) {
    for (const MoaMmValue& e : ListOf(targets.get())) objects.push_back(Value::Share(e));
  } else {
    objects.push_back(targets);
  }
  Value answer;
  for (const Value& object : objects) {
    ScriptInstance* instance = ScriptInstanceOf(object.get());
    if (instance == nullptr) continue;
    const ScriptInstance* start = from_ancestor ? instance->Ancestor() : instance;
    const HandlerRef found = start != nullptr ? start->FindHandler(folded) : HandlerRef{};
    if (!found) {
      if (!from_ancestor) continue;
      throw RuntimeFault("callAncestor: no ancestor of " + InstanceName(*instance) +
                         " has a handler '" +
                         std::string(services_.symbols->Name(SymbolOf(handler.get()))) + "'");
    }
    std::vector<Value> call_args = args;
    call_args.insert(call_args.begin(), object);
    Flow flow = Flow::kNormal;
    answer = CallHandler(found, std::move(call_args), &flow, object);
  }
  return answer;
}

bool Interpreter::CallOnObjects(const Expr& expr, std::vector<Value>& args, Value* answer) {
  const auto is = [&expr](std::string_view name) { return SameWord(expr.name, name); };
  const auto need = [&expr, &args](std::size_t count, std::string_view usage) {
    if (args.size() < count) {
      throw RuntimeFault(expr.name + "() expects " + std::string(usage) + ", got " +
                         std::to_string(args.size()) + " argument" + (args.size() == 1 ? "" : "s"));
    }
  };
  const auto rest = [&args](std::size_t first) {
    return std::vector<Value>(args.begin() + static_cast<std::ptrdiff_t>(first), args.end());
  };
  if (is("script")) {
    need(1, "a script's name");
    *answer = Value::Adopt(MakeObject(new ScriptReference(ScriptNamed(args[0]))));
    return true;
  }
  if (is("new")) {
    if (args.empty()) return false;
    const ScriptReference* script = ScriptReferenceOf(args[0].get());
    if (script == nullptr) return false;
    *answer = NewInstance(script->script(), rest(1));
    return true;
  }
  if (is("call") || is("callAncestor")) {
    need(2, "a handler's symbol and an object or a list of them");
    *answer = CallEach(args[0], args[1], rest(2), is("callAncestor"));
    return true;
  }
  if (is("handler")) {
    if (args.size() != 2 || args[1].kind() != ValueKind::kSymbol) return false;
    const std::string folded = FoldWord(services_.symbols->Name(SymbolOf(args[1].get())));
    if (const ScriptInstance* instance = ScriptInstanceOf(args[0].get())) {
      *answer = Boolean(static_cast<bool>(instance->FindHandler(folded)));
      return true;
    }
    if (const ScriptReference* script = ScriptReferenceOf(args[0].get())) {
      *answer = Boolean(script->script().handlers.contains(folded));
      return true;
    }
    return false;
  }
  if (is("sendSprite")) {
    need(2, "a sprite channel and a message symbol");
    const int channel = IntegerArgument(args[0].get(), "sendSprite's sprite channel");
    if (args[1].kind() != ValueKind::kSymbol) {
      throw RuntimeFault("sendSprite's message is a symbol such as #hit, got " +
                         KindName(args[1].get()));
    }
    *answer = DispatchEvent(behaviours_.Of(channel),
                            services_.symbols->Name(SymbolOf(args[1].get())), rest(2));
    return true;
  }
  if (is("sendAllSprites")) {
    need(1, "a message symbol");
    if (args[0].kind() != ValueKind::kSymbol) {
      throw RuntimeFault("sendAllSprites' message is a symbol such as #hit, got " +
                         KindName(args[0].get()));
    }
    *answer =
        DispatchEvent(behaviours_.All(), services_.symbols->Name(SymbolOf(args[0].get())), rest(1));
    return true;
  }
  if (is("stopEvent")) {
    event_stopped_ = true;
    *answer = Value();
    return true;
  }
  return false;
}

// The sprite level first: every behaviour with the handler runs. Then the frame script, when
// the event is one of the frame's and no behaviour kept it; then the movie scripts, unless a
// level before kept it. A level keeps the event when a handler of it ran and not every one that
// ran passed it on.
Value Interpreter::DispatchEvent(const std::vector<Value>& behaviours, std::string_view event,
                                 const std::vector<Value>& args, EventReach reach) {
  const EventMarks marks(event_passed_, event_stopped_);
  const std::string folded = FoldWord(event);
  Value answer;
  bool handled = false;
  bool passed_on = true;
  // Runs the instance's handler, when it has one; false when stopEvent ended the event.
  const auto offer = [&](const Value& instance) {
    const HandlerRef found = ScriptInstanceOf(instance.get())->FindHandler(folded);
    if (!found) return true;
    event_passed_ = false;
    event_stopped_ = false;
    std::vector<Value> call_args = args;
    call_args.insert(call_args.begin(), instance);
    Flow flow = Flow::kNormal;
    answer = CallHandler(found, std::move(call_args), &flow, instance);
    handled = true;
    passed_on = passed_on && event_passed_;
    return !event_stopped_;
  };
  for (const Value& behaviour : behaviours) {
    if (!offer(behaviour)) return answer;
  }
  if (handled && !passed_on) return answer;
  if (reach == EventReach::kNothingMore) return answer;
  if (reach == EventReach::kFrameScriptAndMovie && frame_script_.kind() != ValueKind::kVoid) {
    handled = false;
    passed_on = true;
    if (!offer(frame_script_) || (handled && !passed_on)) return answer;
  }
  if (const HandlerRef movie = MovieHandler(folded)) {
    event_passed_ = false;
    Flow flow = Flow::kNormal;
    answer = CallHandler(movie, args, &flow);
  }
  return answer;
}

Outcome Interpreter::SendEvent(std::string_view event, std::vector<Value> args) {
  return Protected(std::string(), [&] {
    return DispatchEvent(behaviours_.All(), event, args, EventReach::kFrameScriptAndMovie);
  });
}

Outcome Interpreter::SendInputEvent(int channel, std::string_view event, bool sprite_only) {
  return Protected(std::string(), [&] {
    return DispatchEvent(behaviours_.Of(channel), event, {},
                         sprite_only ? EventReach::kNothingMore : EventReach::kFrameScriptAndMovie);
  });
}

Outcome Interpreter::StepActors() {
  return Protected(std::string(), [&] {
    std::vector<Value> actors;
    for (const MoaMmValue& e : ListOf(actor_list_.get())) actors.push_back(Value::Share(e));
    for (const Value& actor : actors) {
      const ScriptInstance* instance = ScriptInstanceOf(actor.get());
      const HandlerRef found =
          instance != nullptr ? instance->FindHandler("stepframe") : HandlerRef{};
      if (!found) continue;
      Flow flow = Flow::kNormal;
      CallHandler(found, {actor}, &flow, actor);
    }
    return Value();
  });
}

void Interpreter::SetActorList(const Value& list) {
  if (list.kind() != ValueKind::kList) {
    throw RuntimeFault("the actorList is a list, such as [], got " + KindName(list.get()));
  }
  actor_list_ = list;
}

Outcome Interpreter::AttachBehaviour(int channel, std::string_view script_name,
                                     const Value& parameters) {
  return Protected(std::string(), [&] {
    behaviours_.Attach(channel, MakeBehaviour(channel, script_name, parameters));
    return Value();
  });
}

Value Interpreter::MakeBehaviour(int channel, std::string_view script_name,
                                 const Value& parameters) {
  const Script& script = ScriptNamed(Value::Adopt(MakeString(script_name)));
  if (script.kind != ScriptKind::kBehaviour) {
    throw RuntimeFault(NotABehaviour(script));
  }
  if (parameters.kind() != ValueKind::kPropList && parameters.kind() != ValueKind::kVoid) {
    throw RuntimeFault("a behaviour's parameters are a property list, got " +
                       KindName(parameters.get()));
  }
  const Value instance = MakeInstance(script);
  ScriptInstance& behaviour = *ScriptInstanceOf(instance.get());
  behaviour.SetProperty("spriteNum", Integer(channel));
  const auto given = [&](std::string_view name) {
    if (parameters.kind() != ValueKind::kPropList) return false;
    for (const auto& [property, value] : PropListOf(parameters.get())) {
      if (KindOf(property) == ValueKind::kSymbol &&
          SameWord(services_.symbols->Name(SymbolOf(property)), name)) {
        return true;
      }
    }
    return false;
  };
  if (const auto describe = script.handlers.find("getpropertydescriptionlist");
      describe != script.handlers.end()) {
    Flow flow = Flow::kNormal;
    const Value described =
        CallHandler(HandlerRef{&describe->second, &script}, {instance}, &flow, instance);
    if (described.kind() == ValueKind::kPropList) {
      for (const auto& [property, description] : PropListOf(described.get())) {
        if (KindOf(property) != ValueKind::kSymbol) continue;
        const std::string_view name = services_.symbols->Name(SymbolOf(property));
        if (given(name) || KindOf(description) != ValueKind::kPropList) continue;
        behaviour.SetProperty(name, PropertyOf(description, "default", *services_.symbols));
      }
    }
  }
  if (parameters.kind() == ValueKind::kPropList) {
    for (const auto& [property, value] : PropListOf(parameters.get())) {
      if (KindOf(property) != ValueKind::kSymbol) {
        throw RuntimeFault("a behaviour's parameters are named by symbols, such as #speed");
      }
      behaviour.SetProperty(services_.symbols->Name(SymbolOf(property)), Value::Share(value));
    }
  }
  return instance;
}

}  // namespace host::lingo
