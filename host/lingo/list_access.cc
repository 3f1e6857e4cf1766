#include "host/lingo/list_access.h"

#include <array>
#include <string>

#include "host/lingo/lingo_text.h"
#include "host/lingo/scanner.h"
#include "host/lingo/script_error.h"
#include "host/lingo/value_ops.h"
#include "host/values/coordinates.h"

namespace host::lingo {
namespace {

std::vector<MoaMmValue>& Elements(const MoaMmValue& list) { return ListOf(list); }

MoaMmValue Retained(const MoaMmValue& value) {
  Retain(value);
  return value;
}

// Setting far past the end pads the list with zeros; beyond this a typo would eat the memory.
constexpr std::int64_t kMaxPaddedLength = 1 << 24;

void CheckPadding(std::int32_t position) {
  if (position > kMaxPaddedLength) {
    throw RuntimeFault("index " + std::to_string(position) + " is past the longest list (" +
                       std::to_string(kMaxPaddedLength) + " elements)");
  }
}

[[noreturn]] void OutOfRange(std::int64_t position, std::size_t count) {
  throw RuntimeFault("index " + std::to_string(position) + " is out of range 1 to " +
                     std::to_string(count));
}

std::int32_t CoordinateValue(const MoaMmValue& value, std::string_view what) {
  return IntegerArgument(value, std::string(what));
}

// A point's coordinate `index` (1: h, 2: v) or a rect's (1 to 4: left, top, right, bottom).
template <std::size_t kCount>
Coordinate& CoordinateSlot(std::array<Coordinate, kCount>& coordinates, std::int32_t index) {
  if (index < 1 || static_cast<std::size_t>(index) > kCount) OutOfRange(index, kCount);
  return coordinates[static_cast<std::size_t>(index) - 1];
}

int RectPropertyIndex(std::string_view name) {
  if (SameWord(name, "left")) return 1;
  if (SameWord(name, "top")) return 2;
  if (SameWord(name, "right")) return 3;
  if (SameWord(name, "bottom")) return 4;
  return 0;
}

int PointPropertyIndex(std::string_view name) {
  if (SameWord(name, "locH")) return 1;
  if (SameWord(name, "locV")) return 2;
  return 0;
}

[[noreturn]] void NoProperty(const MoaMmValue& value, std::string_view name) {
  throw RuntimeFault(KindName(value) + " has no property '" + std::string(name) + "'");
}

}  // namespace

std::size_t ListCount(const MoaMmValue& list) {
  if (KindOf(list) == ValueKind::kPropList) return PropListOf(list).size();
  return Elements(list).size();
}

Value ListGet(const MoaMmValue& list, std::int32_t position) {
  std::vector<MoaMmValue>& e = Elements(list);
  if (position < 1 || static_cast<std::size_t>(position) > e.size()) OutOfRange(position, e.size());
  return Value::Share(e[static_cast<std::size_t>(position) - 1]);
}

void ListSet(const MoaMmValue& list, std::int32_t position, const MoaMmValue& element) {
  std::vector<MoaMmValue>& e = Elements(list);
  if (position < 1) OutOfRange(position, e.size());
  CheckPadding(position);
  const auto index = static_cast<std::size_t>(position) - 1;
  while (e.size() <= index) e.push_back(MakeInteger(0));
  MoaMmValue old = e[index];
  e[index] = Retained(element);
  Release(old);
}

void ListInsert(const MoaMmValue& list, std::int32_t position, const MoaMmValue& element) {
  std::vector<MoaMmValue>& e = Elements(list);
  if (position < 1) OutOfRange(position, e.size());
  CheckPadding(position);
  const auto index = static_cast<std::size_t>(position) - 1;
  while (e.size() < index) e.push_back(MakeInteger(0));
  e.insert(e.begin() + static_cast<std::ptrdiff_t>(index), Retained(element));
}

void ListErase(const MoaMmValue& list, std::int32_t position) {
  std::vector<MoaMmValue>& e = Elements(list);
  if (position < 1 || static_cast<std::size_t>(position) > e.size()) OutOfRange(position, e.size());
  const auto at = e.begin() + (position - 1);
  MoaMmValue old = *at;
  e.erase(at);
  // Released last: the element may hold the list itself.
  Release(old);
}

std::ptrdiff_t PropFind(const MoaMmValue& list, const MoaMmValue& property) {
  const PropList& entries = PropListOf(list);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (ValuesEqual(entries[i].first, property)) return static_cast<std::ptrdiff_t>(i);
  }
  return -1;
}

void PropSet(const MoaMmValue& list, const MoaMmValue& property, const MoaMmValue& value) {
  PropList& entries = PropListOf(list);
  const std::ptrdiff_t at = PropFind(list, property);
  if (at < 0) {
    entries.emplace_back(Retained(property), Retained(value));
    return;
  }
  MoaMmValue old = entries[static_cast<std::size_t>(at)].second;
  entries[static_cast<std::size_t>(at)].second = Retained(value);
  Release(old);
}

