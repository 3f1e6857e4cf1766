#include "host/lingo/builtins.h"

#include <array>

#include "host/lingo/scanner.h"

namespace host::lingo {

std::span<const std::span<const Builtin>> BuiltinGroups() {
  static const std::array<std::span<const Builtin>, 8> groups = {
      ValueBuiltins(), MathBuiltins(), TextBuiltins(),  ListBuiltins(),
      MovieBuiltins(), BitBuiltins(),  InputBuiltins(), GeometryBuiltins()};
  return groups;
}

const Builtin* FindBuiltin(std::string_view name) {
  for (std::span<const Builtin> group : BuiltinGroups()) {
    for (const Builtin& builtin : group) {
      if (SameWord(builtin.name, name)) return &builtin;
    }
  }
  return nullptr;
}

bool IsListBuiltin(const Builtin& builtin) {
  for (const Builtin& list_function : ListBuiltins()) {
    if (&list_function == &builtin) return true;
  }
  return false;
}

}  // namespace host::lingo
