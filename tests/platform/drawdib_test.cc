// DrawDibDraw into window surfaces: where each source pixel lands, what clipping to the window
// and to the picture keeps, what it refuses, and that nothing outside the frame is read (the
// frames are sized exactly, so the address sanitizer catches a stray read).
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "vfw/vfw_drawdib.h"
#include "win/win_surface.h"
#include "win/win_window.h"

namespace {

// Window class shared by every window these tests create, parent and child alike.
constexpr const char* kClassName = "VelantorDrawDibTestWindow";

// A function-local static initialised by a lambda makes the registration run once per process.
// Later calls only re-assert the first result, so a failed registration fails every test's SetUp
// instead of retrying. ASSERT_TRUE in this void helper returns from the helper, not from the test.
void RegisterTestClassOnce() {
  static const bool registered = [] {
    const WNDCLASSA windowClass{0, &DefWindowProcA, kClassName};
    return RegisterClassA(&windowClass) != 0;
  }();
  ASSERT_TRUE(registered);
}

// Picture pixel (x, y), y counted from the top line, gets a colour that names it: red and
// green carry the low bits of x and y, blue the high bits and a set top bit, so no picture
// pixel is black like an untouched window pixel.
struct Rgb {
  std::uint8_t r, g, b;
};
// Example: (300, 5) gives r = 300 & 0xFF = 44, g = 5, b = 0x80 | 1 | 0 << 2 = 0x81. Shown keeps
// two bits each of x >> 8 and y >> 8, so coordinates up to 1023 decode back exactly.
Rgb ColourOf(int x, int y) {
  return {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
          static_cast<std::uint8_t>(0x80 | (x >> 8) | (y >> 8) << 2)};
}

// A frame in DIB layout with exactly its rows' bytes, padding bytes 0xEE.
struct Frame {
  // Filled by MakeFrame. A negative biHeight marks a top-down frame.
  BITMAPINFOHEADER header{};
  // Exactly rowBytes * height bytes with no slack, so a read past the last stored row leaves the
  // vector's allocation.
  std::vector<std::uint8_t> bits;
};

Frame MakeFrame(int width, int height, int bytesPerPixel, bool topDown = false) {
  Frame frame;
  // Rows are padded to a multiple of 4 bytes. Width 7 at 3 bytes gives (21 + 3) / 4 * 4 = 24,
  // leaving 3 padding bytes.
  const int rowBytes = (width * bytesPerPixel + 3) / 4 * 4;
  frame.header = BITMAPINFOHEADER{40,
                                  width,
                                  topDown ? -height : height,
                                  1,
                                  static_cast<WORD>(bytesPerPixel * 8),
                                  BI_RGB,
                                  0,
                                  0,
                                  0,
                                  0,
                                  0};
  // Filling with 0xEE first means padding bytes keep it, since the pixel loop never writes them.
  frame.bits.assign(static_cast<std::size_t>(rowBytes) * height, 0xEE);
  for (int y = 0; y < height; ++y) {
    const int stored = topDown ? y : height - 1 - y;
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p =
          &frame.bits[static_cast<std::size_t>(stored * rowBytes + x * bytesPerPixel)];
      const Rgb c = ColourOf(x, y);
      p[0] = c.b;
      p[1] = c.g;
      p[2] = c.r;
      // The fourth byte of a 32-bit pixel is set to 0x55, a value the window's RGB must never
      // show.
      if (bytesPerPixel == 4) p[3] = 0x55;
    }
  }
  return frame;
}

// Unlike RECT, holds a width and height rather than right and bottom edges.
struct Rect {
  int x, y, w, h;
};

// Owns one drawing handle, opened by the first OpenWindow, and every window opened through
// OpenWindow; TearDown closes and destroys them. Tests that destroy a window themselves clear
// windows_ so TearDown does not destroy it again.
class DrawDibTest : public testing::Test {
 protected:
  void SetUp() override { RegisterTestClassOnce(); }
  void TearDown() override {
    // Zero means no window was opened, so there is no handle to close.
    if (drawdib_ != 0) DrawDibClose(drawdib_);
    for (HWND w : windows_) DestroyWindow(w);
  }

