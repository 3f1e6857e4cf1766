// The data of a shape member: a rectangle, oval, rounded rectangle or line of one colour, at
// the member's size. shape_raster.h draws it.
#pragma once

#include <cstdint>

#include "host/stage/stage_color.h"

namespace cast {

enum class ShapeKind { kRect, kOval, kRoundRect, kLine };

// Which corners a line joins.
enum class LineDirection { kTopLeftToBottomRight, kBottomLeftToTopRight };

struct ShapeMember {
  ShapeKind kind = ShapeKind::kRect;
  std::int32_t width = 0;
  std::int32_t height = 0;
  // A filled shape covers its inside; an unfilled one only a border line_size pixels wide.
  // Lines ignore it.
  bool filled = true;
  stage::StageColor color;  // black
  int line_size = 1;        // 0 draws nothing of an unfilled shape or a line
  LineDirection direction = LineDirection::kTopLeftToBottomRight;
};

}  // namespace cast
