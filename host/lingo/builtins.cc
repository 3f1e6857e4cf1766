#include "host/lingo/builtins.h"

#include "host/lingo/scanner.h"

namespace host::lingo {

const Builtin* FindBuiltin(std::string_view name) {
  for (std::span<const Builtin> group : {ValueBuiltins(), ListBuiltins(), MovieBuiltins()}) {
    for (const Builtin& builtin : group) {
      if (SameWord(builtin.name, name)) return &builtin;
    }
  }
  return nullptr;
}

}  // namespace host::lingo