  // A window of that client size with a device context and a drawing handle.
  HDC OpenWindow(int width, int height) {
    const HWND window =
        CreateWindowExA(0, kClassName, "", WS_VISIBLE, 0, 0, width, height, 0, nullptr);
    // EXPECT rather than ASSERT, so the window is still recorded and GetDC is still attempted.
    EXPECT_NE(window, 0u);
    windows_.push_back(window);
    // One handle serves every window of a test.
    if (drawdib_ == 0) drawdib_ = DrawDibOpen();
    // Tests recover the window from this context with WindowFromDC.
    return GetDC(window);
  }

  // Reorders the two Rects into DrawDibDraw's order of destination before source, with flags 0.
  BOOL Draw(HDC hdc, const Frame& frame, Rect source, Rect destination) {
    return DrawDibDraw(drawdib_, hdc, destination.x, destination.y, destination.w, destination.h,
                       &frame.header, frame.bits.data(), source.x, source.y, source.w, source.h, 0);
  }

  // Asks the surface for its size, then reads it as tightly packed RGB, three bytes per pixel,
  // indexed (y * width + x) * 3 by the callers.
  std::vector<std::uint8_t> Pixels(HWND window) {
    LONG width = 0, height = 0;
    EXPECT_TRUE(VelGetWindowSurfaceSize(window, &width, &height));
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
    EXPECT_TRUE(VelReadWindowSurface(window, rgb.data(), rgb.size()));
    return rgb;
  }

  // Each window pixel as the picture pixel it shows, "x,y", or "." when black (untouched);
  // rows separated by "|".
  std::string Shown(HWND window) {
    // Decodes ColourOf: x = r | (b & 3) << 8 and y = g | (b >> 2 & 3) << 8. A pixel r = 44, g = 5,
    // b = 0x81 prints "300,5".
    LONG width = 0, height = 0;
    VelGetWindowSurfaceSize(window, &width, &height);
    const std::vector<std::uint8_t> rgb = Pixels(window);
    std::string text;
    for (LONG y = 0; y < height; ++y) {
      if (y > 0) text += "|";
      for (LONG x = 0; x < width; ++x) {
        const std::uint8_t* p = &rgb[static_cast<std::size_t>((y * width + x) * 3)];
        if (x > 0) text += " ";
        // Only untouched pixels are all zero, because ColourOf always sets blue's top bit. Picture
        // pixel 0,0 is 0, 0, 0x80.
        if (p[0] == 0 && p[1] == 0 && p[2] == 0) {
          text += ".";
        } else {
          text += std::to_string(p[0] | (p[2] & 3) << 8) + "," +
                  std::to_string(p[1] | (p[2] >> 2 & 3) << 8);
        }
      }
    }
    return text;
  }

  // Zero until the first OpenWindow opens a handle.
  HDRAWDIB drawdib_ = 0;
  std::vector<HWND> windows_;
};

// Also checks that a buffer one byte short is refused without being written to, and that both
// queries fail once the window is destroyed.
TEST_F(DrawDibTest, AWindowsSurfaceHasItsClientSizeAndStartsBlack) {
  const HDC hdc = OpenWindow(7, 3);
  const HWND window = WindowFromDC(hdc);
  LONG width = 0, height = 0;
  ASSERT_TRUE(VelGetWindowSurfaceSize(window, &width, &height));
  EXPECT_EQ(width, 7);
  EXPECT_EQ(height, 3);
  EXPECT_EQ(Pixels(window), std::vector<std::uint8_t>(7 * 3 * 3, 0));

  std::vector<std::uint8_t> tooSmall(7 * 3 * 3 - 1, 0x42);
  EXPECT_FALSE(VelReadWindowSurface(window, tooSmall.data(), tooSmall.size()));
  EXPECT_EQ(tooSmall, std::vector<std::uint8_t>(7 * 3 * 3 - 1, 0x42)) << "nothing written";

  ASSERT_TRUE(DestroyWindow(window));
  // The window is already destroyed, so TearDown must not destroy it again.
  windows_.clear();
  EXPECT_FALSE(VelGetWindowSurfaceSize(window, &width, &height));
  EXPECT_FALSE(VelReadWindowSurface(window, tooSmall.data(), tooSmall.size()));
}

