// Runs the handlers of a parsed movie: one movie script, or a Movie of many scripts. All state
// lives in the Interpreter: the movie's globals, the clock the player moves, the random
// generator, the depth of the calls, the instances of parent scripts and behaviours, `the
// actorList`, the behaviours attached to sprite channels, the frame script and where `go` asked
// to go.
//
// A call by name finds, in order: the handler of the script instance given first (`foo(obj)`),
// a handler of the running script, a handler of a movie script, a built-in, an Xtra's method.
//
// A handler call answers Done with its result, Halted when `halt` ran (in it or in anything it
// called, an Xtra included) or Failed with the error and the line it happened on. After a
// failure the globals keep what they had; the player stops the movie.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "host/lingo/behaviours.h"
#include "host/lingo/builtins.h"
#include "host/lingo/chunks.h"
#include "host/lingo/lingo_random.h"
#include "host/lingo/message_window.h"
#include "host/lingo/movie_properties.h"
#include "host/lingo/movie_scripts.h"
#include "host/lingo/movie_services.h"
#include "host/lingo/script_error.h"
#include "host/lingo/script_instance.h"
#include "host/lingo/syntax_tree.h"
#include "host/sprites/movie_stage.h"

namespace host::lingo {

// Whether the call is one of the sprite channels' (`sprite`, `puppetSprite`).
bool IsSpriteCall(std::string_view name);

// Calls of handlers nested deeper than this are taken for runaway recursion.
inline constexpr int kMaxCallDepth = 100;

struct Outcome {
  enum class Kind { kDone, kHalted, kFailed };
  Kind kind = Kind::kDone;
  Value result;
  ScriptError error;

  bool ok() const { return kind == Kind::kDone; }
};

class Interpreter {
 public:
  // The script (or movie) and the services must outlive the interpreter.
  Interpreter(const Script& script, MovieServices services);
  Interpreter(const Movie& movie, MovieServices services);
  ~Interpreter();
  Interpreter(const Interpreter&) = delete;
  Interpreter& operator=(const Interpreter&) = delete;

  // Whether a movie script has the handler.
  bool HasHandler(std::string_view name) const;
  // Calls a handler of a movie script by name. A name with no handler fails.
  Outcome Call(std::string_view handler, std::vector<Value> args = {});

  // Sends an event in Director's order: to every behaviour of every sprite channel (lowest
  // channel first, each channel's behaviours in attach order), then to the frame script, then
  // to the movie scripts. A level where a handler ran ends the event there, unless each handler
  // that ran called `pass`; `stopEvent` ends it at once. No handler anywhere: done, nothing
  // happens.
  Outcome SendEvent(std::string_view event, std::vector<Value> args = {});
  // Sends `stepFrame` to each object in `the actorList`, as it was when the step began;
  // objects without the handler are skipped.
  Outcome StepActors();
  // Makes an instance of the behaviour `script` for sprite channel `channel`: `spriteNum` is
  // the channel, `parameters` (a property list, or VOID) gives properties, and the
  // `#default` of each property that getPropertyDescriptionList describes fills the others.
  // It then receives the sprite events; `beginSprite` is the caller's to send.
  Outcome AttachBehaviour(int channel, std::string_view script, const Value& parameters = Value());
  bool HasBehaviours() const { return !behaviours_.empty(); }
  // Sends `event` to the behaviours of one channel only, as beginSprite and endSprite go.
  Outcome SendSpriteEvent(int channel, std::string_view event);
  // Sends a mouse or key event where Director sends it: to the behaviours of sprite channel
  // `channel` (0: no sprite), then, unless `sprite_only`, to the frame script and the movie
  // scripts, each level ending it or passing it on as SendEvent says.
  Outcome SendInputEvent(int channel, std::string_view event, bool sprite_only);
  // Drops the behaviours of one channel: its sprite span has ended.
  void DetachBehaviours(int channel) { behaviours_.Detach(channel); }
  // Makes an instance of the behaviour `script` the frame script, which gets each event after
  // the sprites' behaviours and before the movie scripts; an empty name leaves no frame script.
  Outcome SetFrameScript(std::string_view script);
  // Sends `event` to the frame script alone, when there is one.
  Outcome SendFrameScriptEvent(std::string_view event);
  // Where the last `go` of the frame asked to go, once: the frame's events end first, then the
  // player moves there. Empty when nothing called `go` since the last ask.
  std::optional<int> TakeGo() { return std::exchange(pending_go_, std::nullopt); }
  // How many script instances are alive: none once ClearGlobals has run and nothing else
  // holds one.
  std::size_t LiveInstanceCount() const { return live_instances_->all.size(); }
  // `the actorList`, the list itself: changes to it show at once.
  const Value& actor_list() const { return actor_list_; }

