/*
 * Caches each member's drawn pixels by member number. PixelsOf compares the stored copy of the
 * member's data with its current data and redraws through Draw only when they differ, counting
 * each drawing. Shape and text pixels live in the entry's bgra vector, which its bitmap points
 * into, and every usable bitmap gets a matte beside it; views handed out stay valid only while the
 * entry is left alone.
 */
#include "host/sprites/member_pixels.h"

#include <utility>

#include "host/cast/shape_raster.h"
#include "host/stage/matte_mask.h"
#include "host/text/text_renderer.h"

namespace sprites {
namespace {

bool SameShape(const cast::ShapeMember& a, const cast::ShapeMember& b) {
  return a.kind == b.kind && a.width == b.width && a.height == b.height && a.filled == b.filled &&
         a.color == b.color && a.line_size == b.line_size && a.direction == b.direction;
}

bool SameText(const cast::TextMember& a, const cast::TextMember& b) {
  const text::TextStyle& x = a.style;
  const text::TextStyle& y = b.style;
  return a.text == b.text && x.font == y.font && x.size == y.size && x.color == y.color &&
         x.back_color == y.back_color && x.alignment == y.alignment && x.box_width == y.box_width &&
         x.line_height == y.line_height;
}

// Whether the member's data is what was drawn; a text's measured height is not part of it,
// since drawing writes it.
bool SameData(const cast::MemberData& drawn, const cast::MemberData& now) {
  // Different variant kinds never match; past this check, each get on drawn holds the same kind as
  // now.
  if (drawn.index() != now.index()) return false;
  if (const auto* bitmap = std::get_if<cast::BitmapMember>(&now)) {
    const host::Image& a = std::get<cast::BitmapMember>(drawn).picture;
    const host::Image& b = bitmap->picture;
    // A picture counts as changed unless its size and every RGB byte are equal.
    return a.width == b.width && a.height == b.height && a.rgb == b.rgb;
  }
  if (const auto* shape = std::get_if<cast::ShapeMember>(&now)) {
    return SameShape(std::get<cast::ShapeMember>(drawn), *shape);
  }
  if (const auto* text = std::get_if<cast::TextMember>(&now)) {
    return SameText(std::get<cast::TextMember>(drawn), *text);
  }
  // Members of any other kind show nothing, so they always match.
  return true;
}

stage::SpriteBitmap BgraBitmap(const std::vector<std::uint8_t>& bgra, int width, int height) {
  stage::SpriteBitmap bitmap;
  if (bgra.empty()) return bitmap;
  bitmap.pixels = bgra.data();
  bitmap.width = width;
  bitmap.height = height;
  // Four bytes per pixel with no row padding: a picture 10 pixels wide has a stride of 40.
  bitmap.stride = static_cast<std::ptrdiff_t>(width) * 4;
  bitmap.layout = stage::PixelLayout::kBgra32;
  return bitmap;
}

}  // namespace

MemberPixelCache::MemberPixelCache() = default;
MemberPixelCache::~MemberPixelCache() = default;

MemberPixels MemberPixelCache::PixelsOf(cast::CastMember& member) {
  auto found = entries_.find(member.number);
  if (found == entries_.end() || !SameData(found->second.drawn, member.data)) {
    Entry& entry = entries_[member.number];
    // Resetting the entry drops the old pixels and matte before redrawing.
    entry = Entry{};
    Draw(entry, member);
    // Looked up again because found was end() when the member had no entry.
    found = entries_.find(member.number);
  } else if (auto* text = std::get_if<cast::TextMember>(&member.data)) {
    // A member set anew with the same text starts unmeasured again.
    text->measured_width = found->second.bitmap.width;
    text->measured_height = found->second.bitmap.height;
  }
  const Entry& entry = found->second;
  return {entry.bitmap, entry.matte};
}

void MemberPixelCache::Draw(Entry& entry, cast::CastMember& member) {
  ++drawings_;
  entry.drawn = member.data;
  if (auto* bitmap = std::get_if<cast::BitmapMember>(&entry.drawn)) {
    // Made from the entry's own copy of the data, which the bitmap then shows.
    entry.bitmap = stage::BitmapOfImage(bitmap->picture);
  } else if (const auto* shape = std::get_if<cast::ShapeMember>(&member.data)) {
    host::Result<cast::ShapeImage> drawn = cast::RasteriseShape(*shape);
    if (drawn.ok()) {
      entry.bgra = std::move(drawn.value().bgra);
      entry.bitmap = BgraBitmap(entry.bgra, drawn.value().width, drawn.value().height);
      // The shape's own matte: what it covers, whatever colour it has.
      entry.matte = std::move(drawn.value().matte);
      // Returning here keeps the shape's own matte from being replaced by one worked out from the
      // bitmap below.
      return;
    }
  } else if (auto* text = std::get_if<cast::TextMember>(&member.data)) {
    if (!renderer_) renderer_ = std::make_unique<text::TextRenderer>();
    text::TextRendering drawn = renderer_->RenderText(text->text, text->style);
    // The measured size is written even when rendering fails.
    text->measured_width = drawn.image.width;
    text->measured_height = drawn.image.height;
    if (drawn.status == text::TextStatus::kOk) {
      entry.bgra = std::move(drawn.image.bgra);
      entry.bitmap = BgraBitmap(entry.bgra, drawn.image.width, drawn.image.height);
    }
  }
  // Reached for bitmaps, texts and failed shapes; an unusable bitmap leaves the matte empty from
  // the reset.
  if (stage::BitmapIsUsable(entry.bitmap)) entry.matte = stage::MatteMask(entry.bitmap);
}

}  // namespace sprites