// The area drawn into grows by each drawing's destination as far as it lies in the window, so
// that a host can tell the drawn part of its stage from the part nothing drew.
TEST_F(DrawDibTest, TheDrawnRectHoldsEveryDrawingClippedToTheWindow) {
  struct Step {
    const char* what;
    Rect destination;
    // Left, top, right and bottom of the union of all drawings so far, clipped to the 10 x 8
    // window.
    RECT drawn;  // afterwards
  };
  // Worked steps: {2,1,3,2} spans 2..5 by 1..3. {-4,-4,6,6} clips to 0..2 by 0..2, so the union
  // becomes 0,0,5,3. The last step spans 8..17 by 6..15, clips to 8..10 by 6..8, and grows the
  // union to 0,0,10,8. A step that overflows the integers or has no width adds nothing.
  const Step steps[] = {
      {"inside", {2, 1, 3, 2}, {2, 1, 5, 3}},
      {"over the top left corner", {-4, -4, 6, 6}, {0, 0, 5, 3}},
      {"wholly off the window", {20, 20, 4, 4}, {0, 0, 5, 3}},
      {"at the far edge of the integers", {INT_MAX - 1, 0, 10, 10}, {0, 0, 5, 3}},
      {"refused: no width", {6, 6, 0, 2}, {0, 0, 5, 3}},
      {"over the bottom right corner", {8, 6, 9, 9}, {0, 0, 10, 8}},
  };
  const HDC hdc = OpenWindow(10, 8);
  const HWND window = WindowFromDC(hdc);
  // Starts non-zero so the check below shows the call overwrote it.
  RECT drawn{1, 1, 1, 1};
  ASSERT_TRUE(VelGetWindowSurfaceDrawnRect(window, &drawn));
  // The OR is zero only if all four edges are zero.
  EXPECT_EQ(drawn.left | drawn.top | drawn.right | drawn.bottom, 0) << "nothing drawn yet";
  const Frame frame = MakeFrame(4, 4, 3);
  for (const Step& step : steps) {
    // The return value is ignored; for the refused step, only the unchanged rect is checked.
    Draw(hdc, frame, {0, 0, 4, 4}, step.destination);
    ASSERT_TRUE(VelGetWindowSurfaceDrawnRect(window, &drawn));
    EXPECT_EQ(drawn.left, step.drawn.left) << step.what;
    EXPECT_EQ(drawn.top, step.drawn.top) << step.what;
    EXPECT_EQ(drawn.right, step.drawn.right) << step.what;
    EXPECT_EQ(drawn.bottom, step.drawn.bottom) << step.what;
  }
  // A null out-pointer is refused.
  EXPECT_FALSE(VelGetWindowSurfaceDrawnRect(window, nullptr));
  ASSERT_TRUE(DestroyWindow(window));
  windows_.clear();
  EXPECT_FALSE(VelGetWindowSurfaceDrawnRect(window, &drawn));
}

// Each destination pixel takes the source pixel its position starts in. Window x = 11 maps to
// picture column (11 - 10) * 2 = 2. Everything outside 10..170 by 10..130 stays black. Each
// iteration opens a new window; the earlier one lives until TearDown.
TEST_F(DrawDibTest, HalfSizeFrameLandsAtItsDestinationAt24And32Bits) {
  for (int bytesPerPixel : {3, 4}) {
    SCOPED_TRACE(bytesPerPixel);
    const HDC hdc = OpenWindow(200, 150);
    const HWND window = WindowFromDC(hdc);
    const Frame frame = MakeFrame(320, 240, bytesPerPixel);
    ASSERT_TRUE(Draw(hdc, frame, {0, 0, 320, 240}, {10, 10, 160, 120}));
    const std::vector<std::uint8_t> rgb = Pixels(window);
    for (int y = 0; y < 150; ++y) {
      for (int x = 0; x < 200; ++x) {
        const std::uint8_t* p = &rgb[static_cast<std::size_t>((y * 200 + x) * 3)];
        const bool inside = x >= 10 && x < 170 && y >= 10 && y < 130;
        const Rgb want = inside ? ColourOf((x - 10) * 2, (y - 10) * 2) : Rgb{0, 0, 0};
        ASSERT_EQ(p[0], want.r) << x << "," << y;
        ASSERT_EQ(p[1], want.g) << x << "," << y;
        ASSERT_EQ(p[2], want.b) << x << "," << y;
      }
    }
  }
}

