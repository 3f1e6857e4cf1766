// The renderer with the shipped DejaVu faces: properties that hold whatever the glyphs look
// like, and one picture pinned byte for byte to the font file and FreeType release.
#include "host/text/text_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace text {
namespace {

struct InkBounds {
  int left = INT_MAX, right = -1, top = INT_MAX, bottom = -1;  // inclusive; right -1: no ink
  bool empty() const { return right < 0; }
};

InkBounds InkOf(const TextImage& image) {
  InkBounds ink;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (image.coverage[static_cast<std::size_t>(y) * image.width + x] == 0) continue;
      ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x);
      ink.top = std::min(ink.top, y), ink.bottom = std::max(ink.bottom, y);
    }
  }
  return ink;
}

std::uint64_t Fnv1a(const std::vector<std::uint8_t>& bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const std::uint8_t b : bytes) hash = (hash ^ b) * 1099511628211ull;
  return hash;
}

class TextRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(std::filesystem::is_regular_file(catalog_default_))
        << catalog_default_ << " is missing: scripts/install-deps.sh installs fonts-dejavu-core";
  }

  TextImage Render(std::string_view text, const TextStyle& style) {
    TextRendering r = renderer_.RenderText(text, style);
    EXPECT_EQ(r.status, TextStatus::kOk) << TextStatusName(r.status) << " for \"" << text << "\"";
    EXPECT_EQ(r.image.coverage.size(), static_cast<std::size_t>(r.image.width) * r.image.height);
    EXPECT_EQ(r.image.bgra.size(), r.image.coverage.size() * 4);
    return std::move(r.image);
  }

  TextStyle Style(int size = 16, int box = 0) {
    TextStyle style;
    style.size = size;
    style.box_width = box;
    return style;
  }

  std::vector<std::string> notices_;
  TextRenderer renderer_{
      FontCatalog(std::string(kDefaultFontFolder),
                  [this](const std::string& line) { notices_.push_back(line); })};
  std::string catalog_default_ = FontCatalog().DefaultFile();
};

TEST_F(TextRendererTest, WidthGrowsWithTheTextAndOneLineKeepsItsHeight) {
  const TextImage one_line = Render("x", Style());
  int previous = 0;
  for (const char* text : {"a", "ab", "abc", "abc def", "abc def ghijkl"}) {
    const TextImage image = Render(text, Style());
    EXPECT_GT(image.width, previous) << text;
    EXPECT_EQ(image.height, one_line.height) << text;
    EXPECT_EQ(image.line_count, 1);
    EXPECT_FALSE(InkOf(image).empty()) << text;
    previous = image.width;
  }
  // DejaVu kerns "To" closer than its two glyphs apart.
  EXPECT_LT(Render("To", Style()).width, Render("T", Style()).width + Render("o", Style()).width);
  // The font's own line height, near 1.2 ems for DejaVu.
  EXPECT_GE(one_line.height, 16);
  EXPECT_LE(one_line.height, 22);
}

TEST_F(TextRendererTest, WrapsWordsToTheBoxAndBreaksAtReturns) {
  const int two_words = Render("word word", Style()).width;
  const int one_line = Render("word", Style()).height;
  struct Case {
    std::string text;
    int box;
    int lines;
  };
  const std::vector<Case> cases = {
      {"word word word word word word word word word word", two_words, 5},
      {"word word word word word word word word word word", two_words - 1, 10},
      {"word word word word word word word word word word", kMaxTextSide, 1},
      {"word\nword\r\nword\rword", 0, 4},
      {"word word\n\nword", two_words, 3},
  };
  for (const Case& c : cases) {
    const TextImage image = Render(c.text, Style(16, c.box));
    EXPECT_EQ(image.line_count, c.lines) << c.text << " in " << c.box;
    EXPECT_EQ(image.height, c.lines * one_line) << c.text;
    if (c.box > 0) {
      EXPECT_EQ(image.width, c.box);
    }
  }
}

TEST_F(TextRendererTest, EmptyTextIsOneLineHighAndAsWideAsItsBox) {
  const int one_line = Render("x", Style()).height;
  const TextImage bare = Render("", Style());
  EXPECT_EQ(bare.width, 0);
  EXPECT_EQ(bare.height, one_line);
  EXPECT_EQ(bare.line_count, 1);
  EXPECT_TRUE(bare.bgra.empty());

  const TextImage boxed = Render("", Style(16, 40));
  EXPECT_EQ(boxed.width, 40);
  EXPECT_EQ(boxed.height, one_line);
  EXPECT_TRUE(InkOf(boxed).empty());
  for (std::size_t i = 0; i < boxed.bgra.size(); i += 4) {
    ASSERT_EQ(boxed.bgra[i + 3], 0);
    ASSERT_EQ(boxed.bgra[i], 255);  // the white back colour
  }
}

