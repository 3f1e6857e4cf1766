// The pixels each cast member shows on the stage, drawn once and kept until the member
// changes: a bitmap member shows its picture, a shape member its rasterisation
// (cast/shape_raster.h), a text member its text drawn by text::TextRenderer. Each keeps its
// matte beside it, as Director keeps one per member, so matte sprites do not work it out
// every frame. Script and empty members, and members that cannot be drawn (a shape or text
// past the drawing limits), show nothing.
//
// A member counts as changed when its data differs from what was drawn: another kind, another
// picture (compared byte for byte), another shape, or another text or style. Drawing a text
// member writes the picture's height into its measured_height, which is then its height.
//
// One per cast library; host thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "host/cast/cast_member.h"
#include "host/stage/sprite_bitmap.h"

namespace text {
class TextRenderer;
}

namespace sprites {

// A view of a member's pixels, valid until the next PixelsOf call for that member or the
// cache goes.
struct MemberPixels {
  stage::SpriteBitmap bitmap;  // not usable when the member shows nothing
  std::span<const std::uint8_t> matte;
};

class MemberPixelCache {
 public:
  MemberPixelCache();
  ~MemberPixelCache();
  MemberPixelCache(const MemberPixelCache&) = delete;
  MemberPixelCache& operator=(const MemberPixelCache&) = delete;

  // The pixels of `member` (keyed by its number), drawn when the cache holds none for it or
  // the member changed since.
  MemberPixels PixelsOf(cast::CastMember& member);
  // How many drawings the cache has made: each member once, and once more per change.
  std::size_t drawings() const { return drawings_; }

 private:
  struct Entry {
    cast::MemberData drawn;          // the member's data as it was drawn; a bitmap shows this copy
    std::vector<std::uint8_t> bgra;  // a shape's or text's pixels
    stage::SpriteBitmap bitmap;
    std::vector<std::uint8_t> matte;
  };
  void Draw(Entry& entry, cast::CastMember& member);

  std::map<int, Entry> entries_;
  std::unique_ptr<text::TextRenderer> renderer_;  // made for the first text member
  std::size_t drawings_ = 0;
};

}  // namespace sprites
