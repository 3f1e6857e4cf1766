// A scripting Xtra's method table as Director reads it from the text the Xtra registers:
//
//   xtra <Name> [-- comment]
//   new object me [, type name ...] [-- comment]
//   <Method> object me [, type name ...] [-- comment]     one line per method
//
// `new` is selector 0 and the methods count from 1 in the order of their lines. Blank lines
// number nothing. Spacing around commas and before "--" is free.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/host_result.h"
#include "moa/moa_types.h"

namespace host {

struct MethodParam {
  std::string type;
  std::string name;
};

struct MethodDecl {
  MoaLong selector = 0;
  std::string name;
  // The Lingo arguments; the leading `object me` is the instance and not among them.
  std::vector<MethodParam> params;
  std::string comment;
};

struct MethodTable {
  std::string xtraName;
  std::string comment;
  MethodDecl constructor;
  // Selectors 1, 2, ... in table order.
  std::vector<MethodDecl> methods;

  // The method named so, compared as Lingo compares names (ignoring ASCII case); null when
  // there is none. `new` is not a method.
  const MethodDecl* Find(std::string_view name) const;
};

Result<MethodTable> ParseMethodTable(std::string_view text);

// Lingo's comparison of names: ASCII letters compare without case.
bool SameLingoName(std::string_view a, std::string_view b);

}  // namespace host
