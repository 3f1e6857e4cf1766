#include "host/lingo/message_window.h"

#include "host/values/value_format.h"

namespace host::lingo {

std::string ShowFloat(double number) { return FormatFloat(number); }

std::string ShowValue(const MoaMmValue& value, const SymbolTable& symbols, int float_precision) {
  return FormatValue(value, symbols, float_precision);
}

std::string TextOf(const MoaMmValue& value, const SymbolTable& symbols, int float_precision) {
  switch (KindOf(value)) {
    case ValueKind::kString:
      return std::string(StringOf(value));
    case ValueKind::kSymbol:
      return std::string(symbols.Name(SymbolOf(value)));
    case ValueKind::kVoid:
      return "";
    default:
      return ShowValue(value, symbols, float_precision);
  }
}

}  // namespace host::lingo
