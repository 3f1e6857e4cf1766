// Frames into cast members and pictures out of them: the packed DIB's exact bytes, member
// numbers the host refuses, and the beep when no picture can be had.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "capture/frame_store.h"
#include "tests/xtra/xtra_fixture.h"
#include "vfw/vfw_bitmap.h"
#include "win/platform_control.h"
#include "win/win_memory.h"

namespace velantor_test {
namespace {

using host::Value;

class CastTransferTest : public XtraTest {
 protected:
  // A delivered frame whose bytes count up, stored through the video-stream callback.
  std::vector<std::uint8_t> StoreFrame(int w, int h, int bpp) {
    PrepareFrameStore(w, h, bpp);
    std::vector<std::uint8_t> frame(
        static_cast<std::size_t>(velantor::LibraryFrameStore().frame_bytes));
    for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<std::uint8_t>(i * 7);
    Deliver(frame);
    return frame;
  }

  static BITMAPINFOHEADER HeaderOf(const std::vector<std::uint8_t>& dib) {
    BITMAPINFOHEADER header{};
    std::memcpy(&header, dib.data(), sizeof header);
    return header;
  }
};

TEST_F(CastTransferTest, GrabStoresTheCurrentFrameAsAPackedDib) {
  struct Case {
    int w, h, bpp, rowBytes;
    std::size_t blockBytes;
  };
  for (const Case& c : {Case{320, 240, 3, 960, 230540}, Case{161, 9, 3, 484, 484 * 9 + 140},
                        Case{5, 3, 4, 20, 20 * 3 + 140}}) {
    SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h << "x" << c.bpp);
    Value cam = NewInstance();
    const std::vector<std::uint8_t> frame = StoreFrame(c.w, c.h, c.bpp);
    EXPECT_EQ(CallMethod(cam, velantor::kSelectorGrabToCast, {Int(4)}).code, kMoaErr_NoErr);
    const std::vector<std::uint8_t> dib = host_.MemberPicture(4);
    ASSERT_EQ(dib.size(), c.blockBytes);
    const BITMAPINFOHEADER header = HeaderOf(dib);
    EXPECT_EQ(header.biSize, 40u);
    EXPECT_EQ(header.biWidth, c.w);
    EXPECT_EQ(header.biHeight, c.h);
    EXPECT_EQ(header.biPlanes, 1);
    EXPECT_EQ(header.biBitCount, c.bpp * 8);
    EXPECT_EQ(header.biCompression, BI_RGB);
    EXPECT_EQ(header.biSizeImage, 0u);
    EXPECT_EQ(header.biClrUsed, 0u);
    EXPECT_EQ(0, std::memcmp(dib.data() + 40, frame.data(), frame.size()));
    for (std::size_t i = 40 + frame.size(); i < dib.size(); ++i) ASSERT_EQ(dib[i], 0) << i;
  }
}

TEST_F(CastTransferTest, MaskGrabStoresTheComposedFrameWithoutRunningThePump) {
  Value cam = NewInstance();
  StoreFrame(8, 4, 3);
  std::memset(velantor::LibraryFrameStore().masked_output, 0x5A,
              static_cast<std::size_t>(velantor::LibraryFrameStore().frame_bytes));
  EXPECT_EQ(CallMethod(cam, velantor::kSelectorMaskGrabToCast, {Int(2)}).code, kMoaErr_NoErr);
  const std::vector<std::uint8_t> dib = host_.MemberPicture(2);
  ASSERT_EQ(dib.size(), 24u * 4 + 140);
  EXPECT_EQ(dib[40], 0x5A);
  EXPECT_EQ(dib[40 + 24 * 4 - 1], 0x5A);
}

TEST_F(CastTransferTest, AMemberTheHostRefusesGetsNothingAndLosesNoBlock) {
  Value cam = NewInstance();
  StoreFrame(8, 4, 3);
  const std::uint32_t blocks = VelLiveGlobalBlockCount();
  // A value that does not convert addresses member 0, which cast library 1 does not have.
  Value text = Value::Adopt(host::MakeString("one"));
  for (const Value& member : {text, Int(0), Int(-3), Int(40000)}) {
    EXPECT_EQ(CallMethod(cam, velantor::kSelectorGrabToCast, {member}).code, kMoaErr_NoErr);
  }
  EXPECT_EQ(VelLiveGlobalBlockCount(), blocks);
  EXPECT_TRUE(host_.alerts().alerts().empty());
}

// A grab whose block cannot be had changes nothing: the member keeps the picture it had, no
// block is left behind, nothing is alerted.
TEST_F(CastTransferTest, AGrabThatGetsNoMemoryLeavesTheMemberAsItWas) {
  for (const MoaLong selector :
       {velantor::kSelectorGrabToCast, velantor::kSelectorMaskGrabToCast}) {
    SCOPED_TRACE(selector);
    Value cam = NewInstance();
    StoreFrame(8, 4, 3);
    std::memset(velantor::LibraryFrameStore().masked_output, 0x5A,
                static_cast<std::size_t>(velantor::LibraryFrameStore().frame_bytes));
    ASSERT_EQ(CallMethod(cam, selector, {Int(5)}).code, kMoaErr_NoErr);
    const std::vector<std::uint8_t> kept = host_.MemberPicture(5);
    ASSERT_FALSE(kept.empty());
    std::memset(velantor::LibraryFrameStore().masked_output, 0x33,
                static_cast<std::size_t>(velantor::LibraryFrameStore().frame_bytes));
    StoreFrame(16, 2, 4);
    const std::uint32_t blocks = VelLiveGlobalBlockCount();
    VelFailGlobalAlloc(1);
    EXPECT_EQ(CallMethod(cam, selector, {Int(5)}).code, kMoaErr_NoErr);
    VelFailGlobalAlloc(0);
    EXPECT_EQ(host_.MemberPicture(5), kept);
    EXPECT_EQ(VelLiveGlobalBlockCount(), blocks);
    EXPECT_TRUE(host_.alerts().alerts().empty());
  }
}

class MemberToDibTest : public HandMadeInstanceTest {};

TEST_F(MemberToDibTest, AnswersALockedCopyOrBeepsOnce) {
  PrepareFrameStore(6, 2, 3);
  ASSERT_EQ(record_.pDrPlayer->GetActiveMovie(&record_.pDrMovie), kMoaErr_NoErr);
  std::vector<std::uint8_t> picture(40 + 24 * 2, 0);
  BITMAPINFOHEADER header{40, 6, 2, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  std::memcpy(picture.data(), &header, sizeof header);
  picture[40] = 0x11;
  picture[40 + 47] = 0x22;
  ASSERT_TRUE(host_.SetMemberPicture(9, picture).ok());

  const std::uint32_t beeps = VelBeepCount();
  auto* dib = static_cast<std::uint8_t*>(script_->MemberToDIB(nullptr, 9));
  ASSERT_NE(dib, nullptr);
  EXPECT_EQ(0, std::memcmp(dib, picture.data(), picture.size()));
  EXPECT_EQ(VelBeepCount(), beeps);
  EXPECT_EQ(record_.pCast, nullptr);
  EXPECT_EQ(record_.pCastMem, nullptr);

  // The caller owns the block; the host's copy is untouched by what the caller does.
  dib[40] = 0x99;
  EXPECT_EQ(host_.MemberPicture(9)[40], 0x11);

  for (MoaLong empty : {10, 0}) {
    SCOPED_TRACE(empty);
    const std::uint32_t before = VelBeepCount();
    EXPECT_EQ(script_->MemberToDIB(nullptr, empty), nullptr);
    EXPECT_EQ(VelBeepCount(), before + 1);
  }
  // No memory for the copy: no picture, one beep, no block left behind, the member as it was.
  const std::uint32_t beeps_before = VelBeepCount();
  const std::uint32_t blocks = VelLiveGlobalBlockCount();
  VelFailGlobalAlloc(1);
  EXPECT_EQ(script_->MemberToDIB(nullptr, 9), nullptr);
  VelFailGlobalAlloc(0);
  EXPECT_EQ(VelBeepCount(), beeps_before + 1);
  EXPECT_EQ(VelLiveGlobalBlockCount(), blocks);
  EXPECT_EQ(host_.MemberPicture(9), picture);
  record_.pDrMovie->Release();
  record_.pDrMovie = nullptr;
}

}  // namespace
}  // namespace velantor_test
