// The frame-store methods in a process that has never started a capture: no geometry, no
// buffers. Its own program, so that no other test has touched the process-wide frame store.
#include <gtest/gtest.h>

#include "tests/xtra/xtra_fixture.h"

namespace velantor_test {
namespace {

TEST_F(XtraTest, FrameStoreMethodsBeforeAnyCaptureChangeNothing) {
  ASSERT_EQ(velantor::storage, 0);
  ASSERT_EQ(velantor::data_ptr, nullptr);
  ASSERT_EQ(velantor::bytesPP, 3);
  host::Value cam = NewInstance();
  for (MoaLong selector : {velantor::kSelectorRemember, velantor::kSelectorMaskSetBackground}) {
    host::CallResult r = CallMethod(cam, selector);
    EXPECT_EQ(r.code, kMoaErr_NoErr);
    EXPECT_EQ(r.result.kind(), host::ValueKind::kVoid);
  }
  EXPECT_EQ(velantor::olddata_ptr, nullptr);
  EXPECT_EQ(velantor::background_ptr, nullptr);
  EXPECT_TRUE(host_.alerts().alerts().empty());
}

}  // namespace
}  // namespace velantor_test
