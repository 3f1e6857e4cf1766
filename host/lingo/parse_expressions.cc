// Expressions: precedence climbing over one rule per kind of token. Words are looked at
// by their text, since Lingo's operator words (and, or, not, mod, contains, starts) are no
// tokens of their own.
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "host/lingo/cast_objects.h"
#include "host/lingo/parser_state.h"
#include "host/lingo/scanner.h"
#include "host/lingo/unsupported_lingo.h"

namespace host::lingo {
namespace {

constexpr std::size_t kTokenTypes = static_cast<std::size_t>(TokenType::kError) + 1;

struct Constant {
  std::string_view name;
  enum { kInteger, kFloat, kString, kVoid } kind;
  double number;
  std::string_view text;
};

// Lingo's named constants.
constexpr Constant kConstants[] = {
    {"TRUE", Constant::kInteger, 1, ""},
    {"FALSE", Constant::kInteger, 0, ""},
    {"VOID", Constant::kVoid, 0, ""},
    {"EMPTY", Constant::kString, 0, ""},
    {"QUOTE", Constant::kString, 0, "\""},
    {"RETURN", Constant::kString, 0, "\r"},
    {"TAB", Constant::kString, 0, "\t"},
    {"SPACE", Constant::kString, 0, " "},
    {"PI", Constant::kFloat, 3.141592653589793, ""},
};

Operator BinaryOperator(TokenType type) {
  switch (type) {
    case TokenType::kPlus:
      return Operator::kAdd;
    case TokenType::kMinus:
      return Operator::kSubtract;
    case TokenType::kStar:
      return Operator::kMultiply;
    case TokenType::kSlash:
      return Operator::kDivide;
    case TokenType::kAmpersand:
      return Operator::kConcat;
    case TokenType::kDoubleAmpersand:
      return Operator::kConcatSpace;
    case TokenType::kEqual:
      return Operator::kEqual;
    case TokenType::kNotEqual:
      return Operator::kNotEqual;
    case TokenType::kLess:
      return Operator::kLess;
    case TokenType::kLessEqual:
      return Operator::kLessEqual;
    case TokenType::kGreater:
      return Operator::kGreater;
    default:
      return Operator::kGreaterEqual;
  }
}

Precedence Next(Precedence p) { return static_cast<Precedence>(static_cast<int>(p) + 1); }

}  // namespace

NestingGuard::NestingGuard(Parser& parser) : parser_(parser) {
  if (++parser_.depth_ > kMaxNesting) {
    parser_.Fail("nested more than " + std::to_string(kMaxNesting) + " levels deep");
  }
}

const Parser::Rule& Parser::RuleFor(const Token& token) {
  static const std::array<Rule, kTokenTypes> rules = [] {
    std::array<Rule, kTokenTypes> r{};
    auto set = [&r](TokenType t, Rule rule) { r[static_cast<std::size_t>(t)] = rule; };
    set(TokenType::kWord, {&Parser::Word, nullptr, Precedence::kNone});
    set(TokenType::kInteger, {&Parser::Number, nullptr, Precedence::kNone});
    set(TokenType::kFloat, {&Parser::Number, nullptr, Precedence::kNone});
    set(TokenType::kString, {&Parser::String, nullptr, Precedence::kNone});
    set(TokenType::kSymbol, {&Parser::Symbol, nullptr, Precedence::kNone});
    set(TokenType::kLeftParen, {&Parser::Grouping, nullptr, Precedence::kNone});
    set(TokenType::kLeftBracket, {&Parser::ListLiteral, &Parser::Subscript, Precedence::kPostfix});
    set(TokenType::kDot, {nullptr, &Parser::Dot, Precedence::kPostfix});
    set(TokenType::kMinus, {&Parser::Negation, &Parser::Binary, Precedence::kTerm});
    set(TokenType::kPlus, {nullptr, &Parser::Binary, Precedence::kTerm});
    set(TokenType::kStar, {nullptr, &Parser::Binary, Precedence::kFactor});
    set(TokenType::kSlash, {nullptr, &Parser::Binary, Precedence::kFactor});
    set(TokenType::kAmpersand, {nullptr, &Parser::Binary, Precedence::kConcat});
    set(TokenType::kDoubleAmpersand, {nullptr, &Parser::Binary, Precedence::kConcat});
    for (TokenType t : {TokenType::kEqual, TokenType::kNotEqual, TokenType::kLess,
                        TokenType::kLessEqual, TokenType::kGreater, TokenType::kGreaterEqual}) {
      set(t, {nullptr, &Parser::Binary, Precedence::kComparison});
    }
    return r;
  }();
  static const Rule kAndRule{nullptr, &Parser::Logical, Precedence::kAnd};
  static const Rule kOrRule{nullptr, &Parser::Logical, Precedence::kOr};
  static const Rule kModRule{nullptr, &Parser::WordOperator, Precedence::kFactor};
  static const Rule kCompareRule{nullptr, &Parser::WordOperator, Precedence::kComparison};
  static const Rule kWordRule{&Parser::Word, nullptr, Precedence::kNone};
  if (token.type == TokenType::kWord) {
    if (SameWord(token.text, "and")) return kAndRule;
    if (SameWord(token.text, "or")) return kOrRule;
    if (SameWord(token.text, "mod")) return kModRule;
    if (SameWord(token.text, "contains") || SameWord(token.text, "starts")) return kCompareRule;
    return kWordRule;
  }
  return rules[static_cast<std::size_t>(token.type)];
}

ExprPtr Parser::ParseExpression() { return ParseAtLeast(Precedence::kOr); }

ExprPtr Parser::ParseAtLeast(Precedence precedence) {
  NestingGuard guard(*this);
  const Rule& rule = RuleFor(Peek());
  if (rule.prefix == nullptr) FailAt(Peek(), "expected an expression, found " + Describe(Peek()));
  ExprPtr left = (this->*rule.prefix)();
  while (true) {
    const Rule& next = RuleFor(Peek());
    if (next.infix == nullptr || next.precedence < precedence) break;
    left = (this->*next.infix)(std::move(left));
  }
  return left;
}

ExprPtr Parser::Constant(Value value, int line) {
  auto e = std::make_unique<Expr>();
  e->kind = ExprKind::kConstant;
  e->line = line;
  e->value = std::move(value);
  return e;
}

ExprPtr Parser::Number() {
  const Token& token = Advance();
  if (token.type == TokenType::kInteger) {
    errno = 0;
    const long long n = std::strtoll(token.text.c_str(), nullptr, 10);
    // Integers past 32 bits become floats, as Director reads them.
    if (errno == 0 && n <= std::numeric_limits<std::int32_t>::max()) {
      return Constant(Value::Adopt(MakeInteger(static_cast<std::int32_t>(n))), token.line);
    }
  }
  const double x = std::strtod(token.text.c_str(), nullptr);
  if (!std::isfinite(x)) FailAt(token, "number " + token.text + " is too large");
  return Constant(Value::Adopt(MakeFloat(x)), token.line);
}

ExprPtr Parser::String() {
  const Token& token = Advance();
  return Constant(Value::Adopt(MakeString(token.text)), token.line);
}

ExprPtr Parser::Symbol() {
  const Token& token = Advance();
  return Constant(Value::Adopt(MakeSymbol(symbols_.Intern(token.text))), token.line);
}

ExprPtr Parser::Grouping() {
  Advance();
  ExprPtr inner = ParseExpression();
  Expect(TokenType::kRightParen, "')' to close '('");
  return inner;
}

ExprPtr Parser::ListLiteral() {
  const Token& open = Advance();
  auto e = std::make_unique<Expr>();
  e->kind = ExprKind::kList;
  e->line = open.line;
  if (Match(TokenType::kRightBracket)) return e;
  if (Match(TokenType::kColon)) {
    Expect(TokenType::kRightBracket, "']' to close '[:'");
    e->kind = ExprKind::kPropList;
    return e;
  }
  ExprPtr first = ParseExpression();
  if (Match(TokenType::kColon)) {
    e->kind = ExprKind::kPropList;
    e->operands.push_back(std::move(first));
    e->operands.push_back(ParseExpression());
    while (Match(TokenType::kComma)) {
      e->operands.push_back(ParseExpression());
      Expect(TokenType::kColon, "':' between a property and its value");
      e->operands.push_back(ParseExpression());
    }
  } else {
    e->operands.push_back(std::move(first));
    while (Match(TokenType::kComma)) e->operands.push_back(ParseExpression());
  }
  Expect(TokenType::kRightBracket, "']' to close the list");
  return e;
}

ExprPtr Parser::Negation() {
  const Token& minus = Advance();
  auto e = std::make_unique<Expr>();
  e->kind = ExprKind::kUnary;
  e->line = minus.line;
  e->op = Operator::kNegate;
  e->operands.push_back(ParseAtLeast(Precedence::kUnary));
  return e;
}

ExprPtr Parser::Binary(ExprPtr left) {
  const Token& token = Advance();
  const Precedence precedence = RuleFor(token).precedence;
  auto e = std::make_unique<Expr>();
  e->kind = ExprKind::kBinary;
  e->line = token.line;
  e->op = BinaryOperator(token.type);
  e->operands.push_back(std::move(left));
  e->operands.push_back(ParseAtLeast(Next(precedence)));
  return e;
}

ExprPtr Parser::WordOperator(ExprPtr left) {
  const Token& token = Advance();
  auto e = std::make_unique<Expr>();
  e->kind = ExprKind::kBinary;
  e->line = token.line;
  if (SameWord(token.text, "mod")) {
    e->op = Operator::kMod;
  } else {
    e->op = SameWord(token.text, "contains") ? Operator::kContains : Operator::kStarts;
  }
  e->operands.push_back(std::move(left));
  e->operands.push_back(ParseAtLeast(Next(RuleFor(token).precedence)));
  return e;
}

ExprPtr Parser::Logical(ExprPtr left) {
  const Token& token = Advance();
  const bool is_and = SameWord(token.text, "and");
  auto e = std::make_unique<Expr>();
  e->kind = is_and ? ExprKind::kAnd : ExprKind::kOr;
  e->line = token.line;
  e->operands.push_back(std::move(left));
  e->operands.push_back(ParseAtLeast(Next(is_and ? Precedence::kAnd : Precedence::kOr)));
  return e;
}

ExprPtr Parser::Dot(ExprPtr left) {
  Advance();
  const Token& name = Expect(TokenType::kWord, "a property or method name after '.'");
  if (const std::optional<ChunkKind> chunk = ChunkKindOf(name.text);
      chunk &&
      (Check(TokenType::kLeftBracket) || (Check(TokenType::kDot) && CheckWord("count", 1)))) {
    return DotChunk(std::move(left), name, *chunk);
  }
  auto e = std::make_unique<Expr>();
  e->line = name.line;
  e->name = name.text;
  e->operands.push_back(std::move(left));
  if (Check(TokenType::kLeftParen)) {
    e->kind = ExprKind::kMethodCall;
    for (ExprPtr& arg : Arguments()) e->operands.push_back(std::move(arg));
  } else {
    e->kind = ExprKind::kProperty;
  }
  return e;
}

ExprPtr Parser::Subscript(ExprPtr left) {
  const Token& open = Advance();
  auto e = std::make_unique<Expr>();
  e->kind = ExprKind::kIndex;
  e->line = open.line;
  e->operands.push_back(std::move(left));
  e->operands.push_back(ParseExpression());
  // Director's lists have no ranges, and its text takes them only after a chunk word.
  if (Check(TokenType::kDotDot)) {
    FailAt(Peek(),
           "a list has no ranges: '[a..b]' takes chunks of text only, as in 's.char[2..4]' "
           "(copy a part of a list with a repeat loop)");
  }
  Expect(TokenType::kRightBracket, "']' to close the index");
  return e;
}

std::vector<ExprPtr> Parser::Arguments() {
  Expect(TokenType::kLeftParen, "'('");
  std::vector<ExprPtr> args;
  if (Match(TokenType::kRightParen)) return args;
  do {
    args.push_back(ParseExpression());
  } while (Match(TokenType::kComma));
  Expect(TokenType::kRightParen, "')' to close the arguments");
  return args;
}

ExprPtr Parser::Word() {
  const Token& word = Advance();
  for (const auto& c : kConstants) {
    if (!SameWord(word.text, c.name)) continue;
    switch (c.kind) {
      case Constant::kInteger:
        return Constant(Value::Adopt(MakeInteger(static_cast<std::int32_t>(c.number))), word.line);
      case Constant::kFloat:
        // Director has pi as a function too: `pi()` is the same number.
        if (Match(TokenType::kLeftParen)) Expect(TokenType::kRightParen, "')' after 'pi('");
        return Constant(Value::Adopt(MakeFloat(c.number)), word.line);
      case Constant::kString:
        return Constant(Value::Adopt(MakeString(c.text)), word.line);
      case Constant::kVoid:
        return Constant(Value(), word.line);
    }
  }
  if (SameWord(word.text, "not")) {
    auto e = std::make_unique<Expr>();
    e->kind = ExprKind::kUnary;
    e->line = word.line;
    e->op = Operator::kNot;
    e->operands.push_back(ParseAtLeast(Precedence::kNot));
    return e;
  }
  if (SameWord(word.text, "the")) return TheExpression(word.line);
  if (const std::optional<ChunkKind> chunk = ChunkKindOf(word.text); chunk && StartsChunk()) {
    return ChunkExpression(word, *chunk);
  }
  if (IsScoreObject(word.text) && !Check(TokenType::kLeftParen) &&
      (StartsChunk() || Check(TokenType::kString))) {
    return ScoreObject(word);
  }
  if (IsMovieObject(word.text)) return MovieObject(word);
  if (SameWord(word.text, "xtra") && (Check(TokenType::kString) || Check(TokenType::kLeftParen))) {
    auto e = std::make_unique<Expr>();
    e->kind = ExprKind::kXtraReference;
    e->line = word.line;
    e->operands.push_back(ParseAtLeast(Precedence::kPostfix));
    return e;
  }
  if (Check(TokenType::kLeftParen)) {
    auto e = std::make_unique<Expr>();
    e->kind = ExprKind::kCall;
    e->line = word.line;
    e->name = word.text;
    e->operands = Arguments();
    return e;
  }
  return Variable(word);
}

// `the name` is a property of the movie; `the name of x` a property of x.
ExprPtr Parser::TheExpression(int line) {
  const Token& name = Expect(TokenType::kWord, "a property name after 'the'");
  if (SameWord(name.text, "number")) {
    if (ExprPtr count = CastCount(line)) return count;
  }
  // `the last word of s`, `the number of chars in s`.
  if (SameWord(name.text, "last") || (SameWord(name.text, "number") && CheckWord("of"))) {
    if (ExprPtr chunk = TheChunk(name)) return chunk;
  }
  auto e = std::make_unique<Expr>();
  e->line = line;
  e->name = name.text;
  // `case the frame of` ends its line with the `of` of the case: nothing follows it.
  const bool of_object =
      CheckWord("of") && Peek(1).type != TokenType::kLineEnd && Peek(1).type != TokenType::kEnd;
  if (of_object && MatchWord("of")) {
    e->kind = ExprKind::kProperty;
    e->operands.push_back(ParseAtLeast(Precedence::kUnary));
  } else {
    e->kind = ExprKind::kTheProperty;
  }
  return e;
}

// `sprite 1`, `member "logo"`, `member 3 of castLib 2`, `field "name"`: read as the calls
// `sprite(1)`, `member("logo", 2)`.
ExprPtr Parser::ScoreObject(const Token& word) {
  auto e = std::make_unique<Expr>();
  e->kind = ExprKind::kCall;
  e->line = word.line;
  e->name = word.text;
  e->operands.push_back(ParseAtLeast(Precedence::kUnary));
  if (CheckWord("of") && (CheckWord("castLib", 1) || CheckWord("cast", 1))) {
    Advance();
    Advance();
    e->operands.push_back(ParseAtLeast(Precedence::kUnary));
  }
  // The old `sprite 1 intersects 2` and `sprite 1 within 2`: sprite(1).intersects(2).
  if (SameWord(word.text, "sprite") && (CheckWord("intersects") || CheckWord("within"))) {
    auto test = std::make_unique<Expr>();
    test->kind = ExprKind::kMethodCall;
    test->line = word.line;
    test->name = Advance().text;
    test->operands.push_back(std::move(e));
    test->operands.push_back(ParseAtLeast(Precedence::kUnary));
    return test;
  }
  return e;
}

ExprPtr Parser::CastCount(int line) {
  const bool members = CheckWord("members", 1);
  if (!CheckWord("of") || (!members && !CheckWord("castLibs", 1))) return nullptr;
  Advance();
  Advance();
  auto e = std::make_unique<Expr>();
  e->kind = ExprKind::kCall;
  e->line = line;
  e->name = members ? kNumberOfMembersCall : kNumberOfCastLibsCall;
  if (members && MatchWord("of")) e->operands.push_back(ParseAtLeast(Precedence::kUnary));
  return e;
}

ExprPtr Parser::Variable(const Token& word) {
  auto e = std::make_unique<Expr>();
  e->line = word.line;
  e->name = word.text;
  const std::string folded = FoldWord(word.text);
  if (auto g = handler_globals_.find(folded); g != handler_globals_.end()) {
    e->kind = ExprKind::kGlobal;
    e->slot = g->second;
  } else if (auto l = locals_.find(folded); l != locals_.end()) {
    e->kind = ExprKind::kLocal;
    e->slot = l->second;
  } else if (auto p = properties_.find(folded); p != properties_.end() && handler_ != nullptr) {
    e->kind = ExprKind::kMyProperty;
    e->slot = p->second;
  } else if (auto s = script_globals_.find(folded); s != script_globals_.end()) {
    e->kind = ExprKind::kGlobal;
    e->slot = s->second;
  } else {
    if (handler_ == nullptr) FailAt(word, "a variable outside any handler");
    e->kind = ExprKind::kLocal;
    e->slot = LocalSlot(word.text);
  }
  return e;
}

}  // namespace host::lingo
