// The text of a `do`, parsed as one handler that sees the movie's globals.
#include <string>
#include <utility>

#include "host/lingo/parser.h"
#include "host/lingo/parser_state.h"
#include "host/lingo/scanner.h"

namespace host::lingo {

// The name of the handler that holds the text; errors inside it name the text instead.
constexpr std::string_view kDoHandler = "do";

void Parser::SeeGlobals(const std::vector<std::string>& folded_names) {
  for (const std::string& name : folded_names) script_globals_[name] = GlobalSlot(name);
}

std::variant<Script, ScriptError> ParseDoText(std::string_view text,
                                              const std::vector<std::string>& movie_globals,
                                              SymbolTable& symbols) {
  const std::string source =
      std::string("on ") + std::string(kDoHandler) + "\n" + std::string(text) + "\nend\n";
  try {
    Parser parser(ScanScript(source), symbols);
    parser.SeeGlobals(movie_globals);
    Script script = parser.ParseAll();
    // Text that closes the handler could add handlers or globals of its own; the text is
    // statements only.
    if (script.handlers.size() != 1 || !script.handlers.contains(std::string(kDoHandler))) {
      return ScriptError{"", 0, "the text holds handlers: 'do' runs statements only"};
    }
    // Director's `do` cannot declare globals: the movie must have declared them before.
    if (script.global_names.size() > movie_globals.size()) {
      return ScriptError{"", 0,
                         "'do' cannot declare the new global '" +
                             script.global_names[movie_globals.size()] +
                             "': declare it in the movie's script"};
    }
    return script;
  } catch (const ScriptFailure& failure) {
    // The text starts on the wrapper's second line.
    return ScriptError{"", failure.line() - 1, failure.what()};
  }
}

}  // namespace host::lingo
