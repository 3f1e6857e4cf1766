// The stage methods in a process that has never started a capture: no drawing handle, no
// format, no frame. Its own program, so that no other test has started one.
#include <gtest/gtest.h>

#include "capture/frame_store.h"
#include "tests/xtra/xtra_fixture.h"

namespace velantor_test {
namespace {

TEST_F(XtraTest, StageMethodsBeforeAnyCaptureDrawNothing) {
  ASSERT_EQ(velantor::LibraryFrameStore().draw_dib, 0u);
  ASSERT_EQ(velantor::LibraryFrameStore().stage_dc, 0u);
  ASSERT_EQ(velantor::LibraryFrameStore().current_pixels, nullptr);
  host::Value cam = NewInstance();
  const host::Value source = host::Value::Adopt(host::MakeRect(MoaRect{0, 0, 240, 320}));
  const host::Value destination = host::Value::Adopt(host::MakeRect(MoaRect{0, 0, 480, 640}));
  for (MoaLong selector : {velantor::kSelectorShowVideo, velantor::kSelectorMaskShowMask}) {
    const host::CallResult r = CallMethod(cam, selector, {source, destination});
    EXPECT_EQ(r.code, kMoaErr_NoErr);
    EXPECT_EQ(r.result.kind(), host::ValueKind::kVoid);
  }
  const host::Image stage = host_.StageImage();
  ASSERT_EQ(stage.rgb.size(), 640u * 480 * 3);
  EXPECT_EQ(stage.rgb, std::vector<std::uint8_t>(stage.rgb.size(), 0));
  EXPECT_TRUE(host_.alerts().alerts().empty());
}

}  // namespace
}  // namespace velantor_test
