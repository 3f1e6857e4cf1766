// One member of a cast library: the properties every member has (number, name, type, size,
// registration point) and the data of its kind. A plain value; the library that holds it
// keeps its number in step with its slot.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "host/cast/bitmap_member.h"
#include "host/cast/shape_member.h"
#include "host/cast/text_member.h"

namespace cast {

// What `the type of member` answers, as the symbol's name: #bitmap, #shape, #text, #script,
// #empty, #field. The first five follow MemberData's alternatives; a field is a text member
// whose TextMember says so.
enum class MemberType { kEmpty, kBitmap, kShape, kText, kScript, kField };
const char* MemberTypeName(MemberType type);

// A script member is the movie's script of that name; the interpreter holds its text.
struct ScriptMember {};

// Director's point and rect, in the member's own pixels: left and top inside, right and
// bottom just outside.
struct MemberPoint {
  std::int32_t h = 0;
  std::int32_t v = 0;
  friend bool operator==(const MemberPoint&, const MemberPoint&) = default;
};
struct MemberRect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
  friend bool operator==(const MemberRect&, const MemberRect&) = default;
};

using MemberData =
    std::variant<std::monostate, BitmapMember, ShapeMember, TextMember, ScriptMember>;

struct CastMember {
  int number = 0;    // 1..32000 once in a library; set by the library
  std::string name;  // may be empty: the member then has no name and no name finds it
  MemberData data;
  // Where the member's origin lies inside it: what a sprite's loc points at. Bitmaps made by
  // this library start at their centre (width / 2, height / 2, rounded down); other kinds at
  // their top-left corner.
  MemberPoint regPoint;

  MemberType type() const;
  // Bitmap: its picture's size. Shape: its size. Text and field: its style's box width, and the
  // height of its last drawing (0 until it is drawn). Script and empty: 0.
  std::int32_t width() const;
  std::int32_t height() const;
  // rect(0, 0, width, height), as Director gives a member's rect.
  MemberRect rect() const;
};

// A bitmap member of that name, its regPoint at the picture's centre as Director sets it for
// an imported bitmap (neither PNG nor BMP files carry one).
CastMember BitmapCastMember(std::string name, BitmapMember bitmap);

// A bitmap member's picture when it has pixels to show; null for other members and for the
// empty picture of new(#bitmap).
const host::Image* WholePictureOf(const CastMember& member);

}  // namespace cast
