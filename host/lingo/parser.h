// Parses a script: handlers (`on name args ... end`), script-level `global` and `property` lines
// and comments. Anything else outside a handler is an error.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "host/lingo/script_error.h"
#include "host/lingo/syntax_tree.h"
#include "host/values/symbol_table.h"

namespace host::lingo {

// The globals of a movie, shared by its scripts, so that `global gCam` in two scripts names
// one variable: each folded name's slot, and the names in slot order.
struct GlobalSlots {
  std::unordered_map<std::string, int> slots;
  std::vector<std::string> names;
};

// What the parser is told about a script besides its text. `globals` null: the script has
// globals of its own.
struct ScriptSetup {
  std::string file;
  std::string name;
  ScriptKind kind = ScriptKind::kMovie;
  GlobalSlots* globals = nullptr;
};

// A script of a movie: `property` lines are allowed in parent scripts and behaviours, whose
// handlers then read and set those properties by their bare names.
std::variant<Script, ScriptError> ParseScript(std::string_view source, ScriptSetup setup,
                                              SymbolTable& symbols);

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
