// How Lingo shows values: `put` in the message window, and the text that `&`, `string()` and
// `alert` make of a value.
#pragma once

#include <string>

#include "host/values/symbol_table.h"
#include "host/values/value.h"
#include "host/values/value_format.h"

namespace host::lingo {

// Lists deeper than host::kMaxShownDepth (a list that holds itself, say) show "[...]" there.
using host::kMaxShownDepth;

using host::kDefaultFloatPrecision;

// As the message window shows it: 12, 3.5000, "abc", #name, <Void>, point(10, 20),
// rect(1, 2, 3, 4), [1, "a"], [#a: 1], [:], and objects by their own description. Floats show
// `float_precision` decimals (`the floatPrecision`).
std::string ShowValue(const MoaMmValue& value, const SymbolTable& symbols,
                      int float_precision = kDefaultFloatPrecision);

// As text: like ShowValue, but a string is its own text without quotes and a symbol its name
// without '#'.
std::string TextOf(const MoaMmValue& value, const SymbolTable& symbols,
                   int float_precision = kDefaultFloatPrecision);

// A float with Lingo's four decimals.
std::string ShowFloat(double number);

}  // namespace host::lingo
