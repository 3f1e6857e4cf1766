// Parses a movie script: handlers (`on name args ... end`), script-level `global` lines and
// comments. Anything else outside a handler is an error.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "host/lingo/script_error.h"
#include "host/lingo/syntax_tree.h"
#include "host/values/symbol_table.h"

namespace host::lingo {

// Symbols (#name) are interned into `symbols` while parsing. `file` names the script in errors.
// Answers the script, or the first syntax error with its line.
std::variant<Script, ScriptError> ParseScript(std::string_view source, std::string file,
                                              SymbolTable& symbols);

// The text of a `do`, as the script of one handler named `do` (host/lingo/parse_do.cc). The
// movie's globals, `movie_globals` (folded names, in slot order), are visible to it under their
// own slots without a `global` line; every other name is a local of the text.
std::variant<Script, ScriptError> ParseDoText(std::string_view text,
                                              const std::vector<std::string>& movie_globals,
                                              SymbolTable& symbols);

}  // namespace host::lingo
