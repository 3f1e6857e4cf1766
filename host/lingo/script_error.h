// An error in a movie script: where it is and what is wrong.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace host::lingo {

// An error names this many of the calls that led to it, a run of calls from the same line
// counting once.
inline constexpr std::size_t kMaxShownCallers = 8;

// A handler that called the one below it, and the line of its call.
struct CallSite {
  std::string handler;
  std::string file;
  int line = 0;
};

struct ScriptError {
  std::string file;
  int line = 0;
  std::string message;
  // The handler the line is in; empty outside any handler.
  std::string handler = {};
  // The handlers that called it, the nearest first.
  std::vector<CallSite> callers = {};

  // "file:line: in handler name: message", the place first, as editors and terminals link to
  // it; then each caller: "in handler inner, called from handler outer (main.ls:9): message".
  std::string Describe() const {
    std::string where;
    if (!handler.empty()) {
      where = "in handler " + handler;
      // A recursion shows as one caller and the number of its calls.
      std::size_t shown = 0;
      for (std::size_t i = 0; i < callers.size();) {
        std::size_t same = 1;
        while (i + same < callers.size() && callers[i + same].handler == callers[i].handler &&
               callers[i + same].file == callers[i].file &&
               callers[i + same].line == callers[i].line) {
          ++same;
        }
        if (shown == kMaxShownCallers) {
          where += " and " + std::to_string(callers.size() - i) + " more calls";
          break;
        }
        where += ", called from handler " + callers[i].handler + " (" + callers[i].file + ":" +
                 std::to_string(callers[i].line) + ")" +
                 (same > 1 ? " " + std::to_string(same) + " times" : "");
        ++shown;
        i += same;
      }
      where += ": ";
    }
    // Outside every script (a behaviour attached from C++), there is no place to name.
    if (file.empty()) return where + message;
    // A whole file's mistake (a name it shares with another) has no line.
    const std::string line_part = line > 0 ? ":" + std::to_string(line) : "";
    return file + line_part + ": " + where + message;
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
  // The file of the handler the line is in; empty: the file being parsed or run.
  const std::string& file() const { return file_; }
  void set_file(std::string file) { file_ = std::move(file); }
  // As the failure leaves the handlers that called the one it happened in, each adds itself
  // with the line of its call: that line is noted first, then the handler that holds it.
  int pending_call_line() const { return pending_call_line_; }
  void set_pending_call_line(int line) { pending_call_line_ = line; }
  std::vector<CallSite>& callers() { return callers_; }
  const std::vector<CallSite>& callers() const { return callers_; }

 private:
  int line_;
  std::string handler_;
  std::string file_;
  int pending_call_line_ = 0;
  std::vector<CallSite> callers_;
};

// A run-time error raised where the line is not known (operators, built-ins); the interpreter
// gives it the line of the statement that ran into it.
class RuntimeFault : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace host::lingo
