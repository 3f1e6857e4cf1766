// The frame store: geometry rules, ingestion of delivered frames with every flip, the
// reference-frame methods, and frames that must be refused.
#include "capture/frame_store.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "host/values/value_format.h"
#include "tests/xtra/xtra_fixture.h"
#include "win/platform_control.h"

namespace velantor_test {
namespace {

using host::Value;

TEST(LineLength, RoundsRowsUpToWholeWords) {
  struct Case {
    std::int32_t width, bytes, expected;
  };
  for (const Case& c : {Case{322, 3, 968}, Case{161, 3, 484}, Case{1, 3, 4}, Case{2, 3, 8},
                        Case{640, 4, 2560}, Case{640, 3, 1920}, Case{3, 1, 4}, Case{0, 3, 0},
                        Case{-5, 3, 0}, Case{5, -3, 0}, Case{2147483647, 4, 0}}) {
    SCOPED_TRACE(::testing::Message() << c.width << " x " << c.bytes);
    EXPECT_EQ(velantor::LineLengthFor(c.width, c.bytes), c.expected);
  }
}

using FrameGeometry = FreshFrameStoreTest;

TEST_F(FrameGeometry, FormatsBeyondTheBuffersAreRefusedAndLeaveAnEmptyFrame) {
  struct Case {
    std::int32_t w, h, bpp;
    bool fits;
  };
  for (const Case& c :
       {Case{640, 480, 4, true}, Case{320, 240, 3, true}, Case{1, 1, 3, true},
        Case{641, 480, 3, false}, Case{640, 481, 3, false}, Case{640, 480, 5, false},
        Case{0, 240, 3, false}, Case{320, 0, 3, false}, Case{-320, 240, 3, false},
        Case{320, -240, 3, false}, Case{320, 240, 0, false}}) {
    SCOPED_TRACE(::testing::Message() << c.w << " x " << c.h << " x " << c.bpp);
    EXPECT_EQ(velantor::LibraryFrameStore().SetGeometry(c.w, c.h, c.bpp) ==
                  velantor::FormatVerdict::kFits,
              c.fits);
    if (c.fits) {
      EXPECT_EQ(velantor::LibraryFrameStore().width, c.w);
      EXPECT_EQ(velantor::LibraryFrameStore().height, c.h);
      EXPECT_EQ(velantor::LibraryFrameStore().frame_bytes,
                velantor::LineLengthFor(c.w, c.bpp) * c.h);
    } else {
      EXPECT_EQ(velantor::LibraryFrameStore().width, 0);
      EXPECT_EQ(velantor::LibraryFrameStore().height, 0);
      EXPECT_EQ(velantor::LibraryFrameStore().frame_bytes, 0);
    }
    EXPECT_LE(velantor::LibraryFrameStore().frame_bytes, velantor::kFrameBufferBytes);
  }
}

// A frame whose every byte tells where it came from: pixel bytes name row, column and
// channel; the bytes after each row's pixels carry `padding`.
std::vector<std::uint8_t> PatternFrame(int w, int h, int bpp, std::uint8_t padding) {
  const int line = velantor::LineLengthFor(w, bpp);
  std::vector<std::uint8_t> frame(static_cast<std::size_t>(line) * h, padding);
  for (int r = 0; r < h; ++r) {
    for (int c = 0; c < w; ++c) {
      for (int k = 0; k < bpp; ++k) {
        frame[r * line + c * bpp + k] = static_cast<std::uint8_t>(r * 31 + c * 7 + k * 101);
      }
    }
  }
  return frame;
}

class IngestionTest : public XtraTest {
 protected:
  static constexpr int kW = 322;
  static constexpr int kH = 5;
  static constexpr int kBpp = 3;
  static constexpr int kLine = 968;

  void SetUp() override {
    XtraTest::SetUp();
    PrepareFrameStore(kW, kH, kBpp);
    cam_ = NewInstance();
  }

  // Through the real methods: Flip, a delivered frame, then Remember to copy what was stored.
  std::vector<std::uint8_t> StoreWithFlips(int horizontal, int vertical,
                                           std::vector<std::uint8_t>& delivered) {
    EXPECT_EQ(CallMethod(cam_, velantor::kSelectorFlip, {Int(horizontal), Int(vertical)}).code,
              kMoaErr_NoErr);
    Deliver(delivered);
    EXPECT_EQ(CallMethod(cam_, velantor::kSelectorRemember).code, kMoaErr_NoErr);
    return std::vector<std::uint8_t>(velantor::LibraryFrameStore().remembered_pixels,
                                     velantor::LibraryFrameStore().remembered_pixels +
                                         velantor::LibraryFrameStore().frame_bytes);
  }

