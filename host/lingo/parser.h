// Parses a movie script: handlers (`on name args ... end`), script-level `global` lines and
// comments. Anything else outside a handler is an error.
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "host/lingo/script_error.h"
#include "host/lingo/syntax_tree.h"
#include "host/values/symbol_table.h"

namespace host::lingo {

// Symbols (#name) are interned into `symbols` while parsing. `file` names the script in errors.
// Answers the script, or the first syntax error with its line.
std::variant<Script, ScriptError> ParseScript(std::string_view source, std::string file,
                                              SymbolTable& symbols);

}  // namespace host::lingo
