// Runs the handlers of a parsed movie script. All state lives in the Interpreter: the script's
// globals, the clock the player moves, the random generator, and the depth of the calls.
//
// A handler call answers Done with its result, Halted when `halt` ran (in it or in anything it
// called, an Xtra included) or Failed with the error and the line it happened on. After a
// failure the globals keep what they had; the player stops the movie.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/lingo/builtins.h"
#include "host/lingo/chunks.h"
#include "host/lingo/lingo_random.h"
#include "host/lingo/message_window.h"
#include "host/lingo/movie_properties.h"
#include "host/lingo/movie_services.h"
#include "host/lingo/script_error.h"
#include "host/lingo/syntax_tree.h"

namespace host::lingo {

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
  // The script and the services must outlive the interpreter.
  Interpreter(const Script& script, MovieServices services);
  ~Interpreter();
  Interpreter(const Interpreter&) = delete;
  Interpreter& operator=(const Interpreter&) = delete;

  bool HasHandler(std::string_view name) const;
  // Calls a handler of the script by name. A name with no handler fails.
  Outcome Call(std::string_view handler, std::vector<Value> args = {});

  MovieClock& clock() { return clock_; }
  // Steps (statements, expressions and turns of loops) one Call may take before it fails as an
  // endless loop; 0, the default, sets no limit, as a movie may loop as long as its author
  // wants. The fuzz targets set one so that every input ends.
  void set_step_limit(std::int64_t steps) { step_limit_ = steps; }
  // Drops every global, so that the values they hold (Xtra instances among them) go now.
  void ClearGlobals();

 private:
  enum class Flow { kNormal, kExitRepeat, kNextRepeat, kReturn };
  struct Frame;

  // Runs the handler; a failure inside it leaves naming the handler.
  Value CallHandler(const Handler& handler, std::vector<Value> args, Flow* flow);
  Value RunHandler(const Handler& handler, std::vector<Value> args, Flow* flow);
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

  const Script& script_;
  MovieServices services_;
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
};

}  // namespace host::lingo