TEST_F(TextRendererTest, AlignmentMovesTheSameInkAcrossTheBox) {
  constexpr int kBox = 200;
  TextStyle style = Style(20, kBox);
  style.alignment = TextAlignment::kLeft;
  const TextImage left = Render("Hi there", style);
  style.alignment = TextAlignment::kCenter;
  const TextImage center = Render("Hi there", style);
  style.alignment = TextAlignment::kRight;
  const TextImage right = Render("Hi there", style);

  const InkBounds l = InkOf(left), c = InkOf(center), r = InkOf(right);
  ASSERT_FALSE(l.empty());
  EXPECT_LE(l.left, 3);  // only the first glyph's side bearing
  EXPECT_GE(r.right, kBox - 4);
  EXPECT_LT(r.right, kBox);
  EXPECT_NEAR((c.left + c.right) / 2.0, kBox / 2.0, 3.0);
  // Pens sit on whole pixels, so each alignment is the left one moved by whole columns.
  for (const auto* moved : {&center, &right}) {
    const int shift = InkOf(*moved).left - l.left;
    for (int y = 0; y < left.height; ++y) {
      for (int x = 0; x + shift < kBox; ++x) {
        ASSERT_EQ(moved->coverage[y * kBox + x + shift], left.coverage[y * kBox + x])
            << "shift " << shift << " at " << x << "," << y;
      }
    }
  }
}

TEST_F(TextRendererTest, ColourBlendsIntoTheBackColourByCoverage) {
  TextStyle style = Style(40);
  style.color = {200, 10, 30};
  style.back_color = {0, 0, 255};
  const TextImage image = Render("H.o", style);
  int full = 0, partial = 0;
  for (std::size_t i = 0; i < image.coverage.size(); ++i) {
    const int c = image.coverage[i];
    const auto mix = [c](int fore, int back) { return (fore * c + back * (255 - c) + 127) / 255; };
    const std::uint8_t* p = &image.bgra[i * 4];
    ASSERT_EQ(p[0], mix(30, 255)) << i;
    ASSERT_EQ(p[1], mix(10, 0)) << i;
    ASSERT_EQ(p[2], mix(200, 0)) << i;
    ASSERT_EQ(p[3], c) << i;
    full += c == 255;
    partial += c > 0 && c < 255;
  }
  EXPECT_GT(full, 100);    // the H's stems are solid
  EXPECT_GT(partial, 10);  // the o's edges are anti-aliased
}

TEST_F(TextRendererTest, FixedLineHeightSpacesTheBaselines) {
  TextStyle style = Style(16);
  style.line_height = 30;
  const TextImage image = Render("H\nH\nH", style);
  EXPECT_EQ(image.height, 90);
  // The second H's ink is the first's, 30 rows down.
  const InkBounds first = InkOf(image);
  for (int y = first.top; y < first.top + 12; ++y) {
    for (int x = 0; x < image.width; ++x) {
      ASSERT_EQ(image.coverage[(y + 30) * image.width + x], image.coverage[y * image.width + x]);
    }
  }
}

TEST_F(TextRendererTest, BadBytesAndMissingGlyphsStillDraw) {
  const TextImage replaced = Render("a\xFF\xC0z", Style());
  const TextImage expected = Render("a\uFFFD\uFFFDz", Style());
  EXPECT_EQ(replaced.bgra, expected.bgra);
  EXPECT_GT(replaced.width, Render("az", Style()).width);
  // Control characters draw nothing and keep kerning pairs together.
  EXPECT_EQ(Render("A\x01V\x7F", Style()).bgra, Render("AV", Style()).bgra);
  // A character DejaVu lacks draws the missing-glyph box.
  EXPECT_FALSE(InkOf(Render("\xE4\xB8\x80", Style())).empty());
}

