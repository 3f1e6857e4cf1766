// maskRemoveBackground and maskRemoveColor through the host's call records: snapshot,
// classification, refinement and composition in order, with the fills the setters choose.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "capture/frame_store.h"
#include "masking/compose_frame.h"
#include "masking/mask_classify.h"
#include "masking/refinement_passes.h"
#include "tests/xtra/masking/mask_pipeline_fixture.h"
#include "vfw/vfw_bitmap.h"
#include "win/platform_control.h"

namespace velantor_test {
namespace {

using host::Value;

void Paint(std::uint8_t* p, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  p[0] = b;
  p[1] = g;
  p[2] = r;
}

TEST_F(MaskPipelineTest, DefaultFillsBlackenRemovedPixelsOverTheLiveSnapshot) {
  for (int bpp : {3, 4}) {
    SCOPED_TRACE(bpp);
    const std::vector<std::uint8_t> frame =
        DeliverFrame(5, 3, bpp, [](int x, int, std::uint8_t* p) {
          if (x == 0) Paint(p, 10, 20, 30);
          if (x == 1) Paint(p, 13, 24, 30);  // exactly 5 away
          if (x == 2) Paint(p, 13, 24, 31);  // just beyond 5
        });
    RemoveColor({Int(5), Int(10), Int(20), Int(30)});
    EXPECT_EQ(0,
              std::memcmp(velantor::LibraryFrameStore().mask_snapshot, frame.data(), frame.size()));
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 5; ++x) {
        const bool removed = x < 2;
        EXPECT_EQ(velantor::LibraryFrameStore().mask_cells[x][y], removed ? 0 : 1) << x << "," << y;
        const std::uint8_t* in = frame.data() + y * velantor::LibraryFrameStore().stride + x * bpp;
        for (int i = 0; i < 3; ++i) EXPECT_EQ(Out(x, y)[i], removed ? 0 : in[i]) << x << "," << y;
        // The foreground copy brought the fourth byte; the color layer left it.
        if (bpp == 4) {
          EXPECT_EQ(Out(x, y)[3], in[3]);
        }
      }
    }
    // Alignment bytes come with the foreground's whole-frame copy.
    if (bpp == 3) {
      EXPECT_EQ(velantor::LibraryFrameStore().masked_output[15], frame[15]);
    }
  }
}

TEST_F(MaskPipelineTest, RemoveBackgroundComparesWithTheStoredBackground) {
  DeliverFrame(4, 2, 3, [](int x, int y, std::uint8_t* p) {
    Paint(p, 100, 100, 100);
    (void)x;
    (void)y;
  });
  EXPECT_EQ(CallMethod(cam_, velantor::kSelectorMaskSetBackground).code, kMoaErr_NoErr);
  // The next frame differs from the background in (1, 0) and (3, 1) only.
  std::vector<std::uint8_t> next(
      velantor::LibraryFrameStore().background_pixels,
      velantor::LibraryFrameStore().background_pixels + velantor::LibraryFrameStore().frame_bytes);
  Paint(next.data() + 3, 100, 100, 100 + 9);
  Paint(next.data() + velantor::LibraryFrameStore().stride + 9, 0, 0, 0);
  Deliver(next);
  Mask(velantor::kSelectorMaskRemoveBackground, {Int(8)});
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 4; ++x) {
      const bool kept = (x == 1 && y == 0) || (x == 3 && y == 1);
      EXPECT_EQ(velantor::LibraryFrameStore().mask_cells[x][y], kept ? 1 : 0) << x << "," << y;
      EXPECT_EQ(Out(x, y)[0], kept ? next[y * velantor::LibraryFrameStore().stride + x * 3] : 0)
          << x << "," << y;
    }
  }
}

