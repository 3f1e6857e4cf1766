// `tell`: `tell the stage to statement`, or `tell the stage` with statements up to `end tell`.
#include <memory>
#include <utility>

#include "host/lingo/parser_state.h"

namespace host::lingo {

// The player has one movie window, the stage, so what is told to it runs as it would in the
// movie. Any other target (a window, another movie) is parsed as an expression and refused
// when the line runs, as Director refuses a target that is no window.
StmtPtr Parser::ParseTell(int line) {
  auto s = std::make_unique<Stmt>();
  s->kind = StmtKind::kTell;
  s->line = line;
  if (CheckWord("the") && CheckWord("stage", 1)) {
    Advance();
    Advance();
  } else {
    if (Check(TokenType::kLineEnd) || Check(TokenType::kEnd) || CheckWord("to")) {
      FailAt(Peek(), "expected what to tell after 'tell', such as 'the stage'");
    }
    s->expr = ParseExpression();
  }
  if (MatchWord("to")) {
    if (StmtPtr statement = ParseStatement()) s->body.push_back(std::move(statement));
    return s;
  }
  ExpectLineEnd();
  s->body = ParseBlock({"end"});
  ExpectEnd("tell");
  return s;
}

}  // namespace host::lingo
