// Chunk expressions as the interpreter runs them: the text is read from the chunk's source, and
// a changed text goes back into the source, which may itself be a chunk (`put "x" into char 1
// of word 2 of s`).
#include <string>

#include "host/lingo/interpreter.h"
#include "host/lingo/message_window.h"
#include "host/lingo/value_ops.h"

namespace host::lingo {
// Numbers, symbols and strings are text here; anything else has no chunks.
std::string Interpreter::ChunkSource(const Expr& chunk, Frame& frame) {
  const Value source = Evaluate(*chunk.operands[0], frame);
  switch (source.kind()) {
    case ValueKind::kString:
    case ValueKind::kInteger:
    case ValueKind::kFloat:
    case ValueKind::kSymbol:
    case ValueKind::kVoid:
      return TextOf(source.get(), *services_.symbols);
    default:
      throw RuntimeFault("'" + chunk.name + "' needs text to take chunks of, got " +
                         KindName(source.get()));
  }
}

// The kind, the delimiter and the range a chunk expression names now.
ChunkSpec Interpreter::ChunkRange(const Expr& chunk, Frame& frame) {
  ChunkSpec spec{chunk.chunk, movie_properties_.item_delimiter(), 1, 1};
  spec.first = IntegerArgument(Evaluate(*chunk.operands[1], frame).get(), "the chunk's position");
  spec.last = chunk.operands.size() > 2
                  ? IntegerArgument(Evaluate(*chunk.operands[2], frame).get(), "the chunk's end")
                  : spec.first;
  return spec;
}

Value Interpreter::EvaluateChunk(const Expr& expr, Frame& frame) {
  const std::string text = ChunkSource(expr, frame);
  if (expr.kind == ExprKind::kChunk) {
    return Value::Adopt(MakeString(ChunkText(text, ChunkRange(expr, frame))));
  }
  const char delimiter = movie_properties_.item_delimiter();
  const std::int32_t count = CountChunks(text, expr.chunk, delimiter);
  if (expr.kind == ExprKind::kChunkCount) return Value::Adopt(MakeInteger(count));
  return Value::Adopt(MakeString(ChunkText(text, ChunkSpec{expr.chunk, delimiter, count, count})));
}

void Interpreter::AssignChunk(const Expr& target, const Value& value, Frame& frame) {
  const std::string text = ChunkSource(target, frame);
  const std::string changed =
      ReplaceChunk(text, ChunkRange(target, frame), TextOf(value.get(), *services_.symbols));
  Assign(*target.operands[0], Value::Adopt(MakeString(changed)), frame);
}

void Interpreter::DeleteChunk(const Expr& target, Frame& frame) {
  const std::string text = ChunkSource(target, frame);
  const std::string changed = host::lingo::DeleteChunk(text, ChunkRange(target, frame));
  Assign(*target.operands[0], Value::Adopt(MakeString(changed)), frame);
}

}  // namespace host::lingo