Value ElementOf(const MoaMmValue& container, const MoaMmValue& index) {
  switch (KindOf(container)) {
    case ValueKind::kList:
      return ListGet(container, CoordinateValue(index, "a list index"));
    case ValueKind::kPropList: {
      const PropList& entries = PropListOf(container);
      if (!IsNumber(index)) {
        const std::ptrdiff_t at = PropFind(container, index);
        if (at < 0) return Value();
        return Value::Share(entries[static_cast<std::size_t>(at)].second);
      }
      const std::int32_t position = CoordinateValue(index, "a list index");
      if (position < 1 || static_cast<std::size_t>(position) > entries.size()) {
        OutOfRange(position, entries.size());
      }
      return Value::Share(entries[static_cast<std::size_t>(position) - 1].second);
    }
    case ValueKind::kPoint: {
      PointCoordinates p = CoordinatesOfPoint(container);
      return Value::Adopt(
          NumberOfCoordinate(CoordinateSlot(p, CoordinateValue(index, "a point index"))));
    }
    case ValueKind::kRect: {
      RectCoordinates r = CoordinatesOfRect(container);
      return Value::Adopt(
          NumberOfCoordinate(CoordinateSlot(r, CoordinateValue(index, "a rect index"))));
    }
    default:
      throw RuntimeFault("cannot take an element of " + KindName(container));
  }
}

Value WithElement(const Value& container, const MoaMmValue& index, const MoaMmValue& element) {
  const MoaMmValue& c = container.get();
  switch (KindOf(c)) {
    case ValueKind::kList:
      ListSet(c, CoordinateValue(index, "a list index"), element);
      return container;
    case ValueKind::kPropList: {
      if (!IsNumber(index)) {
        PropSet(c, index, element);
        return container;
      }
      PropList& entries = PropListOf(c);
      const std::int32_t position = CoordinateValue(index, "a list index");
      if (position < 1 || static_cast<std::size_t>(position) > entries.size()) {
        OutOfRange(position, entries.size());
      }
      MoaMmValue& slot = entries[static_cast<std::size_t>(position) - 1].second;
      MoaMmValue old = slot;
      slot = Retained(element);
      Release(old);
      return container;
    }
    case ValueKind::kPoint: {
      PointCoordinates p = CoordinatesOfPoint(c);
      CoordinateSlot(p, CoordinateValue(index, "a point index")) =
          CoordinateArgument(element, "a point coordinate");
      return Value::Adopt(MakePointOf(p));
    }
    case ValueKind::kRect: {
      RectCoordinates r = CoordinatesOfRect(c);
      CoordinateSlot(r, CoordinateValue(index, "a rect index")) =
          CoordinateArgument(element, "a rect coordinate");
      return Value::Adopt(MakeRectOf(r));
    }
    default:
      throw RuntimeFault("cannot set an element of " + KindName(c));
  }
}

Value PropertyOf(const MoaMmValue& value, std::string_view name, SymbolTable& symbols) {
  switch (KindOf(value)) {
    case ValueKind::kPoint:
      if (const int i = PointPropertyIndex(name)) return ElementOf(value, MakeInteger(i));
      break;
    case ValueKind::kRect: {
      if (const int i = RectPropertyIndex(name)) return ElementOf(value, MakeInteger(i));
      // right - left and bottom - top, as the subtraction of the coordinates gives them.
      const bool width = SameWord(name, "width");
      if (width || SameWord(name, "height")) {
        const Value far = ElementOf(value, MakeInteger(width ? 3 : 4));
        const Value near = ElementOf(value, MakeInteger(width ? 1 : 2));
        return Arithmetic(Operator::kSubtract, far.get(), near.get());
      }
      break;
    }
    case ValueKind::kList:
      if (SameWord(name, "count")) return Integer(static_cast<std::int64_t>(ListCount(value)));
      break;
    case ValueKind::kPropList: {
      if (SameWord(name, "count")) return Integer(static_cast<std::int64_t>(ListCount(value)));
      const MoaMmValue property = MakeSymbol(symbols.Intern(name));
      return ElementOf(value, property);
    }
    case ValueKind::kString:
      if (SameWord(name, "length")) {
        return Integer(static_cast<std::int64_t>(CharCount(StringOf(value))));
      }
      break;
    default:
      break;
  }
  NoProperty(value, name);
}

Value WithProperty(const Value& value, std::string_view name, const MoaMmValue& element,
                   SymbolTable& symbols) {
  const MoaMmValue& v = value.get();
  switch (KindOf(v)) {
    case ValueKind::kPoint:
      if (const int i = PointPropertyIndex(name))
        return WithElement(value, MakeInteger(i), element);
      break;
    case ValueKind::kRect:
      if (const int i = RectPropertyIndex(name)) return WithElement(value, MakeInteger(i), element);
      break;
    case ValueKind::kPropList:
      PropSet(v, MakeSymbol(symbols.Intern(name)), element);
      return value;
    default:
      break;
  }
  throw RuntimeFault("cannot set the property '" + std::string(name) + "' of " + KindName(v));
}

}  // namespace host::lingo