TEST_F(MaskPipelineTest, ArgumentsThatDoNotConvertFallBackToTheirPresets) {
  // Against black the preset tolerance 200 keeps a squared distance of 40000 as background.
  DeliverFrame(3, 1, 3, [](int x, int, std::uint8_t* p) {
    Paint(p, 200, x == 1 ? 1 : 0, 0);
    if (x == 2) Paint(p, 0, 0, 0);
  });
  RemoveColor({Text("wide"), Int(0), Int(0), Int(0)});
  EXPECT_EQ(velantor::LibraryFrameStore().mask_cells[0][0], 0);
  EXPECT_EQ(velantor::LibraryFrameStore().mask_cells[1][0], 1);
  EXPECT_EQ(velantor::LibraryFrameStore().mask_cells[2][0], 0);
  // Key components that do not convert, or are left out, count as 0.
  RemoveColor({Int(0), Text("red"), Value(), Int(0)});
  EXPECT_EQ(velantor::LibraryFrameStore().mask_cells[2][0], 0);
  EXPECT_EQ(velantor::LibraryFrameStore().mask_cells[0][0], 1);
  RemoveColor({Int(0)});
  EXPECT_EQ(velantor::LibraryFrameStore().mask_cells[2][0], 0);
  // With no arguments at all: tolerance 200 against black.
  Mask(velantor::kSelectorMaskRemoveBackground, {});
  RemoveColor({});
  EXPECT_EQ(velantor::LibraryFrameStore().mask_cells[0][0], 0);
  EXPECT_EQ(velantor::LibraryFrameStore().mask_cells[1][0], 1);
}

TEST_F(MaskPipelineTest, ColorFillsKeepTheLow8BitsOfEachComponent) {
  struct Case {
    std::vector<Value> list;
    std::uint8_t r, g, b;
  };
  const std::vector<Case> cases = {
      {{Int(1), Int(255), Int(0), Int(0)}, 255, 0, 0},
      {{Int(1), Int(256), Int(-1), Int(300)}, 0, 255, 44},
      {{Int(1), Int(7), Int(8), Int(9), Int(99)}, 7, 8, 9},
      // Missing or unconvertible components are 0.
      {{Int(1), Int(255)}, 255, 0, 0},
      {{Int(1), Text("x"), Int(7), Int(8)}, 0, 7, 8},
      {{Int(1)}, 0, 0, 0},
  };
  DeliverFrame(2, 1, 4, [](int x, int, std::uint8_t* p) { Paint(p, x == 0 ? 250 : 0, 0, 0); });
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "r " << int(c.r) << " g " << int(c.g) << " b " << int(c.b));
    Value list = List({});
    for (const Value& e : c.list) host::ListAppend(list.get(), e.get());
    SetMaskFill(list);
    RemoveColor({Int(10), Int(250), Int(0), Int(0)});
    EXPECT_EQ(Out(0, 0)[0], c.b);
    EXPECT_EQ(Out(0, 0)[1], c.g);
    EXPECT_EQ(Out(0, 0)[2], c.r);
    EXPECT_EQ(Out(1, 0)[2], 0);  // the foreground pixel stays live video
  }
}

TEST_F(MaskPipelineTest, FillTypesChooseTheLayers) {
  DeliverFrame(3, 1, 3,
               [](int x, int, std::uint8_t* p) { Paint(p, x == 0 ? 9 : 200, 9, x == 0 ? 9 : 33); });
  ASSERT_EQ(CallMethod(cam_, velantor::kSelectorMaskSetBackground).code, kMoaErr_NoErr);
  std::memset(velantor::LibraryFrameStore().background_pixels, 0x42,
              static_cast<std::size_t>(velantor::LibraryFrameStore().frame_bytes));
  const std::uint8_t live0 = velantor::LibraryFrameStore().current_pixels[0];
  const std::uint8_t live1 = velantor::LibraryFrameStore().current_pixels[3];

  struct Case {
    const char* what;
    Value foreground, mask;
    std::uint8_t removed, kept;  // blue byte of pixel 0 (removed) and pixel 1 (kept)
  };
  const std::vector<Case> cases = {
      {"[0] for both gives the snapshot", List({Int(0)}), List({Int(0)}), live0, live1},
      {"background for the removed pixels", List({Int(0)}), List({Int(2)}), 0x42, live1},
      {"color foreground", List({Int(1), Int(0), Int(0), Int(77)}), List({Int(2)}), 0x42, 77},
      {"a mask fill of type 5 leaves the foreground", List({Int(2)}), List({Int(5)}), 0x42, 0x42},
      {"a foreground of type 5 keeps the former output", List({Int(5)}),
       List({Int(1), Int(0), Int(0), Int(1)}), 1, 0x5A},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::memset(velantor::LibraryFrameStore().masked_output, 0x5A,
                static_cast<std::size_t>(velantor::LibraryFrameStore().frame_bytes));
    SetForegroundFill(c.foreground);
    SetMaskFill(c.mask);
    RemoveColor({Int(0), Int(9), Int(9), Int(9)});
    EXPECT_EQ(Out(0, 0)[0], c.removed);
    EXPECT_EQ(Out(1, 0)[0], c.kept);
  }
}