  Value cam_;
};

TEST_F(IngestionTest, FlipSwitchesMirrorAndTurnDeliveredPictures) {
  static_assert(kLine == (kW * kBpp + 3) / 4 * 4);
  ASSERT_EQ(velantor::LibraryFrameStore().stride, kLine);
  struct Case {
    int horizontal, vertical;
    bool mirrored, upsideDown;
  };
  for (const Case& c : {Case{1, 0, true, false}, Case{0, 1, false, true}, Case{1, 1, true, true},
                        Case{2, -1, true, true}, Case{0, 0, false, false}}) {
    SCOPED_TRACE(::testing::Message() << "Flip " << c.horizontal << ", " << c.vertical);
    std::vector<std::uint8_t> delivered = PatternFrame(kW, kH, kBpp, 0xEE);
    const std::vector<std::uint8_t> stored = StoreWithFlips(c.horizontal, c.vertical, delivered);
    EXPECT_EQ(velantor::LibraryFrameStore().flip_horizontal, c.horizontal);
    EXPECT_EQ(velantor::LibraryFrameStore().flip_vertical, c.vertical);
    for (int r = 0; r < kH; ++r) {
      const int fromRow = c.upsideDown ? kH - 1 - r : r;
      for (int col = 0; col < kW; ++col) {
        const int fromCol = c.mirrored ? kW - 1 - col : col;
        for (int k = 0; k < kBpp; ++k) {
          ASSERT_EQ(stored[r * kLine + col * kBpp + k],
                    delivered[fromRow * kLine + fromCol * kBpp + k])
              << "row " << r << " column " << col << " byte " << k;
        }
      }
    }
  }
}

TEST_F(IngestionTest, UpsideDownMovesWholeRowsButMirroringLeavesRowPaddingAlone) {
  // Fill every buffer the frame may land in with padding 0x11 first.
  std::vector<std::uint8_t> first = PatternFrame(kW, kH, kBpp, 0x11);
  for (int i = 0; i < 4; ++i) StoreWithFlips(0, 0, first);

  std::vector<std::uint8_t> rows = PatternFrame(kW, kH, kBpp, 0x22);
  for (int r = 0; r < kH; ++r) rows[r * kLine + kLine - 1] = static_cast<std::uint8_t>(r);
  std::vector<std::uint8_t> stored = StoreWithFlips(0, 1, rows);
  for (int r = 0; r < kH; ++r) {
    EXPECT_EQ(stored[r * kLine + kLine - 2], 0x22);
    EXPECT_EQ(stored[r * kLine + kLine - 1], kH - 1 - r) << "padding travels with its row";
  }

  for (int i = 0; i < 4; ++i) StoreWithFlips(0, 0, first);
  stored = StoreWithFlips(1, 0, rows);
  for (int r = 0; r < kH; ++r) {
    EXPECT_EQ(stored[r * kLine + kLine - 2], 0x11) << "mirroring wrote past the last pixel";
    EXPECT_EQ(stored[r * kLine + kLine - 1], 0x11);
  }
}

TEST_F(IngestionTest, ShortOrMissingFramesAreDroppedWithoutReadingPastThem) {
  std::vector<std::uint8_t> good = PatternFrame(kW, kH, kBpp, 0);
  StoreWithFlips(0, 0, good);
  const std::uint64_t dropped = velantor::DroppedFrameCount();

  // Exactly as long as its byte count says, so that reading one byte further trips ASan.
  std::vector<std::uint8_t> shortFrame(
      static_cast<std::size_t>(velantor::LibraryFrameStore().frame_bytes) - 1, 0x77);
  Deliver(shortFrame);
  VIDEOHDR noData{};
  velantor::VideoStreamCallback(0, &noData);
  velantor::VideoStreamCallback(0, nullptr);
  std::vector<std::uint8_t> big(static_cast<std::size_t>(velantor::LibraryFrameStore().frame_bytes),
                                0x55);
  Deliver(big, static_cast<DWORD>(velantor::LibraryFrameStore().frame_bytes) - 1);

  EXPECT_EQ(velantor::DroppedFrameCount(), dropped + 4);
  EXPECT_EQ(CallMethod(cam_, velantor::kSelectorRemember).code, kMoaErr_NoErr);
  EXPECT_EQ(0,
            std::memcmp(velantor::LibraryFrameStore().remembered_pixels, good.data(), good.size()));
}

TEST_F(IngestionTest, ARefusedFormatStoresNothing) {
  std::vector<std::uint8_t> good = PatternFrame(kW, kH, kBpp, 0);
  StoreWithFlips(0, 0, good);
  ASSERT_FALSE(velantor::LibraryFrameStore().SetGeometry(641, 480, 3) ==
               velantor::FormatVerdict::kFits);
  std::vector<std::uint8_t> huge(641u * 3 * 480 + 64, 0x99);
  Deliver(huge);
  ASSERT_TRUE(velantor::LibraryFrameStore().SetGeometry(kW, kH, kBpp) ==
              velantor::FormatVerdict::kFits);
  EXPECT_EQ(CallMethod(cam_, velantor::kSelectorRemember).code, kMoaErr_NoErr);
  EXPECT_EQ(0,
            std::memcmp(velantor::LibraryFrameStore().remembered_pixels, good.data(), good.size()));
}

TEST_F(IngestionTest, FramesWaitingForNoBufferAreDropped) {
  velantor::LibraryFrameStore().DetachCurrentFrame();
  EXPECT_EQ(velantor::LibraryFrameStore().current_pixels, nullptr);
  std::vector<std::uint8_t> frame = PatternFrame(kW, kH, kBpp, 0);
  const std::uint64_t dropped = velantor::DroppedFrameCount();
  Deliver(frame);
  EXPECT_EQ(velantor::DroppedFrameCount(), dropped + 1);
  // Remember copies nothing while there is no current frame.
  std::memset(velantor::LibraryFrameStore().remembered_pixels, 0x42,
              static_cast<std::size_t>(velantor::LibraryFrameStore().frame_bytes));
  EXPECT_EQ(CallMethod(cam_, velantor::kSelectorRemember).code, kMoaErr_NoErr);
  EXPECT_EQ(velantor::LibraryFrameStore().remembered_pixels[0], 0x42);

  // A fresh current frame starts zero-filled, not with a frame from before.
  velantor::LibraryFrameStore().AllocateBuffers(nullptr, nullptr);
  ASSERT_NE(velantor::LibraryFrameStore().current_pixels, nullptr);
  EXPECT_EQ(CallMethod(cam_, velantor::kSelectorRemember).code, kMoaErr_NoErr);
  EXPECT_EQ(velantor::LibraryFrameStore().remembered_pixels[0], 0);
}

// Each test starts from a replaced store, so the replacement must forget every setting and
// frame, stop ingestion, and refuse while a capture window could still be delivering.
TEST_F(IngestionTest, ReplacingTheStoreForgetsItAllButNotWhileACaptureWindowExists) {
  ASSERT_EQ(CallMethod(cam_, velantor::kSelectorFlip, {Int(1), Int(1)}).code, kMoaErr_NoErr);
  velantor::LibraryFrameStore().capture_window = 1;
  EXPECT_FALSE(velantor::ReplaceLibraryFrameStore());
  EXPECT_EQ(velantor::LibraryFrameStore().flip_horizontal, 1);
  EXPECT_NE(velantor::LibraryFrameStore().current_pixels, nullptr);

  velantor::LibraryFrameStore().capture_window = 0;
  ASSERT_TRUE(velantor::ReplaceLibraryFrameStore());
  const velantor::FrameStore& fresh = velantor::LibraryFrameStore();
  EXPECT_EQ(fresh.flip_horizontal, 0);
  EXPECT_EQ(fresh.flip_vertical, 0);
  EXPECT_EQ(fresh.frame_bytes, 0);
  EXPECT_EQ(fresh.current_pixels, nullptr);
  EXPECT_EQ(fresh.remembered_pixels, nullptr);
  EXPECT_EQ(fresh.foreground_fill.type, velantor::kFillLiveVideo);
  EXPECT_FALSE(velantor::PublishedIngestFormat().fits);
  std::vector<std::uint8_t> frame = PatternFrame(kW, kH, kBpp, 0);
  const std::uint64_t dropped = velantor::DroppedFrameCount();
  Deliver(frame);
  EXPECT_EQ(velantor::DroppedFrameCount(), dropped + 1);
}

TEST_F(IngestionTest, RememberAndBackgroundKeepTheirFramesUntilAskedAgain) {
  std::vector<std::uint8_t> a = PatternFrame(kW, kH, kBpp, 1);
  std::vector<std::uint8_t> b(a.size(), 0xB0);
  Deliver(a);
  EXPECT_EQ(CallMethod(cam_, velantor::kSelectorMaskSetBackground).code, kMoaErr_NoErr);
  EXPECT_EQ(CallMethod(cam_, velantor::kSelectorRemember).code, kMoaErr_NoErr);
  Deliver(b);
  EXPECT_EQ(CallMethod(cam_, velantor::kSelectorGetColors).code, kMoaErr_NoErr);
  EXPECT_EQ(0, std::memcmp(velantor::LibraryFrameStore().current_pixels, b.data(), b.size()));
  EXPECT_EQ(0, std::memcmp(velantor::LibraryFrameStore().remembered_pixels, a.data(), a.size()));
  EXPECT_EQ(0, std::memcmp(velantor::LibraryFrameStore().background_pixels, a.data(), a.size()));
  EXPECT_EQ(CallMethod(cam_, velantor::kSelectorMaskSetBackground).code, kMoaErr_NoErr);
  EXPECT_EQ(0, std::memcmp(velantor::LibraryFrameStore().background_pixels, b.data(), b.size()));
  EXPECT_EQ(0, std::memcmp(velantor::LibraryFrameStore().remembered_pixels, a.data(), a.size()));
}

TEST_F(IngestionTest, TwoInstancesShareOneFrameStore) {
  Value other = NewInstance();
  std::vector<std::uint8_t> delivered = PatternFrame(kW, kH, kBpp, 0);
  EXPECT_EQ(CallMethod(other, velantor::kSelectorFlip, {Int(1), Int(0)}).code, kMoaErr_NoErr);
  Deliver(delivered);
  EXPECT_EQ(CallMethod(cam_, velantor::kSelectorRemember).code, kMoaErr_NoErr);
  // The first stored pixel is the delivered row's last.
  EXPECT_EQ(velantor::LibraryFrameStore().remembered_pixels[0], delivered[(kW - 1) * kBpp]);
}

TEST_F(IngestionTest, FlipArgumentsThatDoNotConvertKeepTheirSwitch) {
  EXPECT_EQ(CallMethod(cam_, velantor::kSelectorFlip, {Int(1), Int(1)}).code, kMoaErr_NoErr);
  Value text = Value::Adopt(host::MakeString("yes"));
  EXPECT_EQ(CallMethod(cam_, velantor::kSelectorFlip, {text, Int(0)}).code, kMoaErr_NoErr);
  EXPECT_EQ(velantor::LibraryFrameStore().flip_horizontal, 1);
  EXPECT_EQ(velantor::LibraryFrameStore().flip_vertical, 0);
  // Arguments left out read as VOID: nothing changes.
  EXPECT_EQ(CallMethod(cam_, velantor::kSelectorFlip).code, kMoaErr_NoErr);
  EXPECT_EQ(velantor::LibraryFrameStore().flip_horizontal, 1);
  EXPECT_EQ(velantor::LibraryFrameStore().flip_vertical, 0);
}

// The frame-store methods before any capture: no geometry, no buffers.
TEST_F(XtraTest, FrameStoreMethodsBeforeAnyCaptureChangeNothing) {
  ASSERT_EQ(velantor::LibraryFrameStore().frame_bytes, 0);
  ASSERT_EQ(velantor::LibraryFrameStore().current_pixels, nullptr);
  ASSERT_EQ(velantor::LibraryFrameStore().bytes_per_pixel, 3);
  host::Value cam = NewInstance();
  for (MoaLong selector : {velantor::kSelectorRemember, velantor::kSelectorMaskSetBackground}) {
    host::CallResult r = CallMethod(cam, selector);
    EXPECT_EQ(r.code, kMoaErr_NoErr);
    EXPECT_EQ(r.result.kind(), host::ValueKind::kVoid);
  }
  EXPECT_EQ(velantor::LibraryFrameStore().remembered_pixels, nullptr);
  EXPECT_EQ(velantor::LibraryFrameStore().background_pixels, nullptr);

  // No format block yet: the settings read nothing, send nothing, and answer the load values.
  host::CallResult settings = CallMethod(cam, velantor::kSelectorVideoSettings, {Int(1)});
  EXPECT_EQ(settings.code, kMoaErr_NoErr);
  EXPECT_EQ(host::FormatValue(settings.result.get(), host_.symbols()), "[0, 0, 24]");

  // Without a capture window: the preview still beeps; clean-up twice does nothing.
  const std::uint32_t beeps = VelBeepCount();
  EXPECT_EQ(CallMethod(cam, velantor::kSelectorStopPreview).code, kMoaErr_NoErr);
  EXPECT_EQ(VelBeepCount(), beeps + 1);
  EXPECT_EQ(CallMethod(cam, velantor::kSelectorCleanUp).code, kMoaErr_NoErr);
  EXPECT_EQ(CallMethod(cam, velantor::kSelectorCleanUp).code, kMoaErr_NoErr);
  EXPECT_EQ(CallMethod(cam, velantor::kSelectorStartPreview).code, kMoaErr_NoErr);
  EXPECT_TRUE(host_.alerts().alerts().empty());
}

}  // namespace
}  // namespace velantor_test
