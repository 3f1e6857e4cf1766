#include "host/values/coordinates.h"

#include <cassert>
#include <cmath>
#include <limits>

#include "host/values/heap_values.h"
#include "host/values/value_records.h"

namespace host {

using values_detail::FloatPointValue;
using values_detail::HeapOf;
using values_detail::RectValue;

std::int32_t RoundedCoordinate(const Coordinate& coordinate) {
  if (!coordinate.is_float) return static_cast<std::int32_t>(coordinate.number);
  if (std::isnan(coordinate.number)) return 0;
  const double r = std::round(coordinate.number);
  if (r <= std::numeric_limits<std::int32_t>::min())
    return std::numeric_limits<std::int32_t>::min();
  if (r >= std::numeric_limits<std::int32_t>::max())
    return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(r);
}

MoaPoint RoundedPoint(const PointCoordinates& point) {
  return MoaPoint{RoundedCoordinate(point[1]), RoundedCoordinate(point[0])};
}

MoaMmValue MakePointOf(const PointCoordinates& point) {
  if (!point[0].is_float && !point[1].is_float) return MakePoint(RoundedPoint(point));
  return values_detail::FloatPointRecord(new FloatPointValue(point));
}

MoaMmValue MakeRectOf(const RectCoordinates& rect) {
  return values_detail::HeapRecord(ValueKind::kRect, new RectValue(rect));
}

PointCoordinates CoordinatesOfPoint(const MoaMmValue& point) {
  assert(KindOf(point) == ValueKind::kPoint);
  if (point.tag == values_detail::kFloatPointTag) {
    return static_cast<const FloatPointValue*>(HeapOf(point))->coordinates();
  }
  const MoaPoint p = PointOf(point);
  return {IntegerCoordinate(p.h), IntegerCoordinate(p.v)};
}

RectCoordinates CoordinatesOfRect(const MoaMmValue& rect) {
  assert(KindOf(rect) == ValueKind::kRect);
  return static_cast<const RectValue*>(HeapOf(rect))->coordinates();
}

MoaMmValue NumberOfCoordinate(const Coordinate& coordinate) {
  if (coordinate.is_float) return MakeFloat(coordinate.number);
  return MakeInteger(static_cast<std::int32_t>(coordinate.number));
}

Coordinate CoordinateOfNumber(const MoaMmValue& number) {
  if (KindOf(number) == ValueKind::kInteger) return IntegerCoordinate(IntegerOf(number));
  assert(KindOf(number) == ValueKind::kFloat);
  return Coordinate{FloatOf(number), true};
}

}  // namespace host
