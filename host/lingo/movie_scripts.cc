#include "host/lingo/movie_scripts.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <utility>

#include "host/lingo/scanner.h"

namespace host::lingo {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The first line's comment, lowercased and trimmed: "parent script" for `--  Parent Script`.
std::string FirstLineComment(std::string_view source) {
  std::size_t start = 0;
  // A UTF-8 byte-order mark is no part of the line.
  if (source.starts_with("\xEF\xBB\xBF")) start = 3;
  while (start < source.size() && IsBlank(source[start])) ++start;
  std::size_t end = start;
  while (end < source.size() && source[end] != '\r' && source[end] != '\n') ++end;
  std::string_view line = source.substr(start, end - start);
  if (!line.starts_with("--")) return "";
  line.remove_prefix(2);
  while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
  while (!line.empty() && IsBlank(line.back())) line.remove_suffix(1);
  return FoldWord(line);
}

}  // namespace

ScriptKind ScriptKindOf(std::string_view source) {
  const std::string comment = FirstLineComment(source);
  if (comment == "parent script") return ScriptKind::kParent;
  if (comment == "behaviour" || comment == "behavior") return ScriptKind::kBehaviour;
  return ScriptKind::kMovie;
}

std::variant<Movie, ScriptError> ParseMovie(std::vector<ScriptSource> sources,
                                            SymbolTable& symbols) {
  std::sort(sources.begin(), sources.end(),
            [](const ScriptSource& a, const ScriptSource& b) { return a.name < b.name; });
  Movie movie;
  GlobalSlots globals;
  // Which movie script defines each handler, by folded name.
  std::unordered_map<std::string, const Script*> movie_handlers;
  std::unordered_map<std::string, const ScriptSource*> names;
  movie.scripts.reserve(sources.size());
  for (const ScriptSource& source : sources) {
    if (const auto [other, added] = names.try_emplace(FoldWord(source.name), &source); !added) {
      return ScriptError{source.file, 0,
                         "two scripts are named '" + source.name + "': " + other->second->file +
                             " and " + source.file};
    }
    std::variant<Script, ScriptError> parsed = ParseScript(
        source.text, ScriptSetup{source.file, source.name, ScriptKindOf(source.text), &globals},
        symbols);
    if (auto* error = std::get_if<ScriptError>(&parsed)) return std::move(*error);
    movie.scripts.push_back(std::move(std::get<Script>(parsed)));
  }
  // Checked once every script has its place, so that the pointers kept stay valid.
  for (const Script& script : movie.scripts) {
    if (script.kind != ScriptKind::kMovie) continue;
    for (const auto& [folded, handler] : script.handlers) {
      const auto [first, added] = movie_handlers.try_emplace(folded, &script);
      if (!added) {
        movie.warnings.push_back(script.file + ":" + std::to_string(handler.line) +
                                 ": warning: handler '" + handler.name + "' is also defined in " +
                                 first->second->file +
                                 ", which answers the calls from other scripts");
      }
    }
  }
  movie.global_names = std::move(globals.names);
  return movie;
}

const Script* FindScript(const Movie& movie, std::string_view name) {
  for (const Script& script : movie.scripts) {
    if (SameWord(script.name, name)) return &script;
  }
  return nullptr;
}

std::string NotABehaviour(const Script& script) {
  return "script \"" + script.name +
         "\" is not a behaviour: its file's first line is to be '-- behaviour'";
}

}  // namespace host::lingo