// Rows of 21, 15 and 12 bytes pad to 24, 16 and 12, so the 0xEE padding must never reach the
// window. The last case repeats the first stored top-down.
TEST_F(DrawDibTest, EqualSizesCopyPixelForPixelWhateverTheRowPadding) {
  struct Case {
    int width, height, bytesPerPixel;
    bool topDown;
  };
  for (const Case& c :
       {Case{7, 5, 3, false}, Case{5, 3, 3, false}, Case{3, 4, 4, false}, Case{7, 5, 3, true}}) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << "x" << c.bytesPerPixel
                                    << (c.topDown ? " top-down" : ""));
    const HDC hdc = OpenWindow(c.width, c.height);
    const Frame frame = MakeFrame(c.width, c.height, c.bytesPerPixel, c.topDown);
    ASSERT_TRUE(Draw(hdc, frame, {0, 0, c.width, c.height}, {0, 0, c.width, c.height}));
    const std::vector<std::uint8_t> rgb = Pixels(WindowFromDC(hdc));
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x) {
        const Rgb want = ColourOf(x, y);
        const std::uint8_t* p = &rgb[static_cast<std::size_t>((y * c.width + x) * 3)];
        EXPECT_EQ((std::vector<int>{p[0], p[1], p[2]}), (std::vector<int>{want.r, want.g, want.b}))
            << x << "," << y;
      }
    }
  }
}

// A 4 x 3 frame into a 5 x 4 window.
TEST_F(DrawDibTest, ClipsToTheWindowAndToThePicture) {
  struct Case {
    const char* what;
    Rect source, destination;
    std::string shown;
  };
  // Worked cases: source {2,1,4,4} clips to columns 2..3 and rows 1..2 of the 4 x 3 picture at
  // 1:1, so only 2 x 2 pixels land at 0,0. Source {-1,-1,...} leaves the out-of-picture column and
  // row untouched, so picture 0,0 lands at window 1,1. With an INT_MAX source into 5 x 4,
  // destination pixel 1 starts near source column 429 million, past the picture, so only 0,0
  // lands.
  const Case cases[] = {
      {"source past the picture's right and bottom",
       {2, 1, 4, 4},
       {0, 0, 4, 4},
       "2,1 3,1 . . .|2,2 3,2 . . .|. . . . .|. . . . ."},
      {"source before the picture's left and top",
       {-1, -1, 3, 3},
       {0, 0, 3, 3},
       ". . . . .|. 0,0 1,0 . .|. 0,1 1,1 . .|. . . . ."},
      {"destination before the window's left and top",
       {0, 0, 4, 3},
       {-2, -1, 4, 3},
       "2,1 3,1 . . .|2,2 3,2 . . .|. . . . .|. . . . ."},
      {"destination past the window's right and bottom",
       {0, 0, 4, 3},
       {3, 2, 4, 3},
       ". . . . .|. . . . .|. . . 0,0 1,0|. . . 0,1 1,1"},
      {"doubled",
       {1, 1, 2, 2},
       {0, 0, 4, 4},
       "1,1 1,1 2,1 2,1 .|1,1 1,1 2,1 2,1 .|1,2 1,2 2,2 2,2 .|1,2 1,2 2,2 2,2 ."},
      {"three into two takes the pixel each destination pixel starts in",
       {0, 0, 3, 3},
       {0, 0, 2, 2},
       "0,0 1,0 . . .|0,1 1,1 . . .|. . . . .|. . . . ."},
      {"a source as large as 32 bits go",
       {0, 0, INT_MAX, INT_MAX},
       {0, 0, 5, 4},
       "0,0 . . . .|. . . . .|. . . . .|. . . . ."},
      {"a destination whose far edge does not fit in 32 bits",
       {0, 0, 4, 3},
       {INT_MAX - 1, 0, 4, 3},
       ". . . . .|. . . . .|. . . . .|. . . . ."},
      {"a destination far before the window",
       {0, 0, 4, 3},
       {INT_MIN, INT_MIN, INT_MAX, INT_MAX},
       ". . . . .|. . . . .|. . . . .|. . . . ."},
  };
  // Every case gets a fresh window, so earlier drawings do not carry over into a case's expected
  // text.
  const Frame frame = MakeFrame(4, 3, 3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const HDC hdc = OpenWindow(5, 4);
    // Clipping everything away still reports success, unlike the empty rectangles of the next
    // test.
    EXPECT_TRUE(Draw(hdc, frame, c.source, c.destination));
    EXPECT_EQ(Shown(WindowFromDC(hdc)), c.shown);
  }
}