TEST_F(TextRendererTest, StylesAndPicturesPastTheLimitsAreRefused) {
  struct Case {
    const char* name;
    int size, box, line_height;
    std::string text;
    TextStatus status;
  };
  const std::string many_lines(2000, '\n');
  const std::vector<Case> cases = {
      {"size 0", 0, 0, 0, "a", TextStatus::kSizeOutOfRange},
      {"negative size", -5, 0, 0, "a", TextStatus::kSizeOutOfRange},
      {"size 10000", 10000, 0, 0, "a", TextStatus::kSizeOutOfRange},
      {"smallest size", kMinFontSize, 0, 0, "a", TextStatus::kOk},
      {"largest size", kMaxFontSize, 0, 0, "a", TextStatus::kOk},
      {"negative box", 12, -1, 0, "a", TextStatus::kBoxWidthOutOfRange},
      {"box past the side", 12, kMaxTextSide + 1, 0, "a", TextStatus::kBoxWidthOutOfRange},
      {"box INT_MAX", 12, INT_MAX, 0, "a", TextStatus::kBoxWidthOutOfRange},
      {"widest box", 12, kMaxTextSide, 0, "a", TextStatus::kOk},
      {"negative line height", 12, 0, -1, "a", TextStatus::kLineHeightOutOfRange},
      {"line height past the side", 12, 0, kMaxTextSide + 1, "a",
       TextStatus::kLineHeightOutOfRange},
      {"line too wide", kMaxFontSize, 0, 0, std::string(40, 'W'), TextStatus::kTooLarge},
      {"too many lines", 12, 0, 0, many_lines, TextStatus::kTooLarge},
      {"too many pixels", kMaxFontSize, kMaxTextSide, 0, "a\nb", TextStatus::kTooLarge},
  };
  for (const Case& c : cases) {
    TextStyle style = Style(c.size, c.box);
    style.line_height = c.line_height;
    const TextRendering r = renderer_.RenderText(c.text, style);
    EXPECT_EQ(r.status, c.status) << c.name << ": " << TextStatusName(r.status);
    if (c.status != TextStatus::kOk) {
      EXPECT_EQ(r.image.width, 0) << c.name;
      EXPECT_TRUE(r.image.bgra.empty()) << c.name;
    }
  }
}

TEST_F(TextRendererTest, UnknownFontsDrawWithTheDefaultFaceAndAreReportedOnce) {
  TextStyle unknown = Style();
  unknown.font = "No Such Font";
  const TextImage fallback = Render("Fallback", unknown);
  Render("Fallback", unknown);
  EXPECT_EQ(fallback.bgra, Render("Fallback", Style()).bgra);
  ASSERT_EQ(notices_.size(), 1u);
  EXPECT_NE(notices_[0].find("No Such Font"), std::string::npos);
  // A face the table names draws differently from the default.
  TextStyle serif = Style();
  serif.font = "Times";
  EXPECT_NE(Render("Fallback", serif).bgra, fallback.bgra);
  EXPECT_EQ(notices_.size(), 1u);
}

TEST_F(TextRendererTest, SameTextGivesTheSameBytesInAnotherRenderer) {
  TextStyle style = Style(13, 120);
  style.alignment = TextAlignment::kCenter;
  const std::string text = "Kerning: AVATAR, Wave. Déjà vu — 12345";
  TextRenderer other;
  const TextRendering again = other.RenderText(text, style);
  EXPECT_EQ(Render(text, style).bgra, again.image.bgra);
}

// Pinned to the DejaVu Sans of Debian 12's fonts-dejavu-core and FreeType 2.12.1: another file
// or rasteriser may draw other bytes, and the test says so rather than fail.
TEST_F(TextRendererTest, PinnedPictureOfTheShippedFont) {
  constexpr std::uint64_t kFontHash = 0xadadfef763426946;
  constexpr std::uint64_t kPictureHash = 0xda7562d84a6ed8be;
  std::ifstream file(catalog_default_, std::ios::binary);
  const std::vector<std::uint8_t> font((std::istreambuf_iterator<char>(file)),
                                       std::istreambuf_iterator<char>());
  TextStyle style = Style(15, 180);
  style.alignment = TextAlignment::kCenter;
  style.color = {20, 40, 160};
  const TextImage image = Render("Velantor draws text: AVATAR, Wave, déjà vu.\nSecond line", style);
  const std::uint64_t font_hash = Fnv1a(font);
  if (font_hash != kFontHash || renderer_.FreeTypeVersion() != "2.12.1") {
    GTEST_SKIP() << catalog_default_ << " (hash " << std::hex << font_hash << ") with FreeType "
                 << renderer_.FreeTypeVersion() << " is not the pair this picture was pinned with";
  }
  EXPECT_EQ(image.width, 180);
  EXPECT_EQ(image.height, 51);
  EXPECT_EQ(Fnv1a(image.bgra), kPictureHash);
}

}  // namespace
}  // namespace text
