#include "host/text/text_layout.h"

namespace text {
namespace {

// Builds lines one glyph at a time, moving a line's tail to the next line when it crosses the
// box.
class LineBuilder {
 public:
  LineBuilder(std::span<const PlacedGlyph> glyphs, std::int64_t box, TextLayout* layout)
      : glyphs_(glyphs), box_(box), layout_(layout) {
    layout_->pen_x.assign(glyphs.size(), 0);
  }

  void Run() {
    std::size_t i = 0;
    while (i < glyphs_.size()) {
      const char32_t code = glyphs_[i].code;
      if (IsLineBreak(code)) {
        EndLine(i);
        // A return followed by a line feed is one break.
        const bool pair = code == U'\r' && i + 1 < glyphs_.size() && glyphs_[i + 1].code == U'\n';
        i += pair ? 2 : 1;
        StartLine(i);
        continue;
      }
      Place(i);
      ++i;
    }
    EndLine(glyphs_.size());
  }

 private:
  void StartLine(std::size_t begin) {
    begin_ = begin;
    pen_ = 0;
    word_start_ = begin;
  }

  void Place(std::size_t i) {
    const PlacedGlyph& g = glyphs_[i];
    if (i > begin_ && IsWordSpace(glyphs_[i - 1].code) && !IsWordSpace(g.code)) word_start_ = i;
    pen_ += i > begin_ ? g.kerning : 0;
    layout_->pen_x[i] = pen_;
    pen_ += g.advance;
    if (box_ <= 0 || IsWordSpace(g.code) || pen_ <= box_ || i == begin_) return;
    // Crossed the box: move the word to the next line, or, when the word began the line, the
    // glyph alone.
    const std::size_t moved = word_start_ > begin_ ? word_start_ : i;
    EndLine(moved);
    StartLine(moved);
    for (std::size_t k = moved; k <= i; ++k) Place(k);
  }

  void EndLine(std::size_t end) {
    LaidLine line{begin_, end, 0};
    for (std::size_t k = end; k > begin_; --k) {
      if (!IsWordSpace(glyphs_[k - 1].code)) {
        line.width = layout_->pen_x[k - 1] + glyphs_[k - 1].advance;
        break;
      }
    }
    layout_->lines.push_back(line);
  }

  std::span<const PlacedGlyph> glyphs_;
  std::int64_t box_;
  TextLayout* layout_;
  std::size_t begin_ = 0;
  std::size_t word_start_ = 0;
  std::int64_t pen_ = 0;
};

}  // namespace

TextLayout LayOutText(std::span<const PlacedGlyph> glyphs, std::int64_t box_width) {
  TextLayout layout;
  LineBuilder(glyphs, box_width, &layout).Run();
  return layout;
}

}  // namespace text