// A zero or negative width or height in either rectangle, including an INT_MIN width, makes the
// call return false and draw nothing.
TEST_F(DrawDibTest, EmptyOrInvertedRectanglesDrawNothing) {
  const Frame frame = MakeFrame(4, 3, 3);
  const HDC hdc = OpenWindow(5, 4);
  const Rect whole{0, 0, 4, 3};
  for (const auto& [source, destination] :
       std::vector<std::pair<Rect, Rect>>{{{0, 0, 0, 3}, whole},
                                          {{0, 0, 4, 0}, whole},
                                          {{3, 2, -3, -2}, whole},
                                          {whole, {0, 0, 0, 0}},
                                          {whole, {4, 0, -4, 3}},
                                          {whole, {0, 3, 4, -3}},
                                          {whole, {0, 0, INT_MIN, 3}}}) {
    SCOPED_TRACE(testing::Message() << source.w << "x" << source.h << " into " << destination.w
                                    << "x" << destination.h);
    EXPECT_FALSE(Draw(hdc, frame, source, destination));
  }
  EXPECT_EQ(Pixels(WindowFromDC(hdc)), std::vector<std::uint8_t>(5 * 4 * 3, 0));
}

TEST_F(DrawDibTest, RefusesWhatItCannotDrawAndLeavesTheWindowAlone) {
  const HDC hdc = OpenWindow(4, 3);
  const HWND window = WindowFromDC(hdc);
  const Frame good = MakeFrame(4, 3, 3);
  const Rect whole{0, 0, 4, 3};

  // Copies the good frame, so each case differs from it in one header field only.
  auto withHeader = [&good](auto change) {
    Frame frame = good;
    change(frame.header);
    return frame;
  };
  struct Case {
    const char* what;
    Frame frame;
  };
  const Case cases[] = {
      {"16 bits", withHeader([](BITMAPINFOHEADER& h) { h.biBitCount = 16; })},
      {"8 bits", withHeader([](BITMAPINFOHEADER& h) { h.biBitCount = 8; })},
      {"compressed", withHeader([](BITMAPINFOHEADER& h) { h.biCompression = 1; })},
      {"no width", withHeader([](BITMAPINFOHEADER& h) { h.biWidth = 0; })},
      {"negative width", withHeader([](BITMAPINFOHEADER& h) { h.biWidth = -4; })},
      {"no height", withHeader([](BITMAPINFOHEADER& h) { h.biHeight = 0; })},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(Draw(hdc, c.frame, whole, whole));
  }
  EXPECT_FALSE(DrawDibDraw(drawdib_, hdc, 0, 0, 4, 3, nullptr, good.bits.data(), 0, 0, 4, 3, 0));
  EXPECT_FALSE(DrawDibDraw(drawdib_, hdc, 0, 0, 4, 3, &good.header, nullptr, 0, 0, 4, 3, 0));
  EXPECT_FALSE(DrawDibDraw(0, hdc, 0, 0, 4, 3, &good.header, good.bits.data(), 0, 0, 4, 3, 0));
  // A window handle is no device context.
  EXPECT_FALSE(
      DrawDibDraw(drawdib_, window, 0, 0, 4, 3, &good.header, good.bits.data(), 0, 0, 4, 3, 0));
  // None of the refusals above may touch the window.
  EXPECT_EQ(Pixels(window), std::vector<std::uint8_t>(4 * 3 * 3, 0));

  // Closed handles and released contexts are dead.
  const HDRAWDIB closed = DrawDibOpen();
  ASSERT_TRUE(DrawDibClose(closed));
  // A second close of the same handle fails.
  EXPECT_FALSE(DrawDibClose(closed));
  EXPECT_FALSE(DrawDibDraw(closed, hdc, 0, 0, 4, 3, &good.header, good.bits.data(), 0, 0, 4, 3, 0));
  // After ReleaseDC the context is dead, so the draw below must be refused.
  ASSERT_EQ(ReleaseDC(window, hdc), 1);
  EXPECT_FALSE(Draw(hdc, good, whole, whole));
  EXPECT_EQ(Pixels(window), std::vector<std::uint8_t>(4 * 3 * 3, 0));
}

