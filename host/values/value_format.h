// Values shown the way Director's message window shows them:
// 12, 3.5000, "abc", #name, <Void>, point(10, 20), rect(1, 2, 3, 4), [1, 2], [#a: 1], [:],
// and an object by its own description.
#pragma once

#include <string>

#include "host/values/symbol_table.h"
#include "moa/moa_types.h"

namespace host {

std::string FormatValue(const MoaMmValue& value, const SymbolTable& symbols);

}  // namespace host
