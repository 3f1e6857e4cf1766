#include "host/cast/cast_member.h"

#include <type_traits>

namespace cast {
namespace {

template <MemberType type, class Data>
constexpr bool HoldsAt() {
  return std::is_same_v<std::variant_alternative_t<static_cast<std::size_t>(type), MemberData>,
                        Data>;
}
// type() reads the kind from the variant's index, so its alternatives follow MemberType.
static_assert(HoldsAt<MemberType::kEmpty, std::monostate>());
static_assert(HoldsAt<MemberType::kBitmap, BitmapMember>());
static_assert(HoldsAt<MemberType::kShape, ShapeMember>());
static_assert(HoldsAt<MemberType::kText, TextMember>());
static_assert(HoldsAt<MemberType::kScript, ScriptMember>());

}  // namespace

const char* MemberTypeName(MemberType type) {
  switch (type) {
    case MemberType::kEmpty:
      return "empty";
    case MemberType::kBitmap:
      return "bitmap";
    case MemberType::kShape:
      return "shape";
    case MemberType::kText:
      return "text";
    case MemberType::kScript:
      return "script";
    case MemberType::kField:
      return "field";
  }
  return "empty";
}

MemberType CastMember::type() const {
  if (const auto* text = std::get_if<TextMember>(&data); text != nullptr && text->field) {
    return MemberType::kField;
  }
  return static_cast<MemberType>(data.index());
}

std::int32_t CastMember::width() const {
  if (const auto* bitmap = std::get_if<BitmapMember>(&data)) return bitmap->picture.width;
  if (const auto* shape = std::get_if<ShapeMember>(&data)) return shape->width;
  if (const auto* text = std::get_if<TextMember>(&data)) {
    // Text that no box wraps is as wide as its longest line.
    return text->style.box_width > 0 ? text->style.box_width : text->measured_width;
  }
  return 0;
}

std::int32_t CastMember::height() const {
  if (const auto* bitmap = std::get_if<BitmapMember>(&data)) return bitmap->picture.height;
  if (const auto* shape = std::get_if<ShapeMember>(&data)) return shape->height;
  if (const auto* text = std::get_if<TextMember>(&data)) return text->measured_height;
  return 0;
}

MemberRect CastMember::rect() const { return {0, 0, width(), height()}; }

CastMember BitmapCastMember(std::string name, BitmapMember bitmap) {
  CastMember member;
  member.name = std::move(name);
  member.regPoint = {bitmap.picture.width / 2, bitmap.picture.height / 2};
  member.data = std::move(bitmap);
  return member;
}

const host::Image* WholePictureOf(const CastMember& member) {
  const auto* bitmap = std::get_if<BitmapMember>(&member.data);
  return bitmap != nullptr && host::IsWholeImage(bitmap->picture) ? &bitmap->picture : nullptr;
}

}  // namespace cast
