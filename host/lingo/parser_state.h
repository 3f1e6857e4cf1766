// The parser's state, shared by the expression and the statement halves. Private to the parser.
//
// Expressions are parsed by precedence climbing over a table of rules, one per kind of token;
// statements by their first word. Every failure throws ScriptFailure with the line it is on.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "host/lingo/parser.h"
#include "host/lingo/syntax_tree.h"
#include "host/lingo/token.h"
#include "host/values/symbol_table.h"

namespace host::lingo {

enum class Precedence {
  kNone,
  kOr,
  kAnd,
  kNot,
  kComparison,  // = <> < <= > >= contains starts
  kConcat,      // & &&
  kTerm,        // + -
  kFactor,      // * / mod
  kUnary,       // - (negation)
  kPostfix,     // . [ ]
};

// Deeper nesting than this is refused, so that a hostile script cannot exhaust the stack of
// the parser or of the interpreter that walks the tree.
inline constexpr int kMaxNesting = 200;

// char, chars, word, words, item, items, line, lines: the kind of chunk they name.
std::optional<ChunkKind> ChunkKindOf(std::string_view word);
// _movie, _player, _system, _global, _mouse, _key.
bool IsMovieObject(std::string_view word);

class Parser {
 public:
  // `globals` null: the script keeps its globals to itself.
  Parser(std::vector<Token> tokens, SymbolTable& symbols, ScriptKind kind = ScriptKind::kMovie,
         GlobalSlots* globals = nullptr)
      : tokens_(std::move(tokens)),
        symbols_(symbols),
        globals_(globals != nullptr ? *globals : own_globals_) {
    script_.kind = kind;
  }

  Script ParseAll();
  // Makes the globals (folded names, in slot order) visible to every handler parsed after, as
  // if declared outside them (parse_do.cc).
  void SeeGlobals(const std::vector<std::string>& folded_names);

  // Expressions (parse_expressions.cc).
  ExprPtr ParseExpression();
  ExprPtr ParseAtLeast(Precedence precedence);

 private:
  using PrefixRule = ExprPtr (Parser::*)();
  using InfixRule = ExprPtr (Parser::*)(ExprPtr left);
  struct Rule {
    PrefixRule prefix = nullptr;
    InfixRule infix = nullptr;
    Precedence precedence = Precedence::kNone;
  };
  static const Rule& RuleFor(const Token& token);

  ExprPtr Number();
  ExprPtr String();
  ExprPtr Symbol();
  ExprPtr Grouping();
  ExprPtr ListLiteral();
  ExprPtr Negation();
  ExprPtr Word();
  ExprPtr Binary(ExprPtr left);
  ExprPtr WordOperator(ExprPtr left);
  ExprPtr Logical(ExprPtr left);
  ExprPtr Dot(ExprPtr left);
  ExprPtr Subscript(ExprPtr left);
  ExprPtr TheExpression(int line);
  ExprPtr ScoreObject(const Token& word);
  // After `the number`: `of members [of castLib n]` or `of castLibs`; null when neither follows.
  ExprPtr CastCount(int line);

  // Chunk expressions (parse_chunks.cc).
  bool StartsChunk() const;
  ExprPtr ChunkExpression(const Token& word, ChunkKind kind);
  ExprPtr TheChunk(const Token& name);
  ExprPtr DotChunk(ExprPtr text, const Token& word, ChunkKind kind);

  // _movie, _player, _system, _global (parse_movie_objects.cc).
  ExprPtr MovieObject(const Token& object);
  std::vector<ExprPtr> Arguments();
  ExprPtr Variable(const Token& word);
  ExprPtr Constant(Value value, int line);

  // Statements (parse_statements.cc).
  void ParseHandler();
  void ParseGlobals();
  void ParseProperties();
  Block ParseBlock(std::initializer_list<std::string_view> stops);
  StmtPtr ParseStatement();
  StmtPtr ParseIf(int line);
  void ParseElseChain(Stmt& stmt);
  StmtPtr ParseRepeat(int line);
  StmtPtr ParsePut(int line);
  StmtPtr ParseSet(int line);
  StmtPtr ParseGo(int line);
  StmtPtr ParseCase(int line);
  bool TryCaseLabels(CaseBranch& branch);
  Block ParseCaseBranch();
  StmtPtr ParseDelete(int line);
  StmtPtr ParseTell(int line);
  void TakeElseOnNextLine(Stmt& stmt);
  StmtPtr ParseWordStatement();
  StmtPtr MakeAssignment(ExprPtr target, ExprPtr value, int line);
  void ExpectEnd(std::string_view what);
  void ExpectLineEnd();

  // Tokens.
  const Token& Peek(std::size_t ahead = 0) const;
  const Token& Advance();
  bool Check(TokenType type) const { return Peek().type == type; }
  bool CheckWord(std::string_view word, std::size_t ahead = 0) const;
  bool MatchWord(std::string_view word);
  bool Match(TokenType type);
  const Token& Expect(TokenType type, std::string_view what);
  void ExpectWord(std::string_view word, std::string_view context);
  [[noreturn]] void Fail(std::string message) const;
  [[noreturn]] void FailAt(const Token& token, std::string message) const;
  static std::string Describe(const Token& token);

  // Names.
  void DeclareGlobal(const std::string& name);
  int GlobalSlot(const std::string& folded);
  int LocalSlot(const std::string& name);

  std::vector<Token> tokens_;
  std::size_t pos_ = 0;
  SymbolTable& symbols_;
  Script script_;
  int depth_ = 0;
  // How many `repeat` loops enclose the statement being parsed.
  int loop_depth_ = 0;

  // The handler being parsed: its locals, and the globals it has declared so far.
  Handler* handler_ = nullptr;
  std::unordered_map<std::string, int> locals_;
  std::unordered_map<std::string, int> handler_globals_;
  // Globals declared outside any handler hold for every handler after them.
  std::unordered_map<std::string, int> script_globals_;
  GlobalSlots own_globals_;
  GlobalSlots& globals_;
  // The script's `property` declarations: each folded name's slot.
  std::unordered_map<std::string, int> properties_;

  friend class NestingGuard;
};

// Counts how deep the parser is; past kMaxNesting it refuses the script.
class NestingGuard {
 public:
  explicit NestingGuard(Parser& parser);
  ~NestingGuard() { --parser_.depth_; }
  NestingGuard(const NestingGuard&) = delete;
  NestingGuard& operator=(const NestingGuard&) = delete;

 private:
  Parser& parser_;
};

}  // namespace host::lingo