TEST_F(MaskPipelineTest, AFillListThatIsNoListOrHasNoTypeChangesNothing) {
  DeliverFrame(2, 1, 3, [](int x, int, std::uint8_t* p) { Paint(p, x == 0 ? 0 : 90, 0, 0); });
  SetMaskFill(List({Int(1), Int(0), Int(0), Int(200)}));
  for (const Value& fill :
       {Int(2), Text("[0]"), List({}), List({Text("two"), Int(0), Int(0), Int(100)})}) {
    SetMaskFill(fill);
  }
  // The type stayed 1, so the last list's color elements were read: blue 100.
  EXPECT_EQ(velantor::LibraryFrameStore().mask_fill.type, velantor::kFillColor);
  RemoveColor({Int(0), Int(0), Int(0), Int(0)});
  EXPECT_EQ(Out(0, 0)[0], 100);
}

// A 24-bit picture whose pixels count up, of the given size and depth.
std::vector<std::uint8_t> PictureOf(int w, int h, int bits, std::uint8_t seed) {
  const std::size_t stride = (static_cast<std::size_t>(w) * bits + 31) / 32 * 4;
  std::vector<std::uint8_t> dib(40 + stride * h);
  BITMAPINFOHEADER header{40, w, h, 1, static_cast<WORD>(bits), BI_RGB, 0, 0, 0, 0, 0};
  std::memcpy(dib.data(), &header, sizeof header);
  for (std::size_t i = 40; i < dib.size(); ++i) dib[i] = static_cast<std::uint8_t>(seed + i);
  return dib;
}

TEST_F(MaskPipelineTest, ImageFillsAreTakenOnceAndRepackedToTheFrame) {
  DeliverFrame(5, 2, 3, [](int, int, std::uint8_t* p) { Paint(p, 0, 0, 0); });
  const std::vector<std::uint8_t> same = PictureOf(5, 2, 24, 1);
  const std::vector<std::uint8_t> deeper = PictureOf(5, 2, 32, 2);
  ASSERT_TRUE(host_.SetMemberPicture(3, same).ok());
  ASSERT_TRUE(host_.SetMemberPicture(4, deeper).ok());

  SetMaskFill(List({Int(3), Int(3)}));
  // A later change of the member does not reach the fill.
  ASSERT_TRUE(host_.SetMemberPicture(3, deeper).ok());
  RemoveColor({Int(0), Int(0), Int(0), Int(0)});
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 5; ++x) {
      for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(Out(x, y)[i], same[40 + y * 16 + x * 3 + i]) << x << "," << y;
      }
    }
  }

  // The 32-bit picture with 24-bit video: three bytes of each four, rows packed.
  SetForegroundFill(List({Int(3), Int(4)}));
  SetMaskFill(List({Int(5)}));
  RemoveColor({Int(0), Int(0), Int(0), Int(0)});
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 5; ++x) {
      for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(Out(x, y)[i], deeper[40 + (y * 5 + x) * 4 + i]) << x << "," << y;
      }
    }
  }

  // Another fill type keeps the image; [3, n] again fetches the member anew.
  SetForegroundFill(List({Int(1), Int(0), Int(0), Int(255)}));
  EXPECT_NE(velantor::LibraryFrameStore().foreground_fill.image, nullptr);
  ASSERT_TRUE(host_.SetMemberPicture(4, PictureOf(5, 2, 32, 50)).ok());
  SetForegroundFill(List({Int(3), Int(4)}));
  RemoveColor({Int(0), Int(0), Int(0), Int(0)});
  EXPECT_EQ(Out(0, 0)[0], static_cast<std::uint8_t>(50 + 40));
}