// The child has its own surface at the same place and size as its parent. It is created without
// WS_VISIBLE and is not recorded in windows_, because the test destroys it itself.
TEST_F(DrawDibTest, DrawingIntoAChildLeavesItsParentAlone) {
  const HDC parentDc = OpenWindow(4, 3);
  const HWND parent = WindowFromDC(parentDc);
  const HWND child = CreateWindowExA(0, kClassName, "", WS_CHILD, 0, 0, 4, 3, parent, nullptr);
  ASSERT_NE(child, 0u);
  const HDC childDc = GetDC(child);
  const Frame frame = MakeFrame(4, 3, 3);
  ASSERT_TRUE(Draw(childDc, frame, {0, 0, 4, 3}, {0, 0, 4, 3}));
  EXPECT_EQ(Shown(child), "0,0 1,0 2,0 3,0|0,1 1,1 2,1 3,1|0,2 1,2 2,2 3,2");
  EXPECT_EQ(Pixels(parent), std::vector<std::uint8_t>(4 * 3 * 3, 0));
  // The child's surface dies with it.
  ASSERT_TRUE(DestroyWindow(child));
  // Null size pointers are passed because the call is expected to fail on the dead window before
  // using them.
  EXPECT_FALSE(VelGetWindowSurfaceSize(child, nullptr, nullptr));
  EXPECT_FALSE(Draw(childDc, frame, {0, 0, 4, 3}, {0, 0, 4, 3}));
}

// Run under the thread sanitizer: a host thread reading the stage while another draws.
TEST_F(DrawDibTest, ReadingWhileAnotherThreadDrawsIsSafe) {
  // Only the success of the concurrent reads is asserted; pixels are compared after join. Byte 0
  // is red of (0,0) = 0, and the last byte is blue of (63,47) = 0x80.
  const HDC hdc = OpenWindow(64, 48);
  const HWND window = WindowFromDC(hdc);
  const Frame frame = MakeFrame(64, 48, 4);
  std::thread drawer([&] {
    for (int i = 0; i < 200; ++i) Draw(hdc, frame, {0, 0, 64, 48}, {0, 0, 64, 48});
  });
  std::vector<std::uint8_t> rgb(64 * 48 * 3);
  for (int i = 0; i < 200; ++i) ASSERT_TRUE(VelReadWindowSurface(window, rgb.data(), rgb.size()));
  drawer.join();
  ASSERT_TRUE(VelReadWindowSurface(window, rgb.data(), rgb.size()));
  EXPECT_EQ(rgb[0], ColourOf(0, 0).r);
  EXPECT_EQ(rgb[rgb.size() - 1], ColourOf(63, 47).b);
}

}  // namespace