  MovieClock& clock() { return clock_; }
  // Steps (statements, expressions and turns of loops) one Call may take before it fails as an
  // endless loop; 0, the default, sets no limit, as a movie may loop as long as its author
  // wants. The fuzz targets set one so that every input ends.
  void set_step_limit(std::int64_t steps) { step_limit_ = steps; }
  // Drops every global, empties the actorList, detaches the behaviours and cuts every cycle
  // through script instances, so that the values they hold (Xtra instances among them) go now.
  void ClearGlobals();

 private:
  enum class Flow { kNormal, kExitRepeat, kNextRepeat, kReturn };

  Interpreter(std::vector<const Script*> scripts, std::vector<std::string> global_names,
              MovieServices services);

  // One running handler.
  struct Frame {
    const Handler& handler;
    const Script& script;
    // The instance the handler runs for: its properties are the script's bare property names.
    const Value& receiver;
    std::vector<Value> locals;
    std::vector<bool> assigned;
    Value result;
  };

  // Runs `body` as the player's call into the movie: halts and failures become the Outcome.
  Outcome Protected(const std::string& file, const std::function<Value()>& body);
  // Runs the handler; a failure inside it leaves naming the handler, or the handler that
  // called. `receiver` is the instance whose properties the handler's bare names are.
  Value CallHandler(HandlerRef handler, std::vector<Value> args, Flow* flow,
                    const Value& receiver = Value());
  Value RunHandler(HandlerRef handler, std::vector<Value> args, Flow* flow, const Value& receiver);
  // A handler of a movie script, or an empty reference.
  HandlerRef MovieHandler(std::string_view name) const;
  Flow Run(const Block& block, Frame& frame);
  Flow RunStatement(const Stmt& stmt, Frame& frame);
  Flow RunRepeatRange(const Stmt& stmt, Frame& frame);
  Flow RunRepeatIn(const Stmt& stmt, Frame& frame);
  Flow RunRepeatWhile(const Stmt& stmt, Frame& frame);
  Flow RunCase(const Stmt& stmt, Frame& frame);
  // `tell` and `do` (interpreter_do.cc).
  Flow RunTell(const Stmt& stmt, Frame& frame);
  void RunText(std::string_view text);
  void Assign(const Expr& target, Value value, Frame& frame);
  void PutInto(const Stmt& stmt, Frame& frame);

  // Chunk expressions (interpreter_chunks.cc).
  Value EvaluateChunk(const Expr& expr, Frame& frame);
  void AssignChunk(const Expr& target, const Value& value, Frame& frame);
  void DeleteChunk(const Expr& target, Frame& frame);
  std::string ChunkSource(const Expr& chunk, Frame& frame);
  ChunkSpec ChunkRange(const Expr& chunk, Frame& frame);

  Value Evaluate(const Expr& expr, Frame& frame);
  Value EvaluateBinary(const Expr& expr, Frame& frame);
  Value EvaluateCall(const Expr& expr, Frame& frame);
  Value EvaluateMethodCall(const Expr& expr, Frame& frame);
  Value EvaluateTheProperty(const Expr& expr);
  Value MouseMember() const;
  void SetTheProperty(const Expr& target, const Value& value);
  Value EvaluateXtraReference(const Expr& expr, Frame& frame);
  Value ReadLocal(const Expr& expr, Frame& frame);
  std::vector<Value> EvaluateArguments(const Expr& expr, std::size_t first, Frame& frame);
  Value CallBuiltin(const Builtin& builtin, std::vector<Value>& args);
  Value CallXtra(const Value& instance, std::string_view method, std::vector<Value> args);
  bool XtraHasMethod(const Value& instance, std::string_view method) const;
  // The first loaded Xtra that has the method, or null.
  const XtraLibrary* XtraWithMethod(std::string_view method) const;
  std::string CalledOnVoid(std::string_view method, const Expr& object,
                           const XtraLibrary& library) const;
  std::vector<std::string_view> CallableNames() const;
  void CountStep();