TEST_F(MaskPipelineTest, AnImageFillWithoutAPictureIsSkipped) {
  DeliverFrame(3, 1, 3, [](int x, int, std::uint8_t* p) { Paint(p, x == 0 ? 0 : 90, 0, 0); });
  ASSERT_TRUE(host_.SetMemberPicture(3, PictureOf(3, 1, 24, 7)).ok());
  SetMaskFill(List({Int(3), Int(3)}));
  ASSERT_NE(velantor::LibraryFrameStore().mask_fill.image, nullptr);
  const std::uint32_t beeps = VelBeepCount();
  // Member 9 is empty, a member number that does not convert is member 0, and a picture of
  // an unreadable depth is refused: each leaves the layer without an image.
  std::vector<std::uint8_t> rle = PictureOf(3, 1, 8, 0);
  rle[16] = 1;  // run-length coded
  ASSERT_TRUE(host_.SetMemberPicture(10, rle).ok());
  for (const Value& n : {Int(9), Text("nine"), Int(10)}) {
    SetMaskFill(List({Int(3), n}));
    EXPECT_EQ(velantor::LibraryFrameStore().mask_fill.type, velantor::kFillImage);
    EXPECT_EQ(velantor::LibraryFrameStore().mask_fill.image, nullptr);
    std::memset(velantor::LibraryFrameStore().masked_output, 0x5A,
                static_cast<std::size_t>(velantor::LibraryFrameStore().frame_bytes));
    RemoveColor({Int(0), Int(0), Int(0), Int(0)});
    EXPECT_EQ(Out(0, 0)[0], velantor::LibraryFrameStore().mask_snapshot[0])
        << "the foreground shows through";
  }
  EXPECT_EQ(VelBeepCount(), beeps + 2);
  EXPECT_TRUE(host_.alerts().alerts().empty());
}

TEST_F(MaskPipelineTest, ImageFillsLeaveNoHostBlockBehind) {
  DeliverFrame(3, 1, 3, [](int, int, std::uint8_t* p) { Paint(p, 1, 2, 3); });
  ASSERT_TRUE(host_.SetMemberPicture(3, PictureOf(3, 1, 24, 7)).ok());
  // Each layer's converted image is a global block of its own, kept once made.
  SetMaskFill(List({Int(3), Int(3)}));
  SetForegroundFill(List({Int(3), Int(3)}));
  const std::uint32_t blocks = VelLiveGlobalBlockCount();
  // Each fill takes a copy of the member's picture from the host; the fill keeps its own
  // converted image, so the copy must go.
  for (int k = 0; k < 50; ++k) {
    SetMaskFill(List({Int(3), Int(3)}));
    SetForegroundFill(List({Int(3), Int(3)}));
  }
  EXPECT_EQ(VelLiveGlobalBlockCount(), blocks);
  ASSERT_NE(velantor::LibraryFrameStore().mask_fill.image, nullptr);
}

TEST_F(MaskPipelineTest, TheSoftEdgeBlendsTheFillIntoEdgeCells) {
  // Black video with one far pixel in the middle: after the soft edge its 3 x 3 block holds 1,
  // so a white fill blends in at 8/9 there and fully elsewhere.
  DeliverFrame(5, 5, 3, [](int x, int y, std::uint8_t* p) {
    Paint(p, 0, 0, 0);
    if (x == 2 && y == 2) Paint(p, 0, 0, 250);
  });
  SetMaskFill(List({Int(1), Int(255), Int(255), Int(255)}));
  EXPECT_EQ(CallMethod(cam_, velantor::kSelectorMaskEditSoftEdge, {Int(1)}).code, kMoaErr_NoErr);
  RemoveColor({Int(10), Int(0), Int(0), Int(0)});
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 5; ++x) {
      const bool edge = x >= 1 && x <= 3 && y >= 1 && y <= 3 && !(x == 2 && y == 2);
      if (x == 2 && y == 2) continue;
      for (int i = 0; i < 3; ++i) EXPECT_EQ(Out(x, y)[i], edge ? 226 : 255) << x << "," << y;
    }
  }
  // [0] for both fills gives the snapshot, soft edge or not.
  SetMaskFill(List({Int(0)}));
  RemoveColor({Int(10), Int(0), Int(0), Int(0)});
  EXPECT_EQ(0, std::memcmp(velantor::LibraryFrameStore().masked_output,
                           velantor::LibraryFrameStore().mask_snapshot,
                           static_cast<std::size_t>(velantor::LibraryFrameStore().frame_bytes)));
}

