// Chunk expressions: `char 2 to 4 of s`, `word i of line 2 of s`, `the number of items in s`,
// `the last word of s`, and the dot forms `s.char[2]`, `s.word[1..2]`, `s.item.count`.
#include <optional>
#include <string>

#include "host/lingo/parser_state.h"
#include "host/lingo/scanner.h"

namespace host::lingo {
namespace {

// Words that cannot start the position of a chunk, so that `line` after them, or before them,
// stays a variable: `repeat with i = line to 3`, `if word then`, `put line into x`.
bool EndsAnExpression(std::string_view word) {
  for (std::string_view w : {"and", "or", "mod", "contains", "starts", "to", "of", "in", "into",
                             "after", "before", "then", "else", "down"}) {
    if (SameWord(word, w)) return true;
  }
  return false;
}

}  // namespace

std::optional<ChunkKind> ChunkKindOf(std::string_view word) {
  static constexpr std::pair<std::string_view, ChunkKind> kWords[] = {
      {"char", ChunkKind::kChar},  {"chars", ChunkKind::kChar}, {"word", ChunkKind::kWord},
      {"words", ChunkKind::kWord}, {"item", ChunkKind::kItem},  {"items", ChunkKind::kItem},
      {"line", ChunkKind::kLine},  {"lines", ChunkKind::kLine},
  };
  for (const auto& [name, kind] : kWords) {
    if (SameWord(word, name)) return kind;
  }
  return std::nullopt;
}

// A chunk word starts a chunk expression when a position follows it (and `sprite` a sprite
// when its number does).
bool Parser::StartsChunk() const {
  const Token& next = Peek();
  switch (next.type) {
    // Not '(': `chars(s, 1, 2)` is a call.
    case TokenType::kInteger:
    case TokenType::kFloat:
      return true;
    case TokenType::kWord:
      return !EndsAnExpression(next.text);
    default:
      return false;
  }
}

// After the chunk word: `first [to last] of text`.
ExprPtr Parser::ChunkExpression(const Token& word, ChunkKind kind) {
  auto e = std::make_unique<Expr>();
  e->kind = ExprKind::kChunk;
  e->line = word.line;
  e->chunk = kind;
  e->name = word.text;
  ExprPtr first = ParseExpression();
  ExprPtr last = MatchWord("to") ? ParseExpression() : nullptr;
  ExpectWord("of", "after the position of '" + word.text + "'");
  e->operands.push_back(ParseAtLeast(Precedence::kUnary));
  e->operands.push_back(std::move(first));
  if (last) e->operands.push_back(std::move(last));
  return e;
}

// After `the number of` or `the last`: `chunks in text` or `chunk of text`; null when the word
// after is no chunk word, for `the number of x` to be a property.
ExprPtr Parser::TheChunk(const Token& name) {
  const bool number = SameWord(name.text, "number");
  const std::size_t at = number ? 1 : 0;
  if (Peek(at).type != TokenType::kWord) return nullptr;
  const std::optional<ChunkKind> kind = ChunkKindOf(Peek(at).text);
  if (!kind) return nullptr;
  if (number) Advance();  // of
  const Token& word = Advance();
  if (!MatchWord("in") && !MatchWord("of")) {
    FailAt(Peek(), "expected 'in' or 'of' after '" + word.text + "', found " + Describe(Peek()));
  }
  auto e = std::make_unique<Expr>();
  e->kind = number ? ExprKind::kChunkCount : ExprKind::kLastChunk;
  e->line = name.line;
  e->chunk = *kind;
  e->name = word.text;
  e->operands.push_back(ParseAtLeast(Precedence::kUnary));
  return e;
}

// After `text.chunk`: `[first]`, `[first..last]` or `.count`.
ExprPtr Parser::DotChunk(ExprPtr text, const Token& word, ChunkKind kind) {
  auto e = std::make_unique<Expr>();
  e->line = word.line;
  e->chunk = kind;
  e->name = word.text;
  e->operands.push_back(std::move(text));
  if (Match(TokenType::kLeftBracket)) {
    e->kind = ExprKind::kChunk;
    e->operands.push_back(ParseExpression());
    if (Match(TokenType::kDotDot)) e->operands.push_back(ParseExpression());
    Expect(TokenType::kRightBracket, "']' to close the chunk's position");
    return e;
  }
  Expect(TokenType::kDot, "'[' or '.count' after '." + word.text + "'");
  const Token& count = Expect(TokenType::kWord, "'count' after '." + word.text + ".'");
  if (!SameWord(count.text, "count")) {
    FailAt(count, "expected 'count' after '." + word.text + ".', found " + Describe(count));
  }
  e->kind = ExprKind::kChunkCount;
  return e;
}

}  // namespace host::lingo
