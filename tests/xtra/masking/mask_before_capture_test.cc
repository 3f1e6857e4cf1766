// The mask methods before any capture has allocated the frame store: each answers 0 and the
// empty list and touches no buffer; an image fill set then keeps the empty layout it was
// converted to once a capture starts. Its own program, so that no other test has allocated
// the buffers first.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "capture/frame_store.h"
#include "tests/xtra/masking/mask_pipeline_fixture.h"
#include "vfw/vfw_bitmap.h"

namespace velantor_test {
namespace {

TEST_F(MaskPipelineTest, BeforeTheFirstCaptureMaskingAnswersTheEmptyListAndTouchesNothing) {
  // Its second half allocates the frame store for good, so only the first run in a process
  // (--gtest_repeat runs it again) sees the store untouched.
  static int runs = 0;
  if (++runs > 1) GTEST_SKIP() << "runs once per process: the first run allocated the buffers";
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
  velantor::LibraryFrameStore().refinement.soft_edge = 0;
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
