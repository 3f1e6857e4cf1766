#include "host/values/value.h"

#include <cassert>

#include "host/values/coordinates.h"
#include "host/values/heap_values.h"
#include "host/values/value_records.h"

namespace host {

using values_detail::HeapOf;
using values_detail::HeapRecord;
using values_detail::ListValue;
using values_detail::PropListValue;
using values_detail::StringValue;

// A tag no maker writes (an Xtra handing over uninitialised memory) reads as VOID, so that
// releasing or converting such a record never follows its payload.
ValueKind KindOf(const MoaMmValue& value) {
  if (value.tag == values_detail::kFloatPointTag) return ValueKind::kPoint;
  if (value.tag > values_detail::kLastHeapTag) return ValueKind::kVoid;
  return static_cast<ValueKind>(value.tag);
}

MoaMmValue MakeVoid() { return MoaMmValue{}; }

MoaMmValue MakeInteger(std::int32_t number) { return values_detail::IntegerRecord(number); }

MoaMmValue MakeFloat(double number) { return values_detail::FloatRecord(number); }

MoaMmValue MakeSymbol(MoaMmSymbol symbol) { return values_detail::SymbolRecord(symbol); }

MoaMmValue MakePoint(const MoaPoint& point) { return values_detail::PointRecord(point); }

MoaMmValue MakeString(std::string_view text) {
  return HeapRecord(ValueKind::kString, new StringValue(text));
}

MoaMmValue MakeRect(const MoaRect& rect) {
  return MakeRectOf({IntegerCoordinate(rect.left), IntegerCoordinate(rect.top),
                     IntegerCoordinate(rect.right), IntegerCoordinate(rect.bottom)});
}

MoaMmValue MakeList() { return HeapRecord(ValueKind::kList, new ListValue()); }

MoaMmValue MakePropList() { return HeapRecord(ValueKind::kPropList, new PropListValue()); }

MoaMmValue MakeObject(HostObject* object) {
  assert(object != nullptr);
  return HeapRecord(ValueKind::kObject, object);
}

void Retain(const MoaMmValue& value) { values_detail::RetainRecord(value); }

void Release(MoaMmValue& value) { values_detail::ReleaseRecord(value); }

std::int32_t IntegerOf(const MoaMmValue& value) {
  assert(KindOf(value) == ValueKind::kInteger);
  return values_detail::Low32(value);
}

double FloatOf(const MoaMmValue& value) {
  assert(KindOf(value) == ValueKind::kFloat);
  return std::bit_cast<double>(value.payload);
}

MoaMmSymbol SymbolOf(const MoaMmValue& value) {
  assert(KindOf(value) == ValueKind::kSymbol);
  return values_detail::Low32(value);
}

MoaPoint PointOf(const MoaMmValue& value) {
  assert(KindOf(value) == ValueKind::kPoint);
  if (value.tag == values_detail::kFloatPointTag) {
    return RoundedPoint(CoordinatesOfPoint(value));
  }
  return std::bit_cast<MoaPoint>(value.payload);
}

std::string_view StringOf(const MoaMmValue& value) {
  assert(KindOf(value) == ValueKind::kString);
  return static_cast<StringValue*>(HeapOf(value))->text();
}

MoaRect RectOf(const MoaMmValue& value) {
  const RectCoordinates rect = CoordinatesOfRect(value);
  return MoaRect{RoundedCoordinate(rect[1]), RoundedCoordinate(rect[0]), RoundedCoordinate(rect[3]),
                 RoundedCoordinate(rect[2])};
}

std::vector<MoaMmValue>& ListOf(const MoaMmValue& value) {
  assert(KindOf(value) == ValueKind::kList);
  return static_cast<ListValue*>(HeapOf(value))->records();
}

PropList& PropListOf(const MoaMmValue& value) {
  assert(KindOf(value) == ValueKind::kPropList);
  return static_cast<PropListValue*>(HeapOf(value))->entries();
}

HostObject* ObjectOf(const MoaMmValue& value) {
  assert(KindOf(value) == ValueKind::kObject);
  return static_cast<HostObject*>(HeapOf(value));
}

bool IsSortedList(const MoaMmValue& list) {
  if (KindOf(list) == ValueKind::kList) return static_cast<ListValue*>(HeapOf(list))->sorted;
  assert(KindOf(list) == ValueKind::kPropList);
  return static_cast<PropListValue*>(HeapOf(list))->sorted;
}

void SetSortedList(const MoaMmValue& list, bool sorted) {
  if (KindOf(list) == ValueKind::kList) {
    static_cast<ListValue*>(HeapOf(list))->sorted = sorted;
    return;
  }
  assert(KindOf(list) == ValueKind::kPropList);
  static_cast<PropListValue*>(HeapOf(list))->sorted = sorted;
}

void ListAppend(const MoaMmValue& list, const MoaMmValue& element) {
  assert(KindOf(list) == ValueKind::kList);
  static_cast<ListValue*>(HeapOf(list))->Append(element);
}

}  // namespace host
