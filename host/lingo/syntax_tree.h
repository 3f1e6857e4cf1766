// A parsed movie script: its handlers, each a tree of statements and expressions. Names are
// resolved while parsing: a variable is a slot of its handler's locals or of the script's
// globals, so running a handler never looks a name up.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/values/value.h"

namespace host::lingo {

// The operators of expressions. Comparisons of text ignore case, as Lingo's do.
enum class Operator {
  kAdd,
  kSubtract,
  kMultiply,
  kDivide,
  kMod,
  kConcat,       // &
  kConcatSpace,  // &&
  kEqual,
  kNotEqual,
  kLess,
  kLessEqual,
  kGreater,
  kGreaterEqual,
  kContains,
  kStarts,
  kNegate,
  kNot,
};

struct Expr;
struct Stmt;
struct Handler;
struct Script;
struct Builtin;
using ExprPtr = std::unique_ptr<Expr>;
using StmtPtr = std::unique_ptr<Stmt>;
using Block = std::vector<StmtPtr>;

enum class ExprKind {
  kConstant,       // value
  kLocal,          // slot
  kGlobal,         // slot
  kUnary,          // op, operands[0]
  kBinary,         // op, operands[0], operands[1]
  kAnd,            // operands[0], operands[1]; the right side runs only when needed
  kOr,             // likewise
  kCall,           // name(operands...): a built-in, a handler of the script or an Xtra's method
  kMethodCall,     // operands[0].name(operands[1...])
  kIndex,          // operands[0][operands[1]]
  kProperty,       // operands[0].name, also `the name of operands[0]`
  kTheProperty,    // `the name`: a property of the movie
  kList,           // [operands...]
  kPropList,       // [operands[0]: operands[1], ...]
  kXtraReference,  // xtra "name": operands[0]
  kChunk,          // `chunk operands[1] [to operands[2]] of operands[0]`; s.char[a..b]
  kChunkCount,     // `the number of chunks in operands[0]`
  kLastChunk,      // `the last chunk of operands[0]`
  kUnavailable,    // what the player cannot do yet (`_mouse.mouseH`): name holds the message
  kMyProperty,     // a property of the script, named bare in its handler: slot, name
};

// The kinds of chunk of a text. Items are separated by `the itemDelimiter`, lines by RETURN (or
// a line feed), words by runs of spaces, tabs and line breaks.
enum class ChunkKind { kChar, kWord, kItem, kLine };

struct Expr {
  ExprKind kind = ExprKind::kConstant;
  int line = 0;
  Value value;
  int slot = 0;
  Operator op = Operator::kAdd;
  std::string name;
  std::vector<ExprPtr> operands;
  ChunkKind chunk = ChunkKind::kChar;
  // kCall: what the name calls, looked up on the first call and kept, since neither the
  // script's handlers nor the built-ins change while it runs.
  mutable bool call_resolved = false;
  mutable const Handler* handler = nullptr;
  mutable const Script* handler_script = nullptr;
  mutable const Builtin* builtin = nullptr;
  // Whether the name is one of the calls on scripts and instances (`new`, `call`, ...).
  mutable bool object_call = false;
};

enum class StmtKind {
  kExpression,   // expr: a call whose answer is dropped
  kAssign,       // target = expr
  kPut,          // put expr
  kPutInto,      // put expr into / after / before target (mode)
  kIf,           // expr, body, else_body
  kCase,         // case expr of branches, otherwise else_body
  kDelete,       // delete target (a chunk)
  kRepeatRange,  // repeat with target = expr to / down to limit
  kRepeatIn,     // repeat with target in expr
  kRepeatWhile,  // repeat while expr
  kExitRepeat,
  kNextRepeat,
  kReturn,  // expr may be null
  kExit,
  kHalt,
  kStartTimer,
  kTell,  // body, sent to the stage; expr: any other target, which the run refuses
  kPass,  // hands the event on to the next level, and leaves the handler
  kNothing,
};

enum class PutMode { kInto, kAfter, kBefore };

// One branch of a `case`: the values that choose it, and what it runs.
struct CaseBranch {
  std::vector<ExprPtr> labels;
  Block body;
};

struct Stmt {
  StmtKind kind = StmtKind::kNothing;
  int line = 0;
  // The assigned place: a kLocal or kGlobal variable, or a kIndex, kProperty or kChunk of an
  // assigned place.
  ExprPtr target;
  ExprPtr expr;
  ExprPtr limit;
  bool down = false;
  PutMode mode = PutMode::kInto;
  Block body;
  Block else_body;
  std::vector<CaseBranch> branches;
};

struct Handler {
  std::string name;
  int line = 0;
  int param_count = 0;
  // Parameters first, then every other local the handler names.
  std::vector<std::string> local_names;
  Block body;
};

// What a script is for, as its cast member's type says in Director: a movie script's handlers
// answer any call and every event; a parent script's and a behaviour's run for the instances
// made of it.
enum class ScriptKind { kMovie, kParent, kBehaviour };

struct Script {
  std::string file;
  // The name `script "name"` finds: the file's name without `.ls`.
  std::string name;
  ScriptKind kind = ScriptKind::kMovie;
  // Keyed by the folded name.
  std::unordered_map<std::string, Handler> handlers;
  std::vector<std::string> global_names;
  // `property` declarations, as written, in order: an instance holds one value for each.
  std::vector<std::string> property_names;
};

}  // namespace host::lingo
