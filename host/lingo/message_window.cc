#include "host/lingo/message_window.h"

#include <cmath>
#include <cstdio>

namespace host::lingo {
namespace {

void Append(std::string& out, const MoaMmValue& value, const SymbolTable& symbols, int depth);

void AppendList(std::string& out, const MoaMmValue& list, const SymbolTable& symbols, int depth) {
  if (depth >= kMaxShownDepth) {
    out += "[...]";
    return;
  }
  const std::vector<MoaMmValue>& elements = ListOf(list);
  out += '[';
  for (std::size_t i = 0; i < elements.size(); ++i) {
    if (i > 0) out += ", ";
    Append(out, elements[i], symbols, depth + 1);
  }
  out += ']';
}

void AppendPropList(std::string& out, const MoaMmValue& list, const SymbolTable& symbols,
                    int depth) {
  const PropList& entries = PropListOf(list);
  if (entries.empty()) {
    out += "[:]";
    return;
  }
  if (depth >= kMaxShownDepth) {
    out += "[...]";
    return;
  }
  out += '[';
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (i > 0) out += ", ";
    Append(out, entries[i].first, symbols, depth + 1);
    out += ": ";
    Append(out, entries[i].second, symbols, depth + 1);
  }
  out += ']';
}

void Append(std::string& out, const MoaMmValue& value, const SymbolTable& symbols, int depth) {
  switch (KindOf(value)) {
    case ValueKind::kVoid:
      out += "<Void>";
      return;
    case ValueKind::kInteger:
      out += std::to_string(IntegerOf(value));
      return;
    case ValueKind::kFloat:
      out += ShowFloat(FloatOf(value));
      return;
    case ValueKind::kSymbol:
      out += '#';
      out += symbols.Name(SymbolOf(value));
      return;
    case ValueKind::kPoint: {
      const MoaPoint p = PointOf(value);
      out += "point(" + std::to_string(p.h) + ", " + std::to_string(p.v) + ")";
      return;
    }
    case ValueKind::kString:
      out += '"';
      out += StringOf(value);
      out += '"';
      return;
    case ValueKind::kRect: {
      const MoaRect r = RectOf(value);
      out += "rect(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " +
             std::to_string(r.right) + ", " + std::to_string(r.bottom) + ")";
      return;
    }
    case ValueKind::kList:
      AppendList(out, value, symbols, depth);
      return;
    case ValueKind::kPropList:
      AppendPropList(out, value, symbols, depth);
      return;
    case ValueKind::kObject:
      out += ObjectOf(value)->Describe();
      return;
  }
}

}  // namespace

std::string ShowFloat(double number) {
  if (std::isnan(number)) return "NAN";
  if (std::isinf(number)) return number > 0 ? "INF" : "-INF";
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.4f", number);
  return buffer;
}

std::string ShowValue(const MoaMmValue& value, const SymbolTable& symbols) {
  std::string out;
  Append(out, value, symbols, 0);
  return out;
}

std::string TextOf(const MoaMmValue& value, const SymbolTable& symbols) {
  switch (KindOf(value)) {
    case ValueKind::kString:
      return std::string(StringOf(value));
    case ValueKind::kSymbol:
      return std::string(symbols.Name(SymbolOf(value)));
    case ValueKind::kVoid:
      return "";
    default:
      return ShowValue(value, symbols);
  }
}

}  // namespace host::lingo
