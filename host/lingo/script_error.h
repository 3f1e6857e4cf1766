// An error in a movie script: where it is and what is wrong.
#pragma once

#include <stdexcept>
#include <string>

namespace host::lingo {

struct ScriptError {
  std::string file;
  int line = 0;
  std::string message;

  // "file:line: message", the form editors and terminals link to the place.
  std::string Describe() const { return file + ":" + std::to_string(line) + ": " + message; }
};

// Thrown inside the parser and the interpreter; callers of their public functions get a
// ScriptError answer instead.
class ScriptFailure : public std::runtime_error {
 public:
  ScriptFailure(int line, std::string message) : std::runtime_error(message), line_(line) {}
  int line() const { return line_; }

 private:
  int line_;
};

// A run-time error raised where the line is not known (operators, built-ins); the interpreter
// gives it the line of the statement that ran into it.
class RuntimeFault : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace host::lingo
