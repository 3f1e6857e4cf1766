// `tell` and `do`: statements sent to the stage, and text run as Lingo.
#include <cstddef>
#include <string>
#include <variant>

#include "host/lingo/interpreter.h"
#include "host/lingo/parser.h"

namespace host::lingo {
namespace {

// Long texts are cut in messages, so that the error stays one readable line.
constexpr std::size_t kShownTextLength = 60;

std::size_t LineCount(std::string_view text) {
  std::size_t lines = 1;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) {
      ++lines;
    }
  }
  return lines;
}

// `do "text"` in messages, with its line breaks shown as RETURN is written in Lingo.
std::string DoText(std::string_view text, int line) {
  const std::string_view part = text.substr(0, kShownTextLength);
  std::string shown;
  for (std::size_t i = 0; i < part.size(); ++i) {
    if (part[i] == '\n' && i > 0 && part[i - 1] == '\r') continue;
    if (part[i] == '\r' || part[i] == '\n') {
      shown += "\" & RETURN & \"";
    } else {
      shown += part[i];
    }
  }
  if (text.size() > kShownTextLength) shown += "...";
  std::string where = "do \"" + shown + "\"";
  if (LineCount(text) > 1 && line >= 1 && static_cast<std::size_t>(line) <= LineCount(text)) {
    where += " (line " + std::to_string(line) + " of the text)";
  }
  return where;
}

}  // namespace

// The player has one movie window: what is told to the stage runs here.
Interpreter::Flow Interpreter::RunTell(const Stmt& stmt, Frame& frame) {
  if (stmt.expr) {
    throw RuntimeFault(
        "'tell' reaches the stage only: the player has one movie window and no other window or "
        "movie to tell (write 'tell the stage', or the statements alone)");
  }
  return Run(stmt.body, frame);
}

// The text runs as a handler of its own, as Director compiles it: the movie's globals and
// handlers are visible, the calling handler's locals are not.
void Interpreter::RunText(std::string_view text) {
  std::variant<Script, ScriptError> parsed = ParseDoText(text, global_names_, *services_.symbols);
  if (const ScriptError* error = std::get_if<ScriptError>(&parsed)) {
    throw RuntimeFault("cannot run " + DoText(text, error->line) + ": " + error->message);
  }
  const Script& script = std::get<Script>(parsed);
  try {
    Flow flow = Flow::kNormal;
    const Value no_instance;
    RunHandler(HandlerRef{&script.handlers.begin()->second, &script}, {}, &flow, no_instance);
  } catch (ScriptFailure& failure) {
    // A failure in a movie handler the text called keeps that handler's line; one in the text
    // itself is told by the text, since its lines are no lines of the movie's file. The
    // statement with the `do` names the line that called.
    if (!failure.handler().empty()) {
      failure.set_pending_call_line(0);
      throw;
    }
    throw RuntimeFault("in " + DoText(text, failure.line() - 1) + ": " + failure.what());
  }
}

}  // namespace host::lingo
