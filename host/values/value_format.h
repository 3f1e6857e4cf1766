// Values shown the way Director's message window shows them:
// 12, 3.5000, "abc", #name, <Void>, point(10, 20), rect(1, 2, 3, 4), [1, 2], [#a: 1], [:],
// and an object by its own description. Lists nested deeper than kMaxShownDepth (a list that
// holds itself, say) show "[...]" there instead of going on.
#pragma once

#include <string>

#include "host/values/symbol_table.h"
#include "moa/moa_types.h"

namespace host {

inline constexpr int kMaxShownDepth = 32;

// Lingo's `the floatPrecision`: the decimals a float shows. 4 unless a movie sets it; 0 shows
// no decimal point; a negative setting counts as its size, and more than 15 as 15.
inline constexpr int kDefaultFloatPrecision = 4;
inline constexpr int kMaxFloatPrecision = 15;

std::string FormatValue(const MoaMmValue& value, const SymbolTable& symbols,
                        int float_precision = kDefaultFloatPrecision);

// A float with `float_precision` decimals (3.5000 by default); NAN, INF and -INF for the values
// that have no digits.
std::string FormatFloat(double number, int float_precision = kDefaultFloatPrecision);

}  // namespace host
