// Runs a movie of several scripts, as a folder of `.ls` files plays: each script is given by
// its name and text. Everything the movie prints lands in one text, as RunTestHandler gives it,
// with "error: ..." for a failure and "halted" for a halt.
#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "host/lingo/interpreter.h"
#include "host/lingo/movie_scripts.h"
#include "tests/host/lingo/lingo_run.h"

namespace host::lingo::testing {

struct NamedScript {
  const char* name;
  const char* text;
};

// One row of a table test of movies.
struct MovieCase {
  const char* name;
  std::vector<NamedScript> scripts;
  const char* expected;
};

inline void PrintTo(const MovieCase& c, std::ostream* os) { *os << c.name; }

class MovieRunner {
 public:
  // Parses the scripts; a syntax error is kept in out() and interpreter() is null.
  // `input` is the mouse and keyboard the movie reads; null: at rest.
  explicit MovieRunner(const std::vector<NamedScript>& scripts,
                       const input::InputState* input = nullptr) {
    std::vector<ScriptSource> sources;
    for (const NamedScript& script : scripts) {
      sources.push_back({script.name, std::string(script.name) + ".ls", script.text});
    }
    std::variant<Movie, ScriptError> parsed = ParseMovie(std::move(sources), symbols_);
    if (const ScriptError* error = std::get_if<ScriptError>(&parsed)) {
      out_ = "error: " + error->Describe() + "\n";
      return;
    }
    movie_ = std::move(std::get<Movie>(parsed));
    for (const std::string& warning : movie_.warnings) out_ += warning + "\n";
    MovieServices services;
    services.symbols = &symbols_;
    services.print = [this](const std::string& line) { out_ += line + "\n"; };
    services.input = input;
    interpreter_ = std::make_unique<Interpreter>(movie_, services);
  }

  Interpreter* interpreter() { return interpreter_.get(); }
  SymbolTable& symbols() { return symbols_; }
  const std::string& out() const { return out_; }

  // Adds how the call ended, when not normally.
  void Report(const Outcome& outcome) { AppendOutcome(outcome, &out_); }
  void Note(const std::string& line) { out_ += line + "\n"; }

 private:
  SymbolTable symbols_;
  Movie movie_;
  std::string out_;
  std::unique_ptr<Interpreter> interpreter_;
};

// Runs the movie's `test` handler.
inline std::string RunMovieTest(const std::vector<NamedScript>& scripts) {
  MovieRunner runner(scripts);
  if (runner.interpreter() != nullptr) runner.Report(runner.interpreter()->Call("test"));
  return runner.out();
}

}  // namespace host::lingo::testing
