// Statements and the script around them: handlers, `global` lines, blocks ended by `end`.
#include <string>
#include <utility>

#include "host/lingo/input_properties.h"
#include "host/lingo/movie_properties.h"
#include "host/lingo/parser.h"
#include "host/lingo/parser_state.h"
#include "host/lingo/scanner.h"
#include "host/lingo/unsupported_lingo.h"

namespace host::lingo {
namespace {

// Gives a statement only its kind and source line; every other field keeps the default of Stmt
// until the caller fills it in.
StmtPtr MakeStmt(StmtKind kind, int line) {
  auto s = std::make_unique<Stmt>();
  s->kind = kind;
  s->line = line;
  return s;
}

// Used by ParseWordStatement to tell a lone name from a longer expression. A line such as `beep`
// parses as one local, so it is treated as a call of `beep` with no arguments rather than as an
// expression statement.
bool IsVariable(const Expr& e) {
  return e.kind == ExprKind::kLocal || e.kind == ExprKind::kGlobal ||
         e.kind == ExprKind::kMyProperty;
}

// What an assignment can change: a variable; an element or a property of anything (lists change
// in place, points and rects go back where they came from); a chunk of a place that can be
// changed, since text is a value; a movie property.
bool IsAssignable(const Expr& e) {
  // A `the` property passes here; MakeAssignment has already refused the ones that cannot be set.
  // `kUnavailable` also passes, so `_movie.foo = 1` still parses and stops only when it runs.
  switch (e.kind) {
    case ExprKind::kLocal:
    case ExprKind::kGlobal:
    case ExprKind::kMyProperty:
    case ExprKind::kIndex:
    case ExprKind::kProperty:
    case ExprKind::kTheProperty:
    case ExprKind::kUnavailable:
      return true;
    case ExprKind::kChunk:
      // The chunk's first operand is the place it is cut from. That place must itself be
      // assignable and must not be a `the` property. So `word 2 of x` passes, while a chunk of
      // `the frameLabel` does not.
      return IsAssignable(*e.operands[0]) && e.operands[0]->kind != ExprKind::kTheProperty;
    case ExprKind::kCall:
      // `put "x" into field "name"`: parsed, and refused when it runs.
      return IsScoreObject(e.name);
    default:
      return false;
  }
}

}  // namespace

// ---- tokens ----

const Token& Parser::Peek(std::size_t ahead) const {
  // Looking past the end answers the last token, so lookahead never reads out of range. tokens_
  // must hold at least one token.
  const std::size_t i = pos_ + ahead;
  return i < tokens_.size() ? tokens_[i] : tokens_.back();
}

// pos_ never moves past the last token, so calling Advance again at the end keeps answering that
// same token.
const Token& Parser::Advance() {
  const Token& token = tokens_[pos_];
  // A scanner error is reported only when the parser actually consumes it, not when it merely
  // peeks at it.
  if (token.type == TokenType::kError) FailAt(token, token.text);
  if (pos_ + 1 < tokens_.size()) ++pos_;
  return token;
}

// Words are compared with SameWord, the scanner's own rule for matching words, so keywords match
// however the script spells them.
bool Parser::CheckWord(std::string_view word, std::size_t ahead) const {
  const Token& token = Peek(ahead);
  return token.type == TokenType::kWord && SameWord(token.text, word);
}

// Consumes the word only when it matches; otherwise the position is unchanged.
bool Parser::MatchWord(std::string_view word) {
  if (!CheckWord(word)) return false;
  Advance();
  return true;
}

// Like MatchWord but for a token type: it consumes only on a match.
bool Parser::Match(TokenType type) {
  if (!Check(type)) return false;
  Advance();
  return true;
}

// The message is built from `what` and the token found. For example, Expect(kDot, "'.' and a
// member after '_movie'") at a line end gives "expected '.' and a member after '_movie', found the
// end of the line".
const Token& Parser::Expect(TokenType type, std::string_view what) {
  if (!Check(type)) FailAt(Peek(), "expected " + std::string(what) + ", found " + Describe(Peek()));
  return Advance();
}

// `context` follows the word in the message, e.g. "expected 'then' after the condition of 'if',
// found 'x'".
void Parser::ExpectWord(std::string_view word, std::string_view context) {
  if (!MatchWord(word)) {
    FailAt(Peek(), "expected '" + std::string(word) + "' " + std::string(context) + ", found " +
                       Describe(Peek()));
  }
}

// Reports at the token not yet consumed.
void Parser::Fail(std::string message) const { FailAt(Peek(), std::move(message)); }

// Always throws. The handler name is empty outside a handler. An error token's own text replaces
// the message, so the scanner's wording reaches the author unchanged.
void Parser::FailAt(const Token& token, std::string message) const {
  std::string handler = handler_ != nullptr ? handler_->name : "";
  if (token.type == TokenType::kError) throw ScriptFailure(token.line, token.text, handler);
  throw ScriptFailure(token.line, std::move(message), std::move(handler));
}

// Names a token for error messages: words are quoted, and numbers, strings and symbols are given
// with their kind.
std::string Parser::Describe(const Token& token) {
  switch (token.type) {
    case TokenType::kWord:
      return "'" + token.text + "'";
    case TokenType::kInteger:
    case TokenType::kFloat:
      return "the number " + token.text;
    case TokenType::kString:
      return "the string \"" + token.text + "\"";
    case TokenType::kSymbol:
      return "the symbol #" + token.text;
    case TokenType::kLineEnd:
      return "the end of the line";
    case TokenType::kEnd:
      return "the end of the script";
    case TokenType::kError:
      return token.text;
    default:
      break;
  }
  // Punctuation is described by its mark; any type not listed here answers "a token".
  static constexpr std::pair<TokenType, std::string_view> kMarks[] = {
      {TokenType::kPlus, "+"},        {TokenType::kMinus, "-"},
      {TokenType::kStar, "*"},        {TokenType::kSlash, "/"},
      {TokenType::kAmpersand, "&"},   {TokenType::kDoubleAmpersand, "&&"},
      {TokenType::kEqual, "="},       {TokenType::kNotEqual, "<>"},
      {TokenType::kLess, "<"},        {TokenType::kLessEqual, "<="},
      {TokenType::kGreater, ">"},     {TokenType::kGreaterEqual, ">="},
      {TokenType::kLeftParen, "("},   {TokenType::kRightParen, ")"},
      {TokenType::kLeftBracket, "["}, {TokenType::kRightBracket, "]"},
      {TokenType::kComma, ","},       {TokenType::kColon, ":"},
      {TokenType::kDot, "."},         {TokenType::kDotDot, ".."},
  };
  for (const auto& [type, mark] : kMarks) {
    if (type == token.type) return "'" + std::string(mark) + "'";
  }
  return "a token";
}

// The end of the script also counts as a line end, so a last line with no newline is accepted.
void Parser::ExpectLineEnd() {
  if (Check(TokenType::kEnd)) return;
  Expect(TokenType::kLineEnd, "the end of the line");
}

// ---- names ----

int Parser::GlobalSlot(const std::string& folded) {
  // Slots are numbered densely in the order names are first seen, and names[slot] holds each
  // folded name. For example, gScore then gLives get 0 and 1, and gScore again answers 0. Names
  // already in globals_ keep their numbers.
  auto [it, added] = globals_.slots.try_emplace(folded, static_cast<int>(globals_.slots.size()));
  if (added) globals_.names.push_back(folded);
  return it->second;
}

// Inside a handler the name goes into handler_globals_, which ParseHandler clears for each
// handler. Outside one it goes into script_globals_ and holds for the whole script.
void Parser::DeclareGlobal(const std::string& name) {
  const std::string folded = FoldWord(name);
  const int slot = GlobalSlot(folded);
  if (handler_ != nullptr) {
    handler_globals_[folded] = slot;
  } else {
    script_globals_[folded] = slot;
  }
}

// locals_ is keyed by the folded name, while local_names keeps the author's spelling. handler_
// must be set. Parameters are added first, so they take slots 0 to param_count - 1.
int Parser::LocalSlot(const std::string& name) {
  const std::string folded = FoldWord(name);
  auto [it, added] = locals_.try_emplace(folded, static_cast<int>(locals_.size()));
  if (added) handler_->local_names.push_back(name);
  return it->second;
}

// ---- the script ----

Script Parser::ParseAll() {
  // Only handlers, `global` lines, `property` lines and blank lines may stand at the top level of
  // a script.
  while (!Check(TokenType::kEnd)) {
    if (Match(TokenType::kLineEnd)) continue;
    if (MatchWord("on")) {
      ParseHandler();
    } else if (MatchWord("global")) {
      ParseGlobals();
    } else if (CheckWord("property")) {
      ParseProperties();
    } else if (const std::string unsupported = UnsupportedStatement(Peek().text);
               Check(TokenType::kWord) && !unsupported.empty()) {
      // UnsupportedStatement is consulted for any token's text, but its answer is used only when
      // that token is a word.
      FailAt(Peek(), unsupported);
    } else {
      FailAt(Peek(), "expected 'on' to start a handler, found " + Describe(Peek()));
    }
  }
  // The table of every global name seen so far goes out with the script.
  script_.global_names = globals_.names;
  return std::move(script_);
}

// `property a, b`: slots of every instance made of the script, which its handlers name bare.
// They hold for the handlers after the line, so they are declared at the top, as authors do.
void Parser::ParseProperties() {
  // Consumes the word `property` itself.
  const Token& word = Advance();
  if (script_.kind == ScriptKind::kMovie) {
    FailAt(word,
           "'property' belongs in a parent script or a behaviour: make this file's first line "
           "'-- parent script' or '-- behaviour'");
  }
  do {
    const Token& name = Expect(TokenType::kWord, "a property name");
    const std::string folded = FoldWord(name.text);
    // A repeated name is ignored and keeps its first spelling; a property's slot is its position
    // in property_names.
    if (!properties_.contains(folded)) {
      properties_.emplace(folded, static_cast<int>(script_.property_names.size()));
      script_.property_names.push_back(name.text);
    }
  } while (Match(TokenType::kComma));
  ExpectLineEnd();
}

void Parser::ParseHandler() {
  const Token& name = Expect(TokenType::kWord, "a handler name after 'on'");
  const std::string folded = FoldWord(name.text);
  // Handler names are compared folded, so `on Foo` and `on foo` clash.
  if (script_.handlers.contains(folded)) {
    FailAt(name, "handler '" + name.text + "' is defined twice");
  }
  Handler handler;
  handler.name = name.text;
  handler.line = name.line;
  // handler_ points at this local Handler while its body is parsed. It is reset at the end, before
  // the handler is moved into the script.
  handler_ = &handler;
  locals_.clear();
  handler_globals_.clear();
  // Both `on foo a, b` and `on foo(a, b)` are accepted; the parentheses are optional but must be
  // balanced.
  const bool parenthesized = Match(TokenType::kLeftParen);
  // With nothing before the line end or `)`, the handler takes no parameters.
  if (!Check(TokenType::kLineEnd) && !Check(TokenType::kRightParen)) {
    do {
      const Token& param = Expect(TokenType::kWord, "a parameter name");
      if (locals_.contains(FoldWord(param.text))) {
        FailAt(param, "parameter '" + param.text + "' is named twice");
      }
      LocalSlot(param.text);
    } while (Match(TokenType::kComma));
  }
  if (parenthesized) Expect(TokenType::kRightParen, "')' after the parameters");
  // At this point only parameters have been given slots, so their count is the number of local
  // names.
  handler.param_count = static_cast<int>(handler.local_names.size());
  ExpectLineEnd();
  // ParseBlock stops in front of `end` without consuming it; it is consumed just below.
  handler.body = ParseBlock({"end"});
  if (!MatchWord("end")) FailAt(Peek(), "handler '" + name.text + "' has no 'end'");
  // `end` may repeat the handler's name.
  if (Check(TokenType::kWord) && SameWord(Peek().text, name.text)) Advance();
  ExpectLineEnd();
  handler_ = nullptr;
  script_.handlers.emplace(folded, std::move(handler));
}

void Parser::ParseGlobals() {
  do {
    DeclareGlobal(Expect(TokenType::kWord, "a global variable's name").text);
  } while (Match(TokenType::kComma));
  ExpectLineEnd();
}

// A stop word is only checked, never consumed, so each caller consumes its own `end` or `else`.
// Reaching the end of the script returns the block as it is, and the caller's check for `end` then
// reports the gap. A null statement (a `global` line) adds nothing to the block.
Block Parser::ParseBlock(std::initializer_list<std::string_view> stops) {
  NestingGuard guard(*this);
  Block block;
  while (true) {
    if (Match(TokenType::kLineEnd)) continue;
    if (Check(TokenType::kEnd)) return block;
    for (std::string_view stop : stops) {
      if (CheckWord(stop)) return block;
    }
    if (StmtPtr s = ParseStatement()) block.push_back(std::move(s));
  }
}

// Both words are required. For example, `end` alone at the close of an if gives "expected 'if'
// after 'end' to close 'if', found the end of the line".
void Parser::ExpectEnd(std::string_view what) {
  const std::string context = "to close '" + std::string(what) + "'";
  ExpectWord("end", context);
  ExpectWord(what, "after 'end' " + context);
  ExpectLineEnd();
}

// One statement, with the end of its line. Answers null for a declaration.
StmtPtr Parser::ParseStatement() {
  const Token& first = Peek();
  if (first.type != TokenType::kWord) {
    FailAt(first, "expected a statement, found " + Describe(first));
  }
  const int line = first.line;
  if (MatchWord("global")) {
    ParseGlobals();
    return nullptr;
  }
  // A word this player refuses as a statement is still allowed as a variable name when `=` follows
  // it, as in `tell = 1`; the same test keeps `tell`, `case`, `delete` and `pass` assignable
  // below.
  if (const std::string unsupported = UnsupportedStatement(first.text);
      !unsupported.empty() && Peek(1).type != TokenType::kEqual) {
    FailAt(first, unsupported);
  }
  if (MatchWord("if")) return ParseIf(line);
  if (MatchWord("repeat")) return ParseRepeat(line);
  if (Peek(1).type != TokenType::kEqual && MatchWord("tell")) return ParseTell(line);
  if (Peek(1).type != TokenType::kEqual && MatchWord("case")) return ParseCase(line);
  StmtPtr s;
  if (MatchWord("put")) {
    s = ParsePut(line);
  } else if (MatchWord("set")) {
    s = ParseSet(line);
  } else if (CheckWord("go") || (CheckWord("play") && Peek(1).type != TokenType::kEqual)) {
    s = ParseGo(line);
  } else if (MatchWord("exit")) {
    const bool loop = MatchWord("repeat");
    // loop_depth_ counts the repeat bodies being parsed, so `exit repeat` is refused outside every
    // loop. A plain `exit` is allowed anywhere.
    if (loop && loop_depth_ == 0) FailAt(first, "'exit repeat' outside a repeat loop");
    s = MakeStmt(loop ? StmtKind::kExitRepeat : StmtKind::kExit, line);
  } else if (MatchWord("next")) {
    ExpectWord("repeat", "after 'next'");
    if (loop_depth_ == 0) FailAt(first, "'next repeat' outside a repeat loop");
    s = MakeStmt(StmtKind::kNextRepeat, line);
  } else if (MatchWord("return")) {
    s = MakeStmt(StmtKind::kReturn, line);
    // A bare `return` has no expression, including the `return` of a one-line `then` that is
    // followed by `else`.
    if (!Check(TokenType::kLineEnd) && !Check(TokenType::kEnd) && !CheckWord("else")) {
      s->expr = ParseExpression();
    }
  } else if (CheckWord("delete") && Peek(1).type != TokenType::kEqual) {
    Advance();
    s = ParseDelete(line);
  } else if (MatchWord("startTimer")) {
    // Both `startTimer` and `startTimer()` are accepted.
    if (Match(TokenType::kLeftParen)) Expect(TokenType::kRightParen, "')' after 'startTimer('");
    s = MakeStmt(StmtKind::kStartTimer, line);
  } else if (MatchWord("halt")) {
    s = MakeStmt(StmtKind::kHalt, line);
  } else if (CheckWord("pass") && Peek(1).type != TokenType::kEqual) {
    Advance();
    s = MakeStmt(StmtKind::kPass, line);
  } else if (MatchWord("nothing")) {
    s = MakeStmt(StmtKind::kNothing, line);
  } else if (CheckWord("else")) {
    FailAt(first, "'else' without a matching 'if'");
  } else if (CheckWord("end")) {
    FailAt(first, "'end' without a matching 'on', 'if', 'repeat' or 'case'");
  } else if (CheckWord("otherwise")) {
    FailAt(first, "'otherwise' outside a 'case'");
  } else if (CheckWord("on")) {
    FailAt(first, "'on' inside a handler: the handler before it has no 'end'");
  } else {
    s = ParseWordStatement();
  }
  // A one-line `if ... then s else t` leaves its `else` for the if to take.
  if (!CheckWord("else")) ExpectLineEnd();
  return s;
}

StmtPtr Parser::MakeAssignment(ExprPtr target, ExprPtr value, int line) {
  // This check must come before IsAssignable, which lets every `the` property through. The message
  // names the reason: the movie keeps the property, the mouse and keys give it, or setting it is
  // not supported.
  if (target->kind == ExprKind::kTheProperty && !IsSettableMovieProperty(target->name)) {
    FailAt(Peek(), IsMovieProperty(target->name)
                       ? "'the " + target->name + "' cannot be set: the movie keeps it"
                   : IsInputProperty(target->name) || SameWord(target->name, "mouseMember")
                       ? "'the " + target->name + "' cannot be set: the mouse and keys say it"
                       : "setting 'the " + target->name + "' is not supported yet");
  }
  // The error is reported at the token after the value, since the value has already been parsed.
  if (!IsAssignable(*target)) FailAt(Peek(), "cannot assign to this expression");
  StmtPtr s = MakeStmt(StmtKind::kAssign, line);
  s->target = std::move(target);
  s->expr = std::move(value);
  return s;
}

// A statement that starts with a name: an assignment (`x = 1`, `l[2] = 1`, `p.locH = 1`), a
// call (`foo(1)`, `gCam.Remember()`) or a command with its arguments after it (`foo 1, 2`).
StmtPtr Parser::ParseWordStatement() {
  // start is kept so the line can be parsed again as a command.
  const std::size_t start = pos_;
  const Token word = Peek();
  // The head is parsed only up to postfix precedence, so in `foo 1` it stops after `foo`, while
  // `l[2]` and `p.locH` are read whole.
  ExprPtr head = ParseAtLeast(Precedence::kPostfix);
  if (Match(TokenType::kEqual))
    return MakeAssignment(std::move(head), ParseExpression(), word.line);
  // True only when exactly one token was consumed and it names a variable, as in `foo 1` or
  // `beep`.
  const bool bare_word = pos_ == start + 1 && IsVariable(*head);
  const bool at_line_end =
      Check(TokenType::kLineEnd) || Check(TokenType::kEnd) || CheckWord("else");
  // Anything longer that fills the line, such as `foo(1)` or `gCam.Remember()`, is an expression
  // statement.
  if (!bare_word && at_line_end) {
    StmtPtr s = MakeStmt(StmtKind::kExpression, word.line);
    s->expr = std::move(head);
    return s;
  }
  // A command: the rest of the line holds its arguments, `(a), b` included.
  if (!bare_word && !(head->kind == ExprKind::kCall && Check(TokenType::kComma))) {
    FailAt(Peek(), "expected the end of the line, found " + Describe(Peek()));
  }
  // The parser rewinds to just after the name and reads every argument again. So `foo 1, 2`
  // becomes a call of foo with 1 and 2, and `(a)` becomes the first argument of `foo (a), b`.
  pos_ = start + 1;
  auto call = std::make_unique<Expr>();
  call->kind = ExprKind::kCall;
  call->line = word.line;
  call->name = word.text;
  if (!Check(TokenType::kLineEnd) && !Check(TokenType::kEnd) && !CheckWord("else")) {
    do {
      call->operands.push_back(ParseExpression());
    } while (Match(TokenType::kComma));
  }
  StmtPtr s = MakeStmt(StmtKind::kExpression, word.line);
  s->expr = std::move(call);
  return s;
}

StmtPtr Parser::ParseIf(int line) {
  StmtPtr s = MakeStmt(StmtKind::kIf, line);
  s->expr = ParseExpression();
  ExpectWord("then", "after the condition of 'if'");
  // `then` at the end of its line starts the block form; anything after `then` is a one-line if.
  if (Check(TokenType::kLineEnd)) {
    s->body = ParseBlock({"end", "else"});
    ParseElseChain(*s);
    return s;
  }
  // One line: `if c then s` or `if c then s else t`. An `else` on a later line belongs to an
  // enclosing block-form if.
  if (StmtPtr then = ParseStatement()) s->body.push_back(std::move(then));
  // ParseStatement consumes its line end unless `else` follows it, so the token just before tells
  // whether the one-line statement ended its line.
  const bool line_ended = tokens_[pos_ - 1].type == TokenType::kLineEnd;
  if (!line_ended && MatchWord("else")) {
    if (StmtPtr other = ParseStatement()) s->else_body.push_back(std::move(other));
  } else if (line_ended) {
    // The if's line has ended, so its `else` may still start the next line.
    TakeElseOnNextLine(*s);
  }
  return s;
}

// `if c then a` may have its `else` at the start of the next line, with a statement after it:
// `else b` or `else if d then b`. It belongs to the nearest `if`, as Director reads it. A bare
// `else` ending its line stays with the block-form `if` around.
void Parser::TakeElseOnNextLine(Stmt& stmt) {
  // The `else` is taken only when a statement follows it on the same line. A bare `else` ending
  // its line is left for the block-form if around.
  if (!CheckWord("else") || Peek(1).type == TokenType::kLineEnd ||
      Peek(1).type == TokenType::kEnd) {
    return;
  }
  Advance();
  if (StmtPtr other = ParseStatement()) stmt.else_body.push_back(std::move(other));
}

// After the `then` block of a block-form if: `else if`, `else` or `end if`.
void Parser::ParseElseChain(Stmt& stmt) {
  // In an `else if` chain each link nests one if inside the else_body of the one before. The
  // innermost link consumes the single `end if`, so the outer links return without expecting
  // another. For example, `if a then … else if b then … else … end if` gives an outer if whose
  // else_body holds one if, whose else_body holds the last block.
  if (!MatchWord("else")) {
    ExpectEnd("if");
    return;
  }
  if (CheckWord("if")) {
    const int line = Advance().line;
    StmtPtr nested = MakeStmt(StmtKind::kIf, line);
    nested->expr = ParseExpression();
    ExpectWord("then", "after the condition of 'else if'");
    if (Check(TokenType::kLineEnd)) {
      nested->body = ParseBlock({"end", "else"});
    } else if (StmtPtr then = ParseStatement()) {
      nested->body.push_back(std::move(then));
    }
    ParseElseChain(*nested);
    stmt.else_body.push_back(std::move(nested));
    return;
  }
  stmt.else_body = ParseBlock({"end"});
  ExpectEnd("if");
}

StmtPtr Parser::ParseRepeat(int line) {
  StmtPtr s;
  if (MatchWord("while")) {
    s = MakeStmt(StmtKind::kRepeatWhile, line);
    s->expr = ParseExpression();
  } else if (MatchWord("with")) {
    const Token& name = Expect(TokenType::kWord, "a variable name after 'repeat with'");
    ExprPtr variable = Variable(name);
    if (MatchWord("in")) {
      s = MakeStmt(StmtKind::kRepeatIn, line);
      s->expr = ParseExpression();
    } else {
      s = MakeStmt(StmtKind::kRepeatRange, line);
      Expect(TokenType::kEqual, "'=' after the variable of 'repeat with'");
      s->expr = ParseExpression();
      // `down` comes before `to`, as in `repeat with i = 10 down to 1`.
      s->down = MatchWord("down");
      ExpectWord("to", "in 'repeat with'");
      s->limit = ParseExpression();
    }
    s->target = std::move(variable);
  } else {
    FailAt(Peek(), "expected 'while' or 'with' after 'repeat', found " + Describe(Peek()));
  }
  ExpectLineEnd();
  // The counter is raised only around the body, so `exit repeat` inside a repeat's condition is
  // still refused.
  ++loop_depth_;
  s->body = ParseBlock({"end"});
  --loop_depth_;
  ExpectEnd("repeat");
  return s;
}

StmtPtr Parser::ParsePut(int line) {
  ExprPtr value = ParseExpression();
  PutMode mode = PutMode::kInto;
  if (MatchWord("into")) {
    mode = PutMode::kInto;
  } else if (MatchWord("after")) {
    mode = PutMode::kAfter;
  } else if (MatchWord("before")) {
    mode = PutMode::kBefore;
  } else {
    // Without `into`, `after` or `before`, `put x` is a statement of its own that carries only the
    // value.
    StmtPtr s = MakeStmt(StmtKind::kPut, line);
    s->expr = std::move(value);
    return s;
  }
  // The target is parsed only up to postfix precedence, so `put x into y` takes only `y` as the
  // place.
  ExprPtr target = ParseAtLeast(Precedence::kPostfix);
  if (!IsAssignable(*target)) {
    FailAt(Peek(), "'put' needs a variable, or a chunk of one, to put into");
  }
  StmtPtr s = MakeStmt(StmtKind::kPutInto, line);
  s->mode = mode;
  s->target = std::move(target);
  s->expr = std::move(value);
  return s;
}

// `set x = e`, `set x to e`, `set the prop of x to e`.
StmtPtr Parser::ParseSet(int line) {
  ExprPtr target = ParseAtLeast(Precedence::kPostfix);
  // Either `=` or `to` separates the target from the value.
  if (!Match(TokenType::kEqual)) ExpectWord("to", "or '=' after the variable of 'set'");
  return MakeAssignment(std::move(target), ParseExpression(), line);
}

// `delete chunk of variable`.
StmtPtr Parser::ParseDelete(int line) {
  ExprPtr target = ParseAtLeast(Precedence::kPostfix);
  // Only a chunk of an assignable place can be deleted; a whole variable cannot.
  if (target->kind != ExprKind::kChunk || !IsAssignable(*target)) {
    FailAt(Peek(), "'delete' needs a chunk of a variable, such as 'delete word 2 of s'");
  }
  StmtPtr s = MakeStmt(StmtKind::kDelete, line);
  s->target = std::move(target);
  return s;
}

// `go [to] [frame] where`, `go next`, `go previous` and `go loop`: a call of `go`, which the
// interpreter keeps until the frame's events end. The last three are Director's own shorthands
// for going to marker(1), marker(-1) and marker(0). `play [frame] where` goes as `go` does and
// `play done` returns: a call of `play`, with no operand for `play done`.
StmtPtr Parser::ParseGo(int line) {
  // The caller has checked that the verb is `go` or `play`.
  const std::string verb = Advance().text;
  const bool play = SameWord(verb, "play");
  const auto call = [line](std::string_view name, ExprPtr operand) {
    auto e = std::make_unique<Expr>();
    e->kind = ExprKind::kCall;
    e->line = line;
    e->name = name;
    e->operands.push_back(std::move(operand));
    return e;
  };
  const auto at_line_end = [this](std::size_t ahead) {
    const Token& next = Peek(ahead);
    return next.type == TokenType::kLineEnd || next.type == TokenType::kEnd ||
           (next.type == TokenType::kWord && SameWord(next.text, "else"));
  };
  // `to` is optional after `go` and is not accepted after `play`.
  if (!play) MatchWord("to");
  if (CheckWord("movie")) {
    FailAt(Peek(), std::string(play ? "'play movie'" : "'go to movie'") +
                       " is not available yet: the player plays one movie");
  }
  // `done` counts only when it ends the line; any other use is parsed as the place. The call of
  // `play` built here has no operand.
  if (play && CheckWord("done") && at_line_end(1)) {
    Advance();
    StmtPtr s = MakeStmt(StmtKind::kExpression, line);
    s->expr = std::make_unique<Expr>();
    s->expr->kind = ExprKind::kCall;
    s->expr->line = line;
    s->expr->name = "play";
    return s;
  }
  ExprPtr where;
  constexpr std::pair<std::string_view, int> kShorthands[] = {
      {"next", 1}, {"previous", -1}, {"loop", 0}};
  // The shorthands apply only to `go` and only when the word ends the line. For example, `go
  // previous` becomes go(marker(-1)).
  for (const auto& [word, steps] : kShorthands) {
    if (!play && CheckWord(word) && at_line_end(1)) {
      Advance();
      auto count = std::make_unique<Expr>();
      count->line = line;
      count->value = Value::Adopt(MakeInteger(steps));
      where = call("marker", std::move(count));
      break;
    }
  }
  if (where == nullptr) {
    // `frame` before the place, unless it is `the frame` itself.
    if (CheckWord("frame") && !at_line_end(1)) Advance();
    where = ParseExpression();
  }
  StmtPtr s = MakeStmt(StmtKind::kExpression, line);
  s->expr = call(play ? "play" : "go", std::move(where));
  return s;
}

std::variant<Script, ScriptError> ParseScript(std::string_view source, ScriptSetup setup,
                                              SymbolTable& symbols) {
  // Every parse failure is thrown as a ScriptFailure and turned here into a ScriptError with the
  // file, line, message and handler.
  try {
    Parser parser(ScanScript(source), symbols, setup.kind, setup.globals);
    Script script = parser.ParseAll();
    // The file and name are set only after parsing succeeds.
    script.file = setup.file;
    script.name = setup.name;
    return script;
  } catch (const ScriptFailure& failure) {
    return ScriptError{std::move(setup.file), failure.line(), failure.what(), failure.handler()};
  }
}

std::variant<Script, ScriptError> ParseScript(std::string_view source, std::string file,
                                              SymbolTable& symbols) {
  std::string name = file;
  // Both `/` and `\` count as separators, so the name is whatever follows the last one.
  if (const std::size_t slash = name.find_last_of("/\\"); slash != std::string::npos) {
    name.erase(0, slash + 1);
  }
  // A case-sensitive `.ls` is stripped, so `scripts/Main.ls` becomes `Main`. A name that is
  // exactly `.ls` is kept whole.
  if (name.size() > 3 && name.ends_with(".ls")) name.resize(name.size() - 3);
  return ParseScript(source, ScriptSetup{std::move(file), std::move(name)}, symbols);
}

}  // namespace host::lingo
