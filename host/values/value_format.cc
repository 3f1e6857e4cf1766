#include "host/values/value_format.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "host/values/coordinates.h"
#include "host/values/heap_values.h"
#include "host/values/value.h"

namespace host {

namespace {

struct Style {
  const SymbolTable& symbols;
  int float_precision;
};

void AppendFormatted(std::string& out, const MoaMmValue& value, const Style& style, int depth);

void AppendInteger(std::string& out, long long number) { out += std::to_string(number); }

void AppendFloat(std::string& out, double number, int float_precision);

// "point(1, 2)", "rect(0, 0, 4, 3)", "point(1.5000, 2)": how the message window writes points
// and rects, each coordinate as the integer or float it is.
template <std::size_t kCount>
void AppendConstructor(std::string& out, const char* opening,
                       const std::array<Coordinate, kCount>& coordinates, int float_precision) {
  out += opening;
  const char* separator = "";
  for (const Coordinate& coordinate : coordinates) {
    out += separator;
    if (coordinate.is_float) {
      AppendFloat(out, coordinate.number, float_precision);
    } else {
      AppendInteger(out, static_cast<long long>(coordinate.number));
    }
    separator = ", ";
  }
  out += ')';
}

// `the floatPrecision` places; large numbers keep every digit, no exponent.
void AppendFloat(std::string& out, double number, int float_precision) {
  if (std::isnan(number)) {
    out += "NAN";
    return;
  }
  if (std::isinf(number)) {
    out += number > 0 ? "INF" : "-INF";
    return;
  }
  const int decimals = float_precision < 0 ? std::min(-float_precision, kMaxFloatPrecision)
                                           : std::min(float_precision, kMaxFloatPrecision);
  const int length = std::snprintf(nullptr, 0, "%.*f", decimals, number);
  if (length <= 0) return;
  const std::size_t start = out.size();
  out.resize(start + static_cast<std::size_t>(length) + 1);
  std::snprintf(out.data() + start, static_cast<std::size_t>(length) + 1, "%.*f", decimals, number);
  out.pop_back();
}

void AppendElements(std::string& out, const values_detail::ListValue& elements, const Style& style,
                    int depth) {
  if (depth >= kMaxShownDepth) {
    out += "[...]";
    return;
  }
  out += '[';
  for (std::size_t i = 0; i < elements.size(); ++i) {
    if (i > 0) out += ", ";
    AppendFormatted(out, elements.At(i), style, depth + 1);
  }
  out += ']';
}

void AppendEntries(std::string& out, const PropList& entries, const Style& style, int depth) {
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
    AppendFormatted(out, entries[i].first, style, depth + 1);
    out += ": ";
    AppendFormatted(out, entries[i].second, style, depth + 1);
  }
  out += ']';
}

void AppendFormatted(std::string& out, const MoaMmValue& value, const Style& style, int depth) {
  switch (KindOf(value)) {
    case ValueKind::kVoid:
      out += "<Void>";
      return;
    case ValueKind::kInteger:
      AppendInteger(out, IntegerOf(value));
      return;
    case ValueKind::kFloat:
      AppendFloat(out, FloatOf(value), style.float_precision);
      return;
    case ValueKind::kSymbol:
      out += '#';
      out += style.symbols.Name(SymbolOf(value));
      return;
    case ValueKind::kPoint:
      AppendConstructor(out, "point(", CoordinatesOfPoint(value), style.float_precision);
      return;
    case ValueKind::kString:
      // The message window shows the text between quotes as it is, quotes inside included.
      out += '"';
      out += StringOf(value);
      out += '"';
      return;
    case ValueKind::kRect:
      AppendConstructor(out, "rect(", CoordinatesOfRect(value), style.float_precision);
      return;
    case ValueKind::kList:
      AppendElements(out, values_detail::ListValueOf(value), style, depth);
      return;
    case ValueKind::kPropList:
      AppendEntries(out, PropListOf(value), style, depth);
      return;
    case ValueKind::kObject:
      out += ObjectOf(value)->Describe();
      return;
  }
}

}  // namespace

std::string FormatValue(const MoaMmValue& value, const SymbolTable& symbols, int float_precision) {
  std::string out;
  AppendFormatted(out, value, Style{symbols, float_precision}, 0);
  return out;
}

std::string FormatFloat(double number, int float_precision) {
  std::string out;
  AppendFloat(out, number, float_precision);
  return out;
}

}  // namespace host