  // Script instances, `the actorList` and behaviours (interpreter_objects.cc).
  Value& MyProperty(const Expr& expr, Frame& frame);
  // The calls that reach scripts and instances (`script`, `new`, `call`, `callAncestor`,
  // `handler`, `sendSprite`, `sendAllSprites`, `stopEvent`); false when `name` is none of them
  // or does not apply to these arguments.
  bool CallOnObjects(const Expr& expr, std::vector<Value>& args, Value* answer);
  Value CallOnInstance(const Value& instance, const Expr& expr, std::vector<Value> args);
  Value InstanceProperty(const Value& instance, std::string_view name) const;
  // A new instance of the script, numbered in the order the movie made them; runs nothing.
  Value MakeInstance(const Script& script);
  Value NewInstance(const Script& script, std::vector<Value> args);
  const Script& ScriptNamed(const Value& name) const;
  // Calls `handler` of each instance in `targets` (one, or a list) that has it; answers the
  // last answer. `from_ancestor` starts the search at each one's ancestor.
  Value CallEach(const Value& handler, const Value& targets, std::vector<Value> args,
                 bool from_ancestor);
  // The levels an event reaches after the behaviours given.
  enum class EventReach { kMovie, kFrameScriptAndMovie, kNothingMore };
  Value DispatchEvent(const std::vector<Value>& behaviours, std::string_view event,
                      const std::vector<Value>& args, EventReach reach = EventReach::kMovie);
  // An instance of the behaviour `script` for `channel` (0: the frame script), its properties
  // filled from `parameters` and getPropertyDescriptionList.
  Value MakeBehaviour(int channel, std::string_view script, const Value& parameters);
  // The movie's cast (interpreter_cast.cc): member(), castLib(), field, new(#kind), erase and
  // the counts; false when `expr` names none of them or does not apply to these arguments.
  bool CallOnCast(const Expr& expr, std::vector<Value>& args, Value* answer);
  // A property of a member, castLib or image, read, set or called; false when `object` is
  // none of them.
  bool CastObjectProperty(const Value& object, std::string_view name, Value* answer);
  bool SetCastObjectProperty(const Value& object, std::string_view name, const Value& value);
  bool CallOnCastObject(const Value& object, std::string_view name, const std::vector<Value>& args,
                        Value* answer);
  // `put v into member …` or `field …`; false when `target` is no such call.
  bool PutIntoMember(const Expr& target, const Value& value, Frame& frame);
  Value NewMember(const std::vector<Value>& args, cast::CastLibrary& library);
  // The cast library of MovieServices; RuntimeFault naming `asked` when there is none.
  cast::CastLibrary& MovieCast(std::string_view asked) const;
  void CheckCastLib(const Value& which, const cast::CastLibrary& library) const;
  int MemberNumberOf(const Value& which, const cast::CastLibrary& library) const;
  int MemberArguments(const Expr& expr, const std::vector<Value>& args,
                      const cast::CastLibrary& library) const;
  // `go`, `marker` and `label`, which read the score (interpreter_score.cc); false when `expr`
  // names none of them.
  bool CallOnScore(const Expr& expr, const std::vector<Value>& args, Value* answer);
  std::optional<int> ScoreTarget(const std::string& verb, const Value& where) const;
  // Sprite channels and the stage (interpreter_sprites.cc): `sprite` and `puppetSprite`
  // (false when `expr` names neither), a sprite's properties and methods, the stage's.
  bool CallOnSprites(const Expr& expr, std::vector<Value>& args, Value* answer);
  int ChannelArgument(const MoaMmValue& value, std::string_view what) const;
  Value SpriteReferenceProperty(int channel, std::string_view name) const;
  void SetSpriteReferenceProperty(int channel, std::string_view name, const Value& value);
  Value CallOnSprite(int channel, const Expr& expr, const std::vector<Value>& args);
  Value StageProperty(std::string_view name) const;
  void SetActorList(const Value& list);

  // Every script of the movie, in name order; the handlers of its movie scripts by folded
  // name; the names of its globals, by slot.
  std::vector<const Script*> scripts_;
  std::unordered_map<std::string, HandlerRef> movie_handlers_;
  std::vector<std::string> global_names_;
  MovieServices services_;
  // The sprite channels and stage colour: the services' own, or one of the interpreter's when
  // they give none.
  std::unique_ptr<sprites::MovieStage> own_stage_;
  sprites::MovieStage* stage_;
  MovieClock clock_;
  MovieProperties movie_properties_;
  LingoRandom random_;
  // `the floatPrecision`: the decimals floats show in `put`, `&`, string() and alert.
  int float_precision_ = kDefaultFloatPrecision;
  BuiltinContext builtin_context_;
  std::vector<Value> globals_;
  // How deep the handler calls and the evaluations are nested right now.
  int depth_ = 0;
  int evaluation_depth_ = 0;
  // Steps taken by the running Call, and how many it may take (0: any number).
  std::int64_t steps_ = 0;
  std::int64_t step_limit_ = 0;
  // Script instances alive, and how many the movie has made.
  std::shared_ptr<LiveInstances> live_instances_ = std::make_shared<LiveInstances>();
  int instances_made_ = 0;
  Value actor_list_;
  SpriteBehaviours behaviours_;
  // The frame script's instance, or VOID.
  Value frame_script_;
  // Where `go` asked to go during the running frame.
  std::optional<int> pending_go_;
  // The frames that called `play`, latest last, each waiting for its `play done`.
  std::vector<int> play_returns_;
  // Set by `pass` and `stopEvent` in the handler an event is running.
  bool event_passed_ = false;
  bool event_stopped_ = false;
};

}  // namespace host::lingo
