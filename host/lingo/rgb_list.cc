#include "host/lingo/rgb_list.h"

#include <array>
#include <cstdint>

#include "host/lingo/value_ops.h"

namespace host::lingo {

Value RgbList(const stage::StageColor& color) {
  Value list = Value::Adopt(MakeList());
  for (const std::uint8_t part : {color.red, color.green, color.blue}) {
    ListAppend(list.get(), Integer(part).get());
  }
  return list;
}

bool ReadRgbList(const MoaMmValue& value, stage::StageColor* color, std::size_t* bad) {
  *bad = kNotRgbList;
  if (KindOf(value) != ValueKind::kList || ListOf(value).size() != 3) return false;
  std::array<std::uint8_t, 3> parts{};
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const MoaMmValue& part = ListOf(value)[i];
    if (KindOf(part) != ValueKind::kInteger || IntegerOf(part) < 0 || IntegerOf(part) > 255) {
      *bad = i;
      return false;
    }
    parts[i] = static_cast<std::uint8_t>(IntegerOf(part));
  }
  *color = {parts[0], parts[1], parts[2]};
  return true;
}

}  // namespace host::lingo
