// The coordinates of points and rects. Since Director 8 each coordinate is an integer or a
// float of its own: point(1.5, 2) keeps 1.5 and shows as point(1.5000, 2). Points whose
// coordinates are all integers stay inside their record, as MakePoint makes them; a point with
// a float goes to the heap. Rects are on the heap either way.
//
// The Xtra never sees a float coordinate: PointOf and RectOf, through which the value service
// answers ValueToPoint and ValueToRect, round each float half away from zero (and clamp it to
// the 32-bit range), so what the Xtra receives stays a MoaPoint or MoaRect of integers.
//
// Host thread only, as value.h.
#pragma once

#include <array>
#include <cstdint>

#include "host/values/value.h"

namespace host {

struct Coordinate {
  // An integer coordinate holds its 32-bit value exactly.
  double number = 0;
  bool is_float = false;
};

// h, v.
using PointCoordinates = std::array<Coordinate, 2>;
// left, top, right, bottom: Lingo's order.
using RectCoordinates = std::array<Coordinate, 4>;

MoaMmValue MakePointOf(const PointCoordinates& point);
MoaMmValue MakeRectOf(const RectCoordinates& rect);
// Each requires the record to be of its kind.
PointCoordinates CoordinatesOfPoint(const MoaMmValue& point);
RectCoordinates CoordinatesOfRect(const MoaMmValue& rect);

// A coordinate as an integer or float record, and back; the second requires a number.
MoaMmValue NumberOfCoordinate(const Coordinate& coordinate);
Coordinate CoordinateOfNumber(const MoaMmValue& number);

// What the Xtra receives for a coordinate: a float rounded half away from zero and clamped to
// the 32-bit range (NaN as 0).
std::int32_t RoundedCoordinate(const Coordinate& coordinate);
// What the Xtra receives for a point: each coordinate rounded so.
MoaPoint RoundedPoint(const PointCoordinates& point);
// The coordinate an integer gives.
inline Coordinate IntegerCoordinate(std::int32_t n) {
  return Coordinate{static_cast<double>(n), false};
}

}  // namespace host
