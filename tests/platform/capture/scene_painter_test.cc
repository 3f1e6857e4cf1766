#include "drivers/synthetic/scene_painter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <tuple>
#include <vector>

#include "drivers/synthetic/scene_frame_painter.h"

namespace vfwsys::synthetic {
namespace {

constexpr vfw::FrameFormat kFormat{64, 48, 24, 0};
constexpr std::uint32_t kSeed = 7;

// A frame as the camera paints it, in a buffer of exactly its size whose every byte the
// painter must write.
std::vector<std::uint8_t> Paint(SceneFramePainter& painter, std::uint32_t seed, Scene scene,
                                std::uint64_t frame, const vfw::FrameFormat& format) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(format.ImageBytes()), 0xcd);
  painter.Paint(seed, scene, frame, format, pixels.data());
  return pixels;
}

std::vector<std::uint8_t> Paint(std::uint32_t seed, Scene scene, std::uint64_t frame,
                                const vfw::FrameFormat& format = kFormat) {
  SceneFramePainter painter;
  return Paint(painter, seed, scene, frame, format);
}

std::vector<std::uint8_t> PaintByTheRule(std::uint32_t seed, Scene scene, std::uint64_t frame,
                                         const vfw::FrameFormat& format) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(format.ImageBytes()), 0xcd);
  PaintSceneReference(seed, scene, frame, format, pixels.data());
  return pixels;
}

// Reads back a 24- or 32-bit pixel at top-down (x, y) of bottom-up rows.
Rgb PixelAt(const std::vector<std::uint8_t>& pixels, const vfw::FrameFormat& format, int x, int y) {
  const std::uint8_t* pixel = pixels.data() +
                              static_cast<std::size_t>(format.height - 1 - y) * format.RowBytes() +
                              static_cast<std::size_t>(x) * (format.bitCount / 8);
  return {pixel[2], pixel[1], pixel[0]};
}

bool InPicture(int x, int y, const vfw::FrameFormat& format) {
  return x >= 0 && y >= 0 && x < format.width && y < format.height;
}

TEST(ScenePainterTest, FrameIsAPureFunctionOfSeedFrameAndFormat) {
  const auto frame = Paint(kSeed, Scene::kBallAndFigure, 12);
  EXPECT_EQ(Paint(kSeed, Scene::kBallAndFigure, 12), frame);
  EXPECT_NE(Paint(kSeed + 1, Scene::kBallAndFigure, 12), frame) << "the seed must matter";
  EXPECT_NE(Paint(kSeed, Scene::kBallAndFigure, 13), frame) << "things must move";
}

TEST(ScenePainterTest, BallIsRedWhereTheLayoutPutsItAndNowhereElse) {
  for (const std::uint64_t frame : {0, 1, 37, 500, 123456}) {
    SCOPED_TRACE(frame);
    const auto pixels = Paint(kSeed, Scene::kBallOnly, frame);
    const SceneLayout layout = LayoutScene(kSeed, frame, kFormat.width, kFormat.height);
    EXPECT_EQ(layout.ball_radius, kFormat.height / 10);
    ASSERT_TRUE(InPicture(layout.ball_x, layout.ball_y, kFormat));
    EXPECT_EQ(PixelAt(pixels, kFormat, layout.ball_x, layout.ball_y), kBallColor);
    int red_pixels = 0;
    int disc_pixels = 0;
    for (int y = 0; y < kFormat.height; ++y) {
      for (int x = 0; x < kFormat.width; ++x) {
        red_pixels += PixelAt(pixels, kFormat, x, y) == kBallColor ? 1 : 0;
        disc_pixels += layout.InBall(x, y) ? 1 : 0;
      }
    }
    EXPECT_EQ(red_pixels, disc_pixels) << "the whole ball inside the picture, and only the ball";
  }
}

