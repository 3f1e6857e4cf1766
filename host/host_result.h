// What every host function that can fail answers: a value, or a message saying why there is
// none. Nothing is thrown through the host (the interpreter's own unwinding of a script error
// stays inside the interpreter); callers decide whether to report, skip or stop, and the
// message becomes text only at the edge: a line on standard error, a Lingo alert.
#pragma once

#include <cassert>
#include <cstdio>
#include <string>
#include <utility>
#include <variant>

#include "moa/moa_types.h"

namespace host {

struct HostError {
  std::string message;
};

template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::move(value)) {}
  Result(HostError error) : state_(std::move(error)) {}

  bool ok() const { return std::holds_alternative<T>(state_); }
  explicit operator bool() const { return ok(); }

  T& value() {
    assert(ok());
    return std::get<T>(state_);
  }
  const T& value() const {
    assert(ok());
    return std::get<T>(state_);
  }
  const std::string& error() const {
    assert(!ok());
    return std::get<HostError>(state_).message;
  }

 private:
  std::variant<T, HostError> state_;
};

// A Result with nothing to give on success: `return Done{};` or `return HostError{"why"};`.
struct Done {};
using Status = Result<Done>;

// A MOA code as the host reports it, e.g. "0x80040014".
inline std::string HexCode(MoaError code) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(code));
  return text;
}

}  // namespace host