TEST_F(MaskPipelineTest, AFrameTooLargeForTheStoreIsLeftAlone) {
  DeliverFrame(4, 2, 3, [](int, int, std::uint8_t* p) { Paint(p, 1, 2, 3); });
  std::memset(velantor::LibraryFrameStore().masked_output, 0x5A, 64);
  std::memset(velantor::LibraryFrameStore().mask_snapshot, 0x6B, 64);
  ASSERT_FALSE(velantor::LibraryFrameStore().SetGeometry(800, 600, 3) ==
               velantor::FormatVerdict::kFits);
  RemoveColor({Int(0), Int(0), Int(0), Int(0)});
  Mask(velantor::kSelectorMaskRemoveBackground, {Int(0)});
  for (int i = 0; i < 64; ++i) {
    ASSERT_EQ(velantor::LibraryFrameStore().masked_output[i], 0x5A) << i;
    ASSERT_EQ(velantor::LibraryFrameStore().mask_snapshot[i], 0x6B) << i;
  }
}

}  // namespace
}  // namespace velantor_test

namespace velantor_test {
namespace {

// The layers as the reference composition sees them, from the fill settings.
velantor::ComposeLayer ReferenceLayer(std::int32_t type, std::uint8_t r, std::uint8_t g,
                                      std::uint8_t b, const std::uint8_t* dib) {
  velantor::ComposeLayer layer;
  layer.type = type;
  layer.r = r;
  layer.g = g;
  layer.b = b;
  layer.pixels = type == 0   ? velantor::LibraryFrameStore().mask_snapshot
                 : type == 2 ? velantor::LibraryFrameStore().background_pixels
                 : type == 3 ? velantor::FillImagePixels(dib)
                             : nullptr;
  return layer;
}

// Whole calls through the host against the reference steps run one after another: the
// reference classification, the reference passes and the reference composition, on random
// frames, settings and fills.
TEST_F(MaskPipelineTest, WholeCallsMatchTheReferenceStepsOnRandomFrames) {
  std::mt19937 rng(2024);
  struct Size {
    int w, h, bpp;
  };
  const Size sizes[] = {{1, 1, 3},   {2, 480, 4}, {3, 2, 3},   {5, 3, 4},
                        {161, 9, 3}, {322, 5, 3}, {33, 17, 4}, {640, 480, 3}};
  for (const Size& s : sizes) {
    std::vector<std::uint8_t> frame = DeliverFrame(s.w, s.h, s.bpp, [](int, int, std::uint8_t*) {});
    for (auto& b : frame) b = static_cast<std::uint8_t>(rng() % 64);
    Deliver(frame);
    for (int i = 0; i < velantor::LibraryFrameStore().frame_bytes; ++i) {
      velantor::LibraryFrameStore().background_pixels[i] = static_cast<std::uint8_t>(rng() % 64);
    }
    std::vector<std::uint8_t> picture(40 + static_cast<std::size_t>(s.w) * s.h * 4);
    BITMAPINFOHEADER header{40, s.w, s.h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    std::memcpy(picture.data(), &header, sizeof header);
    for (std::size_t i = 40; i < picture.size(); ++i) picture[i] = static_cast<std::uint8_t>(rng());
    ASSERT_TRUE(host_.SetMemberPicture(6, picture).ok());
    for (int round = 0; round < 6; ++round) {
      const std::int32_t types[] = {0, 1, 2, 3, 5};
      const auto fill = [&]() {
        const std::int32_t type = types[rng() % 5];
        return type == 3 ? List({Int(3), Int(6)})
                         : List({Int(type), Int(static_cast<std::int32_t>(rng() % 300)),
                                 Int(static_cast<std::int32_t>(rng() % 256)), Int(7)});
      };
      SetMaskFill(fill());
      SetForegroundFill(fill());
      velantor::LibraryFrameStore().refinement.close_holes = static_cast<std::int32_t>(rng() % 4);
      velantor::LibraryFrameStore().refinement.grow_shrink =
          static_cast<std::int32_t>(rng() % 5) - 2;
      velantor::LibraryFrameStore().refinement.outline_width = static_cast<std::int32_t>(rng() % 3);
      velantor::LibraryFrameStore().refinement.soft_edge = static_cast<std::int32_t>(rng() % 2);
      const std::int32_t tolerance = static_cast<std::int32_t>(rng() % 60);
      const bool byColor = rng() % 2 == 0;
      SCOPED_TRACE(::testing::Message()
                   << s.w << "x" << s.h << "x" << s.bpp << " round " << round << " fills "
                   << velantor::LibraryFrameStore().foreground_fill.type << "/"
                   << velantor::LibraryFrameStore().mask_fill.type << " passes "
                   << velantor::LibraryFrameStore().refinement.close_holes
                   << velantor::LibraryFrameStore().refinement.grow_shrink
                   << velantor::LibraryFrameStore().refinement.outline_width
                   << velantor::LibraryFrameStore().refinement.soft_edge << " t " << tolerance
                   << (byColor ? " color" : ""));
      const std::size_t bytes = static_cast<std::size_t>(velantor::LibraryFrameStore().frame_bytes);
      for (std::size_t i = 0; i < bytes; ++i)
        velantor::LibraryFrameStore().masked_output[i] = static_cast<std::uint8_t>(rng());
      const std::vector<std::uint8_t> before(velantor::LibraryFrameStore().masked_output,
                                             velantor::LibraryFrameStore().masked_output + bytes);

      if (byColor) {
        RemoveColor({Int(tolerance), Int(20), Int(30), Int(40)});
      } else {
        Mask(velantor::kSelectorMaskRemoveBackground, {Int(tolerance)});
      }
      const std::vector<std::uint8_t> actual(velantor::LibraryFrameStore().masked_output,
                                             velantor::LibraryFrameStore().masked_output + bytes);
      static std::uint8_t actualCells[velantor::kMaxFrameWidth][velantor::kMaxFrameHeight];
      std::memcpy(actualCells, velantor::LibraryFrameStore().mask_cells, sizeof actualCells);

      ASSERT_EQ(0, std::memcmp(velantor::LibraryFrameStore().mask_snapshot, frame.data(), bytes));
      velantor::ClassifyReference ref;
      if (byColor) {
        ref.keyR = 20;
        ref.keyG = 30;
        ref.keyB = 40;
      } else {
        ref.frame = velantor::LibraryFrameStore().background_pixels;
      }
      velantor::FrameView g;
      g.pixels = velantor::LibraryFrameStore().mask_snapshot;
      g.width = s.w;
      g.height = s.h;
      g.bytes_per_pixel = s.bpp;
      g.stride = velantor::LibraryFrameStore().stride;
      velantor::ClassifyFrame_Reference(g, ref, tolerance,
                                        velantor::LibraryFrameStore().mask_cells);
      velantor::RunRefinementPasses_Reference(velantor::FramePlanes(velantor::LibraryFrameStore()),
                                              velantor::LibraryFrameStore().refinement);
      std::memcpy(velantor::LibraryFrameStore().masked_output, before.data(), bytes);
      velantor::Composition args;
      args.cells = velantor::LibraryFrameStore().mask_cells;
      args.softEdge = velantor::LibraryFrameStore().refinement.soft_edge != 0;
      args.foreground = ReferenceLayer(velantor::LibraryFrameStore().foreground_fill.type,
                                       velantor::LibraryFrameStore().foreground_fill.r,
                                       velantor::LibraryFrameStore().foreground_fill.g,
                                       velantor::LibraryFrameStore().foreground_fill.b,
                                       velantor::LibraryFrameStore().foreground_fill.image);
      args.mask = ReferenceLayer(
          velantor::LibraryFrameStore().mask_fill.type, velantor::LibraryFrameStore().mask_fill.r,
          velantor::LibraryFrameStore().mask_fill.g, velantor::LibraryFrameStore().mask_fill.b,
          velantor::LibraryFrameStore().mask_fill.image);
      velantor::ComposeFrame_Reference(g, args, velantor::LibraryFrameStore().masked_output);
      ASSERT_EQ(0, std::memcmp(actualCells, velantor::LibraryFrameStore().mask_cells,
                               sizeof actualCells));
      ASSERT_EQ(0, std::memcmp(actual.data(), velantor::LibraryFrameStore().masked_output, bytes));
    }
  }
}

// The mask methods before any capture has allocated the frame store: each answers 0 and the
// empty list and touches no buffer; an image fill set then keeps the empty layout it was
// converted to once a capture starts.
TEST_F(MaskPipelineTest, BeforeTheFirstCaptureMaskingAnswersTheEmptyListAndTouchesNothing) {
  ASSERT_EQ(velantor::LibraryFrameStore().current_pixels, nullptr);
  ASSERT_EQ(velantor::LibraryFrameStore().mask_snapshot, nullptr);
  ASSERT_EQ(velantor::LibraryFrameStore().masked_output, nullptr);
  std::vector<std::uint8_t> dib(40 + 8 * 2, 0x80);
  BITMAPINFOHEADER header{40, 2, 2, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  std::memcpy(dib.data(), &header, sizeof header);
  ASSERT_TRUE(host_.SetMemberPicture(2, dib).ok());
  SetMaskFill(List({Int(3), Int(2)}));
  SetForegroundFill(List({Int(1), Int(1), Int(2), Int(3)}));
  EXPECT_EQ(CallMethod(cam_, velantor::kSelectorMaskEditSoftEdge, {Int(1)}).code, kMoaErr_NoErr);
  velantor::LibraryFrameStore().mask_cells[0][0] = 0x5A;
  Mask(velantor::kSelectorMaskRemoveBackground, {Int(10)});
  Mask(velantor::kSelectorMaskRemoveColor, {Int(10), Int(0), Int(0), Int(0)});
  EXPECT_EQ(velantor::LibraryFrameStore().current_pixels, nullptr);
  EXPECT_EQ(velantor::LibraryFrameStore().mask_snapshot, nullptr);
  EXPECT_EQ(velantor::LibraryFrameStore().masked_output, nullptr);
  EXPECT_EQ(velantor::LibraryFrameStore().mask_cells[0][0], 0x5A);
  EXPECT_TRUE(host_.alerts().alerts().empty());

  // The picture was converted to the frame of that moment, which had no pixels: once a capture
  // runs, the image shows black until it is set again.
  ASSERT_NE(velantor::LibraryFrameStore().mask_fill.image, nullptr);
  EXPECT_EQ(CallMethod(cam_, velantor::kSelectorMaskEditSoftEdge, {Int(0)}).code, kMoaErr_NoErr);
  PrepareFrameStore(2, 2, 4);
  std::vector<std::uint8_t> frame(16, 0);
  Deliver(frame);
  Mask(velantor::kSelectorMaskRemoveColor, {Int(0), Int(0), Int(0), Int(0)});
  for (int i = 0; i < 16; i += 4) {
    EXPECT_EQ(velantor::LibraryFrameStore().masked_output[i], 0);
    EXPECT_EQ(velantor::LibraryFrameStore().masked_output[i + 2], 0);
  }
  SetMaskFill(List({Int(3), Int(2)}));
  Mask(velantor::kSelectorMaskRemoveColor, {Int(0), Int(0), Int(0), Int(0)});
  EXPECT_EQ(velantor::LibraryFrameStore().masked_output[0], 0x80);
}

}  // namespace
}  // namespace velantor_test
