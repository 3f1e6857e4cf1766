// A movie made of several scripts, one per `.ls` file of its folder, as a Director movie's cast
// holds one script per member. Each file's first line says what the script is: `-- parent
// script` or `-- behaviour` (`-- behavior` too); any other first line makes a movie script.
// Globals are shared by all the scripts; a handler of a movie script answers calls from every
// script. When two movie scripts define the same handler, the first script in name order (the
// lower cast member in Director) answers the calls from other scripts, as Director does, and the
// movie is warned.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "host/lingo/parser.h"
#include "host/lingo/script_error.h"
#include "host/lingo/syntax_tree.h"
#include "host/values/symbol_table.h"

namespace host::lingo {

struct ScriptSource {
  // The script's name (its file's name without `.ls`) and the file errors name.
  std::string name;
  std::string file;
  std::string text;
};

struct Movie {
  // Sorted by name, as loaded.
  std::vector<Script> scripts;
  std::vector<std::string> global_names;
  // What the author should know but Director plays anyway: "file:line: warning: ...".
  std::vector<std::string> warnings;
};

// The movie's script of that name, compared as Lingo compares names; null when none is.
const Script* FindScript(const Movie& movie, std::string_view name);

// Why a script that is not a behaviour cannot be given to a sprite or be a frame script.
std::string NotABehaviour(const Script& script);

// The kind the first line that is not blank states.
ScriptKind ScriptKindOf(std::string_view source);

// Parses every script, in name order. Answers the first syntax error, or two scripts of the same
// name; a handler defined in two movie scripts is a warning naming both files.
std::variant<Movie, ScriptError> ParseMovie(std::vector<ScriptSource> sources,
                                            SymbolTable& symbols);

}  // namespace host::lingo