TEST(ScenePainterTest, BallAndFigureMoveAFewPixelsPerFrame) {
  bool figure_seen = false;
  bool figure_gone = false;
  for (std::uint64_t frame = 0; frame < 200; ++frame) {
    const SceneLayout now = LayoutScene(kSeed, frame, kFormat.width, kFormat.height);
    const SceneLayout next = LayoutScene(kSeed, frame + 1, kFormat.width, kFormat.height);
    const int ball_dx = std::abs(next.ball_x - now.ball_x);
    const int ball_dy = std::abs(next.ball_y - now.ball_y);
    EXPECT_TRUE(ball_dx + ball_dy > 0 && ball_dx <= 4 && ball_dy <= 3) << "frame " << frame;
    // The figure walks right, and comes back from the left once it has left the picture.
    const bool walked = next.body_left == now.body_left + 2;
    const bool came_back = now.body_left >= kFormat.width && next.body_right <= 1;
    EXPECT_TRUE(walked || came_back) << "frame " << frame << " at " << now.body_left;
    const bool on_screen = now.body_right > 0 && now.body_left < kFormat.width;
    (on_screen ? figure_seen : figure_gone) = true;
  }
  EXPECT_TRUE(figure_seen && figure_gone) << "the figure must cross the scene";
}

TEST(ScenePainterTest, FigureIsDarkInFrontOfTheBackgroundAndBehindTheBall) {
  bool checked = false;
  for (std::uint64_t frame = 0; frame < 100 && !checked; ++frame) {
    const SceneLayout layout = LayoutScene(kSeed, frame, kFormat.width, kFormat.height);
    const int x = (layout.body_left + layout.body_right) / 2;
    const int y = (layout.body_top + layout.body_bottom) / 2;
    if (!InPicture(x, y, kFormat) || layout.InBall(x, y)) continue;
    const auto pixels = Paint(kSeed, Scene::kBallAndFigure, frame);
    EXPECT_EQ(PixelAt(pixels, kFormat, x, y), kFigureColor);
    EXPECT_EQ(PixelAt(pixels, kFormat, layout.ball_x, layout.ball_y), kBallColor);
    EXPECT_NE(PixelAt(Paint(kSeed, Scene::kBallOnly, frame), kFormat, x, y), kFigureColor);
    checked = true;
  }
  EXPECT_TRUE(checked) << "no frame showed the middle of the figure";
}

TEST(ScenePainterTest, BackgroundIsTexturedAndTheSameWhereverTheBallIs) {
  const auto early = Paint(kSeed, Scene::kBallOnly, 3);
  const auto late = Paint(kSeed, Scene::kBallOnly, 40);
  const SceneLayout early_layout = LayoutScene(kSeed, 3, kFormat.width, kFormat.height);
  const SceneLayout late_layout = LayoutScene(kSeed, 40, kFormat.width, kFormat.height);
  ASSERT_FALSE(early_layout.InBall(late_layout.ball_x, late_layout.ball_y));
  std::set<std::tuple<int, int, int>> colors;
  for (int y = 0; y < kFormat.height; ++y) {
    for (int x = 0; x < kFormat.width; ++x) {
      if (early_layout.InBall(x, y) || late_layout.InBall(x, y)) continue;
      const Rgb color = PixelAt(early, kFormat, x, y);
      ASSERT_EQ(PixelAt(late, kFormat, x, y), color) << x << "," << y;
      // Nothing in the background may pass for the ball or the figure.
      EXPECT_LT(color.red, color.green);
      EXPECT_GT(color.red + color.green + color.blue, 3 * 70);
      colors.emplace(color.red, color.green, color.blue);
    }
  }
  EXPECT_GT(colors.size(), 200u) << "a flat background gives tracking nothing to work against";
  EXPECT_EQ(Paint(kSeed, Scene::kEmptyBackground, 3), Paint(kSeed, Scene::kEmptyBackground, 40));
}

struct PackingCase {
  int bit_count;
  std::vector<std::uint8_t> ball_bytes;
};

class ScenePainterPackingTest : public ::testing::TestWithParam<PackingCase> {};

