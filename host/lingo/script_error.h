// An error in a movie script: where it is and what is wrong.
#pragma once

#include <stdexcept>
#include <string>

namespace host::lingo {

struct ScriptError {
  std::string file;
  int line = 0;
  std::string message;
  // The handler the line is in; empty outside any handler.
  std::string handler = {};

  // "file:line: in handler name: message", the place first, as editors and terminals link to it.
  std::string Describe() const {
    return file + ":" + std::to_string(line) + ": " +
           (handler.empty() ? "" : "in handler " + handler + ": ") + message;
  }
};

// Thrown inside the parser and the interpreter; callers of their public functions get a
// ScriptError answer instead.
class ScriptFailure : public std::runtime_error {
 public:
  ScriptFailure(int line, std::string message, std::string handler = {})
      : std::runtime_error(message), line_(line), handler_(std::move(handler)) {}
  int line() const { return line_; }
  // The handler the line is in; the interpreter names it as the failure leaves the handler.
  const std::string& handler() const { return handler_; }
  void set_handler(std::string handler) { handler_ = std::move(handler); }

 private:
  int line_;
  std::string handler_;
};

// A run-time error raised where the line is not known (operators, built-ins); the interpreter
// gives it the line of the statement that ran into it.
class RuntimeFault : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace host::lingo
