// Points and rects measured against each other: inside(), union(), intersect(), offset() and
// inflate(). A rect's left and top are inside it, its right and bottom just outside, as the
// stage's pixels are; coordinates keep their own kind, integer or float.
#include <algorithm>
#include <string>

#include "host/lingo/builtins.h"
#include "host/lingo/script_error.h"
#include "host/lingo/value_ops.h"

namespace host::lingo {
namespace {

using Args = std::vector<Value>;

RectCoordinates RectArgument(const Value& value, const std::string& what) {
  if (value.kind() != ValueKind::kRect) {
    throw RuntimeFault(what + " must be a rect, got " + KindName(value.get()));
  }
  return CoordinatesOfRect(value.get());
}

const Coordinate& Lesser(const Coordinate& a, const Coordinate& b) {
  return b.number < a.number ? b : a;
}
const Coordinate& Greater(const Coordinate& a, const Coordinate& b) {
  return b.number > a.number ? b : a;
}

// inside(point, rect): whether the point lies in the rect.
Value Inside(BuiltinContext&, Args& args) {
  if (args[0].kind() != ValueKind::kPoint) {
    throw RuntimeFault("inside() needs a point first, got " + KindName(args[0].get()));
  }
  const PointCoordinates p = CoordinatesOfPoint(args[0].get());
  const RectCoordinates r = RectArgument(args[1], "inside()'s second argument");
  const bool in = r[0].number <= p[0].number && p[0].number < r[2].number &&
                  r[1].number <= p[1].number && p[1].number < r[3].number;
  return Boolean(in);
}

// union(a, b): the smallest rect around both.
Value Union(BuiltinContext&, Args& args) {
  const RectCoordinates a = RectArgument(args[0], "union()'s first argument");
  const RectCoordinates b = RectArgument(args[1], "union()'s second argument");
  return Value::Adopt(MakeRectOf(
      {Lesser(a[0], b[0]), Lesser(a[1], b[1]), Greater(a[2], b[2]), Greater(a[3], b[3])}));
}

// intersect(a, b): where both lie; rect(0, 0, 0, 0) when they do not meet.
Value Intersect(BuiltinContext&, Args& args) {
  const RectCoordinates a = RectArgument(args[0], "intersect()'s first argument");
  const RectCoordinates b = RectArgument(args[1], "intersect()'s second argument");
  const RectCoordinates both{Greater(a[0], b[0]), Greater(a[1], b[1]), Lesser(a[2], b[2]),
                             Lesser(a[3], b[3])};
  if (both[2].number <= both[0].number || both[3].number <= both[1].number) {
    const Coordinate zero = IntegerCoordinate(0);
    return Value::Adopt(MakeRectOf({zero, zero, zero, zero}));
  }
  return Value::Adopt(MakeRectOf(both));
}

// offset(rect, h, v) moves the rect; inflate(rect, w, h) widens each side by w and h (narrows
// for negative ones). Both add as rect arithmetic does, integers wrapping at 32 bits.
Value Moved(const Value& rect, const Coordinate& left, const Coordinate& top,
            const Coordinate& right, const Coordinate& bottom) {
  const Value change = Value::Adopt(MakeRectOf({left, top, right, bottom}));
  return Arithmetic(Operator::kAdd, rect.get(), change.get());
}

}  // namespace

Value OffsetRect(BuiltinContext&, std::vector<Value>& args) {
  if (args.size() != 3) {
    throw RuntimeFault("offset() moves a rect by a horizontal and a vertical distance, got " +
                       std::to_string(args.size() - 1));
  }
  const Coordinate h = CoordinateArgument(args[1].get(), "offset()'s horizontal");
  const Coordinate v = CoordinateArgument(args[2].get(), "offset()'s vertical");
  return Moved(args[0], h, v, h, v);
}

namespace {

Value Inflate(BuiltinContext&, Args& args) {
  RectArgument(args[0], "inflate()'s first argument");
  const Coordinate w = CoordinateArgument(args[1].get(), "inflate()'s width");
  const Coordinate h = CoordinateArgument(args[2].get(), "inflate()'s height");
  const Coordinate minus_w{-w.number, w.is_float};
  const Coordinate minus_h{-h.number, h.is_float};
  return Moved(args[0], minus_w, minus_h, w, h);
}

constexpr Builtin kGeometryBuiltins[] = {
    {"inside", 2, 2, Inside},
    {"union", 2, 2, Union},
    {"intersect", 2, 2, Intersect},
    {"inflate", 3, 3, Inflate},
};

}  // namespace

std::span<const Builtin> GeometryBuiltins() { return kGeometryBuiltins; }

}  // namespace host::lingo
