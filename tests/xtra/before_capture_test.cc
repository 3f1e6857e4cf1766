// The frame-store methods in a process that has never started a capture: no geometry, no
// buffers. Its own program, so that no other test has touched the process-wide frame store.
#include <gtest/gtest.h>

#include "capture/frame_store.h"
#include "host/values/value_format.h"
#include "tests/xtra/xtra_fixture.h"
#include "win/platform_control.h"

namespace velantor_test {
namespace {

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
