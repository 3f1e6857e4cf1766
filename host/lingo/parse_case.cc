// `case` statements: `case value of`, branches of labels and statements, `otherwise`, `end case`.
#include <string>

#include "host/lingo/parser_state.h"
#include "host/lingo/scanner.h"
#include "host/lingo/script_error.h"

namespace host::lingo {
namespace {

StmtPtr MakeCaseStmt(int line) {
  auto s = std::make_unique<Stmt>();
  s->kind = StmtKind::kCase;
  s->line = line;
  return s;
}

}  // namespace

// `case value of`, then branches `label: statements` (`1, 2: ...` for several values), each on
// its line or the lines after it, an optional `otherwise` last, and `end case`.
StmtPtr Parser::ParseCase(int line) {
  StmtPtr s = MakeCaseStmt(line);
  s->expr = ParseExpression();
  ExpectWord("of", "after the value of 'case'");
  ExpectLineEnd();
  while (true) {
    while (Match(TokenType::kLineEnd)) {
    }
    if (CheckWord("end") || Check(TokenType::kEnd)) break;
    if (MatchWord("otherwise")) {
      Match(TokenType::kColon);
      s->else_body = ParseCaseBranch();
      if (CheckWord("otherwise")) FailAt(Peek(), "'case' has two 'otherwise' branches");
      break;
    }
    CaseBranch branch;
    if (!TryCaseLabels(branch)) {
      FailAt(Peek(),
             "expected a value and ':' to start a branch of 'case', found " + Describe(Peek()));
    }
    branch.body = ParseCaseBranch();
    s->branches.push_back(std::move(branch));
  }
  ExpectEnd("case");
  return s;
}

// The labels of a branch, `1, 2:`; false, with nothing taken, when the line is no branch's start.
bool Parser::TryCaseLabels(CaseBranch& branch) {
  const std::size_t start = pos_;
  const std::size_t local_count = locals_.size();
  try {
    do {
      branch.labels.push_back(ParseExpression());
    } while (Match(TokenType::kComma));
    if (Match(TokenType::kColon)) return true;
  } catch (const ScriptFailure&) {
    // No branch's start: the caller reads the line as a statement and reports what is wrong.
  }
  // Names first seen in the labels were taken as locals; they are not.
  std::erase_if(locals_, [local_count](const auto& entry) {
    return static_cast<std::size_t>(entry.second) >= local_count;
  });
  handler_->local_names.resize(local_count);
  branch.labels.clear();
  pos_ = start;
  return false;
}

// The statements of a branch: after its ':' on the same line, and on the lines after, up to the
// next branch, `otherwise` or `end case`.
Block Parser::ParseCaseBranch() {
  NestingGuard guard(*this);
  Block block;
  if (!Check(TokenType::kLineEnd)) {
    if (StmtPtr s = ParseStatement()) block.push_back(std::move(s));
  }
  while (true) {
    if (Match(TokenType::kLineEnd)) continue;
    if (Check(TokenType::kEnd) || CheckWord("end") || CheckWord("otherwise")) return block;
    CaseBranch next;
    const std::size_t at = pos_;
    if (TryCaseLabels(next)) {
      pos_ = at;
      return block;
    }
    if (StmtPtr s = ParseStatement()) block.push_back(std::move(s));
  }
}

}  // namespace host::lingo
