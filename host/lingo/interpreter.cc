#include "host/lingo/interpreter.h"

#include <algorithm>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>

#include "host/instance/xtra_instance.h"
#include "host/lingo/cast_objects.h"
#include "host/lingo/input_properties.h"
#include "host/lingo/lingo_objects.h"
#include "host/lingo/list_access.h"
#include "host/lingo/message_window.h"
#include "host/lingo/movie_references.h"
#include "host/lingo/scanner.h"
#include "host/lingo/sprite_properties.h"
#include "host/lingo/stage_reference.h"
#include "host/lingo/unsupported_lingo.h"
#include "host/lingo/value_ops.h"
#include "host/loader/closest_name.h"

namespace host::lingo {
namespace {

// Thrown by `halt` and by an Xtra that halts the movie; caught where the player's call began.
struct HaltSignal {};

// Expressions and blocks nested deeper than this, over all the calls running, are refused
// before they can exhaust the stack.
constexpr int kMaxEvaluationDepth = 3000;

// Counts one level of nesting for as long as it lives.
class DepthGuard {
 public:
  DepthGuard(int& depth, int limit) : depth_(depth), exceeded_(++depth_ > limit) {}
  ~DepthGuard() { --depth_; }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;
  bool exceeded() const { return exceeded_; }

 private:
  int& depth_;
  bool exceeded_;
};

std::string RunawayMessage(const std::string& what, int limit) {
  return what + " nested more than " + std::to_string(limit) + " deep: runaway recursion?";
}

std::vector<const Script*> ScriptsOf(const Movie& movie) {
  std::vector<const Script*> scripts;
  for (const Script& script : movie.scripts) scripts.push_back(&script);
  return scripts;
}

}  // namespace

Interpreter::Interpreter(const Script& script, MovieServices services)
    : Interpreter({&script}, script.global_names, std::move(services)) {}

Interpreter::Interpreter(const Movie& movie, MovieServices services)
    : Interpreter(ScriptsOf(movie), movie.global_names, std::move(services)) {}

Interpreter::Interpreter(std::vector<const Script*> scripts, std::vector<std::string> global_names,
                         MovieServices services)
    : scripts_(std::move(scripts)),
      global_names_(std::move(global_names)),
      services_(std::move(services)),
      own_stage_(services_.stage == nullptr ? std::make_unique<sprites::MovieStage>() : nullptr),
      stage_(services_.stage != nullptr ? services_.stage : own_stage_.get()),
      random_(services_.random_seed),
      builtin_context_{services_, *services_.symbols, random_, float_precision_,
                       [this](std::string_view text) { RunText(text); }},
      globals_(global_names_.size()),
      actor_list_(Value::Adopt(MakeList())) {
  for (const Script* script : scripts_) {
    if (script->kind != ScriptKind::kMovie) continue;
    for (const auto& [folded, handler] : script->handlers) {
      movie_handlers_.emplace(folded, HandlerRef{&handler, script});
    }
  }
}

Interpreter::~Interpreter() { ClearGlobals(); }

void Interpreter::ClearGlobals() {
  for (Value& g : globals_) g = Value();
  actor_list_ = Value::Adopt(MakeList());
  behaviours_.Clear();
  frame_script_ = Value();
  live_instances_->CutCycles();
}

HandlerRef Interpreter::MovieHandler(std::string_view name) const {
  const auto found = movie_handlers_.find(FoldWord(name));
  return found != movie_handlers_.end() ? found->second : HandlerRef{};
}

bool Interpreter::HasHandler(std::string_view name) const {
  return static_cast<bool>(MovieHandler(name));
}

Outcome Interpreter::Protected(const std::string& file, const std::function<Value()>& body) {
  Outcome outcome;
  steps_ = 0;
  try {
    outcome.result = body();
  } catch (const HaltSignal&) {
    outcome.kind = Outcome::Kind::kHalted;
  } catch (const ScriptFailure& failure) {
    outcome.kind = Outcome::Kind::kFailed;
    outcome.error = ScriptError{failure.file().empty() ? file : failure.file(), failure.line(),
                                failure.what(), failure.handler(), failure.callers()};
  } catch (const RuntimeFault& fault) {
    outcome.kind = Outcome::Kind::kFailed;
    outcome.error = ScriptError{file, 0, fault.what()};
  }
  return outcome;
}

Outcome Interpreter::Call(std::string_view name, std::vector<Value> args) {
  const HandlerRef found = MovieHandler(name);
  if (!found) {
    const std::string file = scripts_.empty() ? std::string() : scripts_.front()->file;
    Outcome outcome;
    outcome.kind = Outcome::Kind::kFailed;
    outcome.error = ScriptError{file, 0, "handler '" + std::string(name) + "' is not defined"};
    return outcome;
  }
  return Protected(found.script->file, [&] {
    Flow flow = Flow::kNormal;
    return CallHandler(found, std::move(args), &flow);
  });
}

Value Interpreter::CallHandler(HandlerRef handler, std::vector<Value> args, Flow* flow,
                               const Value& receiver) {
  try {
    return RunHandler(handler, std::move(args), flow, receiver);
  } catch (ScriptFailure& failure) {
    if (failure.handler().empty()) {
      failure.set_handler(handler.handler->name);
      failure.set_file(handler.script->file);
    } else if (failure.pending_call_line() != 0) {
      failure.callers().push_back(
          CallSite{handler.handler->name, handler.script->file, failure.pending_call_line()});
      failure.set_pending_call_line(0);
    }
    throw;
  }
}

Value Interpreter::RunHandler(HandlerRef ref, std::vector<Value> args, Flow* flow,
                              const Value& receiver) {
  const Handler& handler = *ref.handler;
  const DepthGuard calls(depth_, kMaxCallDepth);
  if (calls.exceeded()) {
    throw RuntimeFault(
        RunawayMessage("calls of handlers (in '" + handler.name + "')", kMaxCallDepth));
  }
  Frame frame{handler,
              *ref.script,
              receiver,
              std::vector<Value>(handler.local_names.size()),
              std::vector<bool>(handler.local_names.size(), false),
              Value()};
  // Missing arguments are VOID and extra ones are dropped, as in Director.
  for (int i = 0; i < handler.param_count; ++i) {
    if (static_cast<std::size_t>(i) < args.size()) frame.locals[i] = std::move(args[i]);
    frame.assigned[i] = true;
  }
  *flow = Run(handler.body, frame);
  return std::move(frame.result);
}

Interpreter::Flow Interpreter::Run(const Block& block, Frame& frame) {
  for (const StmtPtr& stmt : block) {
    const Flow flow = RunStatement(*stmt, frame);
    if (flow != Flow::kNormal) return flow;
  }
  return Flow::kNormal;
}

void Interpreter::CountStep() {
  if (step_limit_ > 0 && ++steps_ > step_limit_) {
    throw RuntimeFault("more than " + std::to_string(step_limit_) +
                       " steps in one call: endless loop?");
  }
}

Interpreter::Flow Interpreter::RunStatement(const Stmt& stmt, Frame& frame) {
  try {
    CountStep();
    switch (stmt.kind) {
      case StmtKind::kExpression:
        Evaluate(*stmt.expr, frame);
        return Flow::kNormal;
      case StmtKind::kAssign:
        Assign(*stmt.target, Evaluate(*stmt.expr, frame), frame);
        return Flow::kNormal;
      case StmtKind::kPut:
        if (services_.print) {
          services_.print("-- " + ShowValue(Evaluate(*stmt.expr, frame).get(), *services_.symbols,
                                            float_precision_));
        } else {
          Evaluate(*stmt.expr, frame);
        }
        return Flow::kNormal;
      case StmtKind::kPutInto:
        PutInto(stmt, frame);
        return Flow::kNormal;
      case StmtKind::kIf:
        if (IsTrue(Evaluate(*stmt.expr, frame).get())) return Run(stmt.body, frame);
        return Run(stmt.else_body, frame);
      case StmtKind::kCase:
        return RunCase(stmt, frame);
      case StmtKind::kDelete:
        DeleteChunk(*stmt.target, frame);
        return Flow::kNormal;
      case StmtKind::kStartTimer:
        movie_properties_.StartTimer(clock_);
        return Flow::kNormal;
      case StmtKind::kTell:
        return RunTell(stmt, frame);
      case StmtKind::kRepeatRange:
        return RunRepeatRange(stmt, frame);
      case StmtKind::kRepeatIn:
        return RunRepeatIn(stmt, frame);
      case StmtKind::kRepeatWhile:
        return RunRepeatWhile(stmt, frame);
      case StmtKind::kExitRepeat:
        return Flow::kExitRepeat;
      case StmtKind::kNextRepeat:
        return Flow::kNextRepeat;
      case StmtKind::kReturn:
        if (stmt.expr) frame.result = Evaluate(*stmt.expr, frame);
        return Flow::kReturn;
      case StmtKind::kExit:
        return Flow::kReturn;
      case StmtKind::kHalt:
        throw HaltSignal{};
      case StmtKind::kPass:
        event_passed_ = true;
        return Flow::kReturn;
      case StmtKind::kNothing:
        return Flow::kNormal;
    }
  } catch (const RuntimeFault& fault) {
    throw ScriptFailure(stmt.line, fault.what());
  } catch (ScriptFailure& failure) {
    // From a handler this statement called: the line of the call, for the chain of callers.
    if (!failure.handler().empty() && failure.pending_call_line() == 0) {
      failure.set_pending_call_line(stmt.line);
    }
    throw;
  } catch (const std::bad_alloc&) {
    throw ScriptFailure(stmt.line, "out of memory");
  } catch (const std::length_error&) {
    throw ScriptFailure(stmt.line, "out of memory: a string or list grew too long");
  }
  return Flow::kNormal;
}

// The limits are taken once, before the first turn, and the loop counts on its own: changing
// the variable inside the loop does not change the turns.
Interpreter::Flow Interpreter::RunRepeatRange(const Stmt& stmt, Frame& frame) {
  const std::int64_t first =
      IntegerArgument(Evaluate(*stmt.expr, frame).get(), "the start of 'repeat with'");
  const std::int64_t last =
      IntegerArgument(Evaluate(*stmt.limit, frame).get(), "the end of 'repeat with'");
  const std::int64_t step = stmt.down ? -1 : 1;
  for (std::int64_t i = first; stmt.down ? i >= last : i <= last; i += step) {
    CountStep();
    Assign(*stmt.target, Integer(i), frame);
    const Flow flow = Run(stmt.body, frame);
    if (flow == Flow::kExitRepeat) break;
    if (flow == Flow::kReturn) return flow;
  }
  return Flow::kNormal;
}

// Runs over the elements the list held when the loop began (a property list's values).
Interpreter::Flow Interpreter::RunRepeatIn(const Stmt& stmt, Frame& frame) {
  const Value list = Evaluate(*stmt.expr, frame);
  std::vector<Value> elements;
  if (list.kind() == ValueKind::kList) {
    for (const MoaMmValue& e : ListOf(list.get())) elements.push_back(Value::Share(e));
  } else if (list.kind() == ValueKind::kPropList) {
    for (const auto& entry : PropListOf(list.get())) elements.push_back(Value::Share(entry.second));
  } else {
    throw RuntimeFault("'repeat with ... in' needs a list, got " + KindName(list.get()));
  }
  for (Value& element : elements) {
    CountStep();
    Assign(*stmt.target, std::move(element), frame);
    const Flow flow = Run(stmt.body, frame);
    if (flow == Flow::kExitRepeat) break;
    if (flow == Flow::kReturn) return flow;
  }
  return Flow::kNormal;
}

// The first branch with a label equal (as `=` compares) to the value runs; none: `otherwise`.
Interpreter::Flow Interpreter::RunCase(const Stmt& stmt, Frame& frame) {
  const Value value = Evaluate(*stmt.expr, frame);
  for (const CaseBranch& branch : stmt.branches) {
    for (const ExprPtr& label : branch.labels) {
      if (ValuesEqual(value.get(), Evaluate(*label, frame).get())) return Run(branch.body, frame);
    }
  }
  return Run(stmt.else_body, frame);
}

Interpreter::Flow Interpreter::RunRepeatWhile(const Stmt& stmt, Frame& frame) {
  while (IsTrue(Evaluate(*stmt.expr, frame).get())) {
    const Flow flow = Run(stmt.body, frame);
    if (flow == Flow::kExitRepeat) break;
    if (flow == Flow::kReturn) return flow;
  }
  return Flow::kNormal;
}

void Interpreter::Assign(const Expr& target, Value value, Frame& frame) {
  switch (target.kind) {
    case ExprKind::kLocal:
      frame.locals[static_cast<std::size_t>(target.slot)] = std::move(value);
      frame.assigned[static_cast<std::size_t>(target.slot)] = true;
      return;
    case ExprKind::kGlobal:
      globals_[static_cast<std::size_t>(target.slot)] = std::move(value);
      return;
    case ExprKind::kMyProperty:
      MyProperty(target, frame) = std::move(value);
      return;
    case ExprKind::kIndex: {
      const Expr& base = *target.operands[0];
      const Value container = Evaluate(base, frame);
      const Value index = Evaluate(*target.operands[1], frame);
      Value changed = WithElement(container, index.get(), value.get());
      // Points and rects are values: the changed copy goes back where the old one was.
      if (changed.kind() == ValueKind::kPoint || changed.kind() == ValueKind::kRect) {
        if (base.kind != ExprKind::kLocal && base.kind != ExprKind::kGlobal &&
            base.kind != ExprKind::kMyProperty && base.kind != ExprKind::kIndex) {
          throw RuntimeFault("cannot change a coordinate of a point or rect that is not stored");
        }
        Assign(base, std::move(changed), frame);
      }
      return;
    }
    case ExprKind::kProperty: {
      const Expr& base = *target.operands[0];
      const Value object = Evaluate(base, frame);
      // An instance is shared, as lists are: the property changes in it.
      if (ScriptInstance* instance = ScriptInstanceOf(object.get())) {
        instance->SetProperty(target.name, std::move(value));
        return;
      }
      // A sprite is its channel: the property changes there.
      if (const SpriteReference* sprite = SpriteReferenceOf(object.get())) {
        SetSpriteReferenceProperty(sprite->channel(), target.name, value);
        return;
      }
      if (SetCastObjectProperty(object, target.name, value)) return;
      Value changed = WithProperty(object, target.name, value.get(), *services_.symbols);
      // Lists changed in place; a point or rect goes back where it came from.
      if (changed.kind() == ValueKind::kPoint || changed.kind() == ValueKind::kRect ||
          base.kind == ExprKind::kLocal || base.kind == ExprKind::kGlobal ||
          base.kind == ExprKind::kMyProperty || base.kind == ExprKind::kIndex ||
          base.kind == ExprKind::kProperty) {
        Assign(base, std::move(changed), frame);
      }
      return;
    }
    case ExprKind::kTheProperty:
      SetTheProperty(target, value);
      return;
    case ExprKind::kChunk:
      AssignChunk(target, value, frame);
      return;
    case ExprKind::kUnavailable:
      throw RuntimeFault(target.name);
    case ExprKind::kCall:
      if (PutIntoMember(target, value, frame)) return;
      // A sprite, which says itself why it cannot be reached.
      Evaluate(target, frame);
      throw RuntimeFault("cannot assign to this expression");
    default:
      throw RuntimeFault("cannot assign to this expression");
  }
}

void Interpreter::PutInto(const Stmt& stmt, Frame& frame) {
  Value value = Evaluate(*stmt.expr, frame);
  if (stmt.mode == PutMode::kInto) {
    Assign(*stmt.target, std::move(value), frame);
    return;
  }
  Value held = Evaluate(*stmt.target, frame);
  // `put x after member 3` adds to the member's text, as `after field 3` does.
  if (Value text; stmt.target->kind == ExprKind::kCall &&
                  MemberReferenceOf(held.get()) != nullptr &&
                  CastObjectProperty(held, "text", &text)) {
    held = std::move(text);
  }
  const std::string old = TextOf(held.get(), *services_.symbols, float_precision_);
  const std::string added = TextOf(value.get(), *services_.symbols, float_precision_);
  const std::string joined = stmt.mode == PutMode::kAfter ? old + added : added + old;
  Assign(*stmt.target, Value::Adopt(MakeString(joined)), frame);
}

Value Interpreter::ReadLocal(const Expr& expr, Frame& frame) {
  const auto slot = static_cast<std::size_t>(expr.slot);
  if (!frame.assigned[slot]) {
    std::string message = "variable '" + expr.name + "' is used before it has a value";
    const std::string folded = FoldWord(expr.name);
    if (std::find(global_names_.begin(), global_names_.end(), folded) != global_names_.end()) {
      message += " (a global of that name exists: is 'global " + expr.name + "' missing?)";
    }
    throw RuntimeFault(message);
  }
  return frame.locals[slot];
}

Value Interpreter::Evaluate(const Expr& expr, Frame& frame) {
  const DepthGuard guard(evaluation_depth_, kMaxEvaluationDepth);
  if (guard.exceeded()) {
    throw RuntimeFault(RunawayMessage("expressions and calls", kMaxEvaluationDepth));
  }
  CountStep();
  switch (expr.kind) {
    case ExprKind::kConstant:
      return expr.value;
    case ExprKind::kLocal:
      return ReadLocal(expr, frame);
    case ExprKind::kGlobal:
      return globals_[static_cast<std::size_t>(expr.slot)];
    case ExprKind::kMyProperty:
      return MyProperty(expr, frame);
    case ExprKind::kUnary: {
      const Value operand = Evaluate(*expr.operands[0], frame);
      if (expr.op == Operator::kNot) return Boolean(!IsTrue(operand.get()));
      return Negate(operand.get());
    }
    case ExprKind::kBinary:
      return EvaluateBinary(expr, frame);
    case ExprKind::kAnd:
      return Boolean(IsTrue(Evaluate(*expr.operands[0], frame).get()) &&
                     IsTrue(Evaluate(*expr.operands[1], frame).get()));
    case ExprKind::kOr:
      return Boolean(IsTrue(Evaluate(*expr.operands[0], frame).get()) ||
                     IsTrue(Evaluate(*expr.operands[1], frame).get()));
    case ExprKind::kCall:
      return EvaluateCall(expr, frame);
    case ExprKind::kMethodCall:
      return EvaluateMethodCall(expr, frame);
    case ExprKind::kIndex: {
      const Value container = Evaluate(*expr.operands[0], frame);
      const Value index = Evaluate(*expr.operands[1], frame);
      return ElementOf(container.get(), index.get());
    }
    case ExprKind::kProperty: {
      const Value target = Evaluate(*expr.operands[0], frame);
      if (ScriptInstanceOf(target.get()) != nullptr) return InstanceProperty(target, expr.name);
      if (const SpriteReference* sprite = SpriteReferenceOf(target.get())) {
        return SpriteReferenceProperty(sprite->channel(), expr.name);
      }
      if (StageReferenceOf(target.get()) != nullptr) return StageProperty(expr.name);
      if (Value answer; CastObjectProperty(target, expr.name, &answer)) return answer;
      return PropertyOf(target.get(), expr.name, *services_.symbols);
    }
    case ExprKind::kTheProperty:
      return EvaluateTheProperty(expr);
    case ExprKind::kChunk:
    case ExprKind::kChunkCount:
    case ExprKind::kLastChunk:
      return EvaluateChunk(expr, frame);
    case ExprKind::kUnavailable:
      throw RuntimeFault(expr.name);
    case ExprKind::kList: {
      Value list = Value::Adopt(MakeList());
      for (const ExprPtr& e : expr.operands) ListAppend(list.get(), Evaluate(*e, frame).get());
      return list;
    }
    case ExprKind::kPropList: {
      Value list = Value::Adopt(MakePropList());
      for (std::size_t i = 0; i + 1 < expr.operands.size(); i += 2) {
        Value property = Evaluate(*expr.operands[i], frame);
        Value value = Evaluate(*expr.operands[i + 1], frame);
        PropListOf(list.get()).emplace_back(property.Detach(), value.Detach());
      }
      return list;
    }
    case ExprKind::kXtraReference:
      return EvaluateXtraReference(expr, frame);
  }
  return Value();
}

Value Interpreter::EvaluateBinary(const Expr& expr, Frame& frame) {
  const Value a = Evaluate(*expr.operands[0], frame);
  const Value b = Evaluate(*expr.operands[1], frame);
  switch (expr.op) {
    case Operator::kConcat:
    case Operator::kConcatSpace: {
      const char* gap = expr.op == Operator::kConcatSpace ? " " : "";
      return Value::Adopt(MakeString(TextOf(a.get(), *services_.symbols, float_precision_) + gap +
                                     TextOf(b.get(), *services_.symbols, float_precision_)));
    }
    case Operator::kEqual:
      return Boolean(ValuesEqual(a.get(), b.get()));
    case Operator::kNotEqual:
      return Boolean(!ValuesEqual(a.get(), b.get()));
    case Operator::kLess:
      return Boolean(CompareValues(a.get(), b.get()) < 0);
    case Operator::kLessEqual:
      return Boolean(CompareValues(a.get(), b.get()) <= 0);
    case Operator::kGreater:
      return Boolean(CompareValues(a.get(), b.get()) > 0);
    case Operator::kGreaterEqual:
      return Boolean(CompareValues(a.get(), b.get()) >= 0);
    case Operator::kContains:
      return Boolean(TextContains(a.get(), b.get()));
    case Operator::kStarts:
      return Boolean(TextStarts(a.get(), b.get()));
    default:
      return Arithmetic(expr.op, a.get(), b.get());
  }
}

std::vector<Value> Interpreter::EvaluateArguments(const Expr& expr, std::size_t first,
                                                  Frame& frame) {
  std::vector<Value> args;
  args.reserve(expr.operands.size() - first);
  for (std::size_t i = first; i < expr.operands.size(); ++i) {
    args.push_back(Evaluate(*expr.operands[i], frame));
  }
  return args;
}

// name(args): a handler of the script instance given first, a method of the Xtra instance given
// first, else a handler of the running script or of a movie script, else a built-in.
Value Interpreter::EvaluateCall(const Expr& expr, Frame& frame) {
  std::vector<Value> args = EvaluateArguments(expr, 0, frame);
  // Director sends a call whose first argument is an object with that handler to the object.
  if (const ScriptInstance* target = args.empty() ? nullptr : ScriptInstanceOf(args[0].get())) {
    if (const HandlerRef handler = target->FindHandler(FoldWord(expr.name))) {
      const Value receiver = args[0];
      Flow flow = Flow::kNormal;
      return CallHandler(handler, std::move(args), &flow, receiver);
    }
  }
  const bool to_instance = !args.empty() && InstanceOf(args[0]) != nullptr;
  if (to_instance && XtraHasMethod(args[0], expr.name)) {
    Value instance = args[0];
    args.erase(args.begin());
    return CallXtra(instance, expr.name, std::move(args));
  }
  if (!expr.call_resolved) {
    // The call's own script first: a parent script or behaviour calls its handlers by name.
    const std::string folded = FoldWord(expr.name);
    HandlerRef found;
    if (auto own = frame.script.handlers.find(folded); own != frame.script.handlers.end()) {
      found = HandlerRef{&own->second, &frame.script};
    } else {
      found = MovieHandler(folded);
    }
    expr.handler = found.handler;
    expr.handler_script = found.script;
    expr.builtin = FindBuiltin(expr.name);
    expr.object_call = IsObjectCall(expr.name) || IsScoreCall(expr.name) ||
                       IsSpriteCall(expr.name) || IsCastCall(expr.name);
    expr.call_resolved = true;
  }
  // The list functions answer for lists, points and rects even where the movie has a handler
  // of the same name (`count`, `add`); the handler answers for anything else.
  if (expr.handler != nullptr && expr.builtin != nullptr && IsListBuiltin(*expr.builtin) &&
      !args.empty()) {
    const ValueKind kind = args[0].kind();
    if (kind == ValueKind::kList || kind == ValueKind::kPropList || kind == ValueKind::kPoint ||
        kind == ValueKind::kRect) {
      return CallBuiltin(*expr.builtin, args);
    }
  }
  // Before the handlers: `new(script "base")` inside a script's own `on new` makes an instance
  // of "base" instead of calling itself.
  if (expr.object_call) {
    if (Value answer; CallOnObjects(expr, args, &answer) || CallOnScore(expr, args, &answer) ||
                      CallOnSprites(expr, args, &answer) || CallOnCast(expr, args, &answer)) {
      return answer;
    }
  }
  if (expr.handler != nullptr) {
    Flow flow = Flow::kNormal;
    return CallHandler(HandlerRef{expr.handler, expr.handler_script}, std::move(args), &flow,
                       frame.receiver);
  }
  if (expr.builtin != nullptr) return CallBuiltin(*expr.builtin, args);
  if (to_instance) {
    Value instance = args[0];
    args.erase(args.begin());
    return CallXtra(instance, expr.name, std::move(args));
  }
  if (const std::string unsupported = UnsupportedCall(expr.name); !unsupported.empty()) {
    throw RuntimeFault(unsupported);
  }
  if (!args.empty() && args[0].kind() == ValueKind::kVoid) {
    if (const XtraLibrary* library = XtraWithMethod(expr.name)) {
      throw RuntimeFault(CalledOnVoid(expr.name, *expr.operands[0], *library));
    }
  }
  throw RuntimeFault("handler '" + expr.name + "' is not defined" +
                     DidYouMean(expr.name, CallableNames()));
}

const XtraLibrary* Interpreter::XtraWithMethod(std::string_view method) const {
  if (services_.xtras == nullptr) return nullptr;
  for (std::string_view name : services_.xtras->Names()) {
    const XtraLibrary* library = services_.xtras->Find(name);
    if (library != nullptr && library->methods().Find(method) != nullptr) return library;
  }
  return nullptr;
}

// A method called on VOID is mostly an instance that was never made, or a global that the
// handler forgot to declare, so that `gCam = new(...)` filled a local of the same name.
std::string Interpreter::CalledOnVoid(std::string_view method, const Expr& object,
                                      const XtraLibrary& library) const {
  const std::string made = "new(xtra \"" + library.name() + "\")";
  const std::string called = "'" + std::string(method) + "' is called on ";
  if (object.kind == ExprKind::kGlobal) {
    return called + "the global " + object.name +
           ", which is VOID: no instance was stored in it. Make one with '" + object.name + " = " +
           made + "' before this call, in a handler that has 'global " + object.name +
           "' (without that line the instance goes into a local of the same name)";
  }
  if (object.kind == ExprKind::kLocal) {
    return called + object.name + ", which is VOID: it holds no Xtra instance. Make one with " +
           made + ", and if " + object.name + " is a global, declare it with 'global " +
           object.name + "' in this handler";
  }
  return called + "VOID instead of an Xtra instance: make one with " + made;
}

// Everything a call by name can reach: the script's handlers, the built-ins, and the methods
// of the Xtras loaded.
std::vector<std::string_view> Interpreter::CallableNames() const {
  std::vector<std::string_view> names;
  for (const auto& [folded, handler] : movie_handlers_) names.push_back(handler.handler->name);
  // Sorted, so that the first of equally near handlers is the same on every run.
  std::sort(names.begin(), names.end());
  for (const std::span<const Builtin> group : BuiltinGroups()) {
    for (const Builtin& builtin : group) names.push_back(builtin.name);
  }
  if (services_.xtras != nullptr) {
    for (std::string_view xtra : services_.xtras->Names()) {
      if (const XtraLibrary* library = services_.xtras->Find(xtra)) {
        for (const MethodDecl& method : library->methods().methods) names.push_back(method.name);
      }
    }
  }
  return names;
}

// x.name(args): an Xtra's method, or a built-in with x as its first argument (l.count()).
Value Interpreter::EvaluateMethodCall(const Expr& expr, Frame& frame) {
  Value target = Evaluate(*expr.operands[0], frame);
  std::vector<Value> args = EvaluateArguments(expr, 1, frame);
  if (InstanceOf(target) != nullptr) return CallXtra(target, expr.name, std::move(args));
  if (ScriptInstanceOf(target.get()) != nullptr) {
    return CallOnInstance(target, expr, std::move(args));
  }
  if (const SpriteReference* sprite = SpriteReferenceOf(target.get())) {
    return CallOnSprite(sprite->channel(), expr, args);
  }
  if (const ScriptReference* script = ScriptReferenceOf(target.get());
      script != nullptr && SameWord(expr.name, "new")) {
    return NewInstance(script->script(), std::move(args));
  }
  if (Value answer; CallOnCastObject(target, expr.name, args, &answer)) return answer;
  if (const Builtin* builtin = FindBuiltin(expr.name)) {
    args.insert(args.begin(), std::move(target));
    return CallBuiltin(*builtin, args);
  }
  if (const std::string unsupported = UnsupportedCall(expr.name); !unsupported.empty()) {
    throw RuntimeFault(unsupported);
  }
  if (target.kind() == ValueKind::kVoid) {
    if (const XtraLibrary* library = XtraWithMethod(expr.name)) {
      throw RuntimeFault(CalledOnVoid(expr.name, *expr.operands[0], *library));
    }
  }
  throw RuntimeFault("cannot call '" + expr.name + "' on " + KindName(target.get()));
}

Value Interpreter::CallBuiltin(const Builtin& builtin, std::vector<Value>& args) {
  const auto count = static_cast<int>(args.size());
  if (count < builtin.min_args || (builtin.max_args != kAnyCount && count > builtin.max_args)) {
    std::string expected = std::to_string(builtin.min_args);
    if (builtin.max_args == kAnyCount) {
      expected = "at least " + expected;
    } else if (builtin.max_args != builtin.min_args) {
      expected += " to " + std::to_string(builtin.max_args);
    }
    throw RuntimeFault(std::string(builtin.name) + "() expects " + expected + " argument" +
                       (builtin.max_args == 1 && builtin.min_args == 1 ? "" : "s") + ", got " +
                       std::to_string(count));
  }
  return builtin.function(builtin_context_, args);
}

bool Interpreter::XtraHasMethod(const Value& instance, std::string_view method) const {
  if (services_.xtras == nullptr) return false;
  const XtraInstance* target = InstanceOf(instance);
  const XtraLibrary* library = services_.xtras->Find(target->xtraName());
  return library != nullptr && library->methods().Find(method) != nullptr;
}

Value Interpreter::CallXtra(const Value& instance, std::string_view method,
                            std::vector<Value> args) {
  if (services_.xtras == nullptr) throw RuntimeFault("no Xtras are loaded");
  Result<CallResult> called = services_.xtras->CallByName(instance, method, args);
  if (!called) throw RuntimeFault(called.error());
  if (services_.halt_requested && services_.halt_requested()) throw HaltSignal{};
  if (called.value().code != kMoaErr_NoErr) {
    throw RuntimeFault(std::string(method) + " failed with the error code " +
                       HexCode(called.value().code));
  }
  return std::move(called.value().result);
}

// `the floatPrecision` is the interpreter's, since the built-ins show floats with it; the
// other properties are the movie's.
Value Interpreter::EvaluateTheProperty(const Expr& expr) {
  if (SameWord(expr.name, "floatPrecision")) return Integer(float_precision_);
  if (SameWord(expr.name, "actorList")) return actor_list_;
  if (IsInputProperty(expr.name)) return InputProperty(expr.name, services_.input);
  if (SameWord(expr.name, "mouseMember")) return MouseMember();
  if (SameWord(expr.name, "stage")) return Value::Adopt(MakeObject(new StageReference()));
  if (SameWord(expr.name, "stageColor")) return ColorValue(stage_->color);
  return movie_properties_.Get(expr.name, clock_, services_);
}

// The member of the sprite under the mouse; VOID over the stage or a sprite with no member.
Value Interpreter::MouseMember() const {
  const int channel = InputStateOr(services_.input).rollover;
  if (!sprites::SpriteChannels::IsChannel(channel)) return Value();
  const sprites::Sprite& sprite = stage_->channels.Get(channel);
  if (!sprite.has_member()) return Value();
  return Value::Adopt(MakeObject(new MemberReference(sprite.cast_lib(), sprite.member)));
}

void Interpreter::SetTheProperty(const Expr& target, const Value& value) {
  if (SameWord(target.name, "floatPrecision")) {
    float_precision_ = IntegerArgument(value.get(), "the floatPrecision");
    return;
  }
  if (SameWord(target.name, "actorList")) {
    SetActorList(value);
    return;
  }
  if (SameWord(target.name, "stageColor")) {
    stage_->color = ColorArgument(value.get(), "the stageColor");
    return;
  }
  movie_properties_.Set(target.name, value.get(), *services_.symbols);
}

Value Interpreter::EvaluateXtraReference(const Expr& expr, Frame& frame) {
  const Value name = Evaluate(*expr.operands[0], frame);
  if (name.kind() != ValueKind::kString) {
    throw RuntimeFault("xtra needs the Xtra's name as a string, got " + KindName(name.get()));
  }
  if (services_.xtras == nullptr || services_.xtras->Find(StringOf(name.get())) == nullptr) {
    const std::string_view typed = StringOf(name.get());
    if (const std::string unavailable = UnavailableXtra(typed); !unavailable.empty()) {
      throw RuntimeFault(unavailable);
    }
    throw RuntimeFault("unknown Xtra \"" + std::string(typed) + "\"" +
                       (services_.xtras == nullptr ? "" : services_.xtras->SuggestXtra(typed)));
  }
  const XtraLibrary* library = services_.xtras->Find(StringOf(name.get()));
  return Value::Adopt(MakeObject(new XtraReference(library->name())));
}

}  // namespace host::lingo
