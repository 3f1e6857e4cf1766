// Runs a movie script's `test` handler and answers everything it printed: message-window
// lines, "alert: <text>" lines, and how it ended when not normally ("halted", or
// "error: <file>:<line>: <message>"). A syntax error answers its error line only.
#pragma once

#include <ostream>
#include <string>
#include <variant>

#include "host/lingo/interpreter.h"
#include "host/lingo/parser.h"

namespace host::lingo::testing {

// One row of a table test: a script and everything RunTestHandler answers for it.
struct ScriptCase {
  const char* name;
  const char* script;
  const char* expected;
};

inline void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.name; }

// Adds how a call ended, when not normally: "halted", or "error: " and the error.
inline void AppendOutcome(const Outcome& outcome, std::string* out) {
  if (outcome.kind == Outcome::Kind::kHalted) *out += "halted\n";
  if (outcome.kind == Outcome::Kind::kFailed) *out += "error: " + outcome.error.Describe() + "\n";
}

// `cast`, when given, is the movie's cast library 1; `input` the mouse and keyboard the script
// reads (null: at rest).
inline std::string RunTestHandler(const std::string& source, std::uint32_t seed = 1,
                                  cast::CastLibrary* cast = nullptr,
                                  const input::InputState* input = nullptr) {
  SymbolTable symbols;
  std::variant<Script, ScriptError> parsed = ParseScript(source, "test.ls", symbols);
  if (const ScriptError* error = std::get_if<ScriptError>(&parsed)) {
    return "error: " + error->Describe() + "\n";
  }
  std::string out;
  MovieServices services;
  services.symbols = &symbols;
  services.print = [&out](const std::string& line) { out += line + "\n"; };
  services.alert = [&out](const std::string& text) { out += "alert: " + text + "\n"; };
  services.random_seed = seed;
  services.cast = cast;
  services.input = input;
  Interpreter interpreter(std::get<Script>(parsed), services);
  interpreter.clock().frame = 7;
  interpreter.clock().milliseconds = 2500;
  interpreter.clock().stage_width = 320;
  interpreter.clock().stage_height = 240;
  AppendOutcome(interpreter.Call("test"), &out);
  return out;
}

}  // namespace host::lingo::testing