TEST_P(ScenePainterPackingTest, StoresBallColorAndZeroesRowPadding) {
  // 15 pixels make rows that need padding at 16 and 24 bits.
  const vfw::FrameFormat format{15, 20, GetParam().bit_count, 0};
  const auto pixels = Paint(kSeed, Scene::kBallOnly, 9, format);
  const SceneLayout layout = LayoutScene(kSeed, 9, format.width, format.height);
  const std::size_t pixel_bytes = GetParam().ball_bytes.size();
  const std::size_t row_start =
      static_cast<std::size_t>(format.height - 1 - layout.ball_y) * format.RowBytes();
  const auto* ball = pixels.data() + row_start + layout.ball_x * pixel_bytes;
  EXPECT_EQ(std::vector<std::uint8_t>(ball, ball + pixel_bytes), GetParam().ball_bytes);
  for (int row = 0; row < format.height; ++row) {
    for (std::size_t i = format.width * pixel_bytes;
         i < static_cast<std::size_t>(format.RowBytes()); ++i) {
      ASSERT_EQ(pixels[row * format.RowBytes() + i], 0) << "row " << row;
    }
  }
  if (format.bitCount == 32) {
    for (std::size_t i = 3; i < pixels.size(); i += 4) ASSERT_EQ(pixels[i], 255) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    BitCounts, ScenePainterPackingTest,
    ::testing::Values(
        // 5-5-5 of (230, 20, 20): 28 << 10 | 2 << 5 | 2 = 0x7042, little-endian.
        PackingCase{16, {0x42, 0x70}}, PackingCase{24, {20, 20, 230}},
        PackingCase{32, {20, 20, 230, 255}}));

TEST(ScenePainterTest, PaintsTheSmallestAndLargestFramesWithinTheirBytes) {
  // The vectors are exactly ImageBytes() long, so AddressSanitizer catches any stray write.
  for (const vfw::FrameFormat format :
       {vfw::FrameFormat{1, 1, 24, 0}, vfw::FrameFormat{2, 1, 32, 0},
        vfw::FrameFormat{640, 480, 32, 0}, vfw::FrameFormat{639, 479, 24, 0}}) {
    SCOPED_TRACE(format.width);
    const auto pixels = Paint(kSeed, Scene::kBallAndFigure, 77, format);
    const SceneLayout layout = LayoutScene(kSeed, 77, format.width, format.height);
    ASSERT_TRUE(InPicture(layout.ball_x, layout.ball_y, format));
    EXPECT_EQ(PixelAt(pixels, format, layout.ball_x, layout.ball_y), kBallColor);
  }
}

// The camera's painter keeps the background and paints only what moves; its frames must be the
// rule's, byte for byte. One painter goes through every case in turn, so each change of seed,
// size or bit count must replace the background it keeps, and within a case it reuses it.
TEST(SceneFramePainterTest, PaintsExactlyWhatThePixelByPixelRuleDoes) {
  struct Case {
    vfw::FrameFormat format;
    std::uint32_t seed;
    std::uint64_t frames;  // 0 to frames - 1, then a few far ones
  };
  const Case cases[] = {
      // Small frames: every frame while the figure walks on, across and off, and the ball
      // touches every edge.
      {{64, 48, 24, 0}, kSeed, 150},
      {{64, 48, 24, 0}, kSeed + 1, 150},
      {{64, 48, 32, 0}, kSeed + 1, 150},
      {{63, 47, 24, 0}, kSeed, 150},
      {{15, 20, 16, 0}, kSeed, 120},
      {{15, 20, 32, 0}, kSeed, 120},
      {{1, 1, 24, 0}, kSeed, 8},
      {{2, 3, 16, 0}, kSeed, 8},
      {{7, 1, 32, 0}, kSeed, 8},
      // Bit counts the scene does not paint: all zeros from both.
      {{15, 20, 8, 0}, kSeed, 3},
      // The camera's largest sizes, odd and even, at each bit count.
      {{639, 479, 24, 0}, kSeed, 3},
      {{640, 480, 32, 0}, kSeed, 3},
      {{321, 241, 16, 0}, kSeed, 3},
  };
  SceneFramePainter painter;
  for (const Case& c : cases) {
    std::vector<std::uint64_t> frames;
    for (std::uint64_t frame = 0; frame < c.frames; ++frame) frames.push_back(frame);
    frames.insert(frames.end(), {977, 123457, std::uint64_t{1} << 40});
    for (const Scene scene : {Scene::kBallAndFigure, Scene::kBallOnly, Scene::kEmptyBackground}) {
      for (const std::uint64_t frame : frames) {
        SCOPED_TRACE(testing::Message() << c.format.width << "x" << c.format.height << "x"
                                        << c.format.bitCount << " seed " << c.seed << " scene "
                                        << static_cast<int>(scene) << " frame " << frame);
        ASSERT_EQ(Paint(painter, c.seed, scene, frame, c.format),
                  PaintByTheRule(c.seed, scene, frame, c.format));
      }
    }
  }
}

}  // namespace
}  // namespace vfwsys::synthetic
