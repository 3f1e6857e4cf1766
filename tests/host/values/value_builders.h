// Short ways for the value tests to build Lingo values, nested ones included.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "host/values/symbol_table.h"
#include "host/values/value.h"

namespace host::values_test {

// An object that counts its own destruction, so tests can see exactly when the last
// reference to a value went.
class ProbeObject final : public HostObject {
 public:
  ProbeObject(std::string description, int* destroyed)
      : description_(std::move(description)), destroyed_(destroyed) {}
  ~ProbeObject() override { ++*destroyed_; }
  std::string Describe() const override { return description_; }

 private:
  std::string description_;
  int* destroyed_;
};

inline Value Integer(std::int32_t number) { return Value::Adopt(MakeInteger(number)); }
inline Value Float(double number) { return Value::Adopt(MakeFloat(number)); }
inline Value Text(std::string_view text) { return Value::Adopt(MakeString(text)); }
inline Value Symbol(SymbolTable& symbols, std::string_view name) {
  return Value::Adopt(MakeSymbol(symbols.Intern(name)));
}
// In Lingo's order, point(x, y).
inline Value Point(MoaLong x, MoaLong y) { return Value::Adopt(MakePoint(MoaPoint{y, x})); }
// In Lingo's order, rect(left, top, right, bottom).
inline Value Rect(MoaLong left, MoaLong top, MoaLong right, MoaLong bottom) {
  return Value::Adopt(MakeRect(MoaRect{top, left, bottom, right}));
}
inline Value Object(std::string description, int* destroyed) {
  return Value::Adopt(MakeObject(new ProbeObject(std::move(description), destroyed)));
}

inline Value List(std::initializer_list<Value> elements) {
  Value list = Value::Adopt(MakeList());
  for (const Value& element : elements) ListAppend(list.get(), element.get());
  return list;
}

inline Value Props(std::initializer_list<std::pair<Value, Value>> entries) {
  Value props = Value::Adopt(MakePropList());
  for (const auto& [property, value] : entries) {
    Retain(property.get());
    Retain(value.get());
    PropListOf(props.get()).emplace_back(property.get(), value.get());
  }
  return props;
}

inline bool IsAllZero(const MoaMmValue& value) {
  return value.tag == 0 && value.aux == 0 && value.payload == 0;
}

}  // namespace host::values_test
