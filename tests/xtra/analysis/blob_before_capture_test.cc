// The blob trackers in a process that has never started a capture: no geometry, no buffers.
// Its own program, so that no other test has touched the process-wide frame store.
#include <gtest/gtest.h>

#include <climits>

#include "capture/frame_store.h"
#include "host/values/value_format.h"
#include "tests/xtra/xtra_fixture.h"

namespace velantor_test {
namespace {

TEST_F(XtraTest, BlobTrackersBeforeAnyCaptureAnswerTheEmptyList) {
  ASSERT_EQ(velantor::LibraryFrameStore().frame_bytes, 0);
  ASSERT_EQ(velantor::LibraryFrameStore().current_pixels, nullptr);
  host::Value cam = NewInstance();
  const host::Value text = host::Value::Adopt(host::MakeString("x"));
  struct Case {
    MoaLong selector;
    std::vector<host::Value> args;
  };
  const Case cases[] = {
      {velantor::kSelectorTrackChangeBlobs, {}},
      {velantor::kSelectorTrackChangeBlobs, {Int(0), Int(0), Int(5)}},
      {velantor::kSelectorTrackChangeBlobs, {Int(INT_MIN), text, Int(INT_MAX)}},
      {velantor::kSelectorTrackColorBlobs, {}},
      {velantor::kSelectorTrackColorBlobs, {Int(0), Int(0), Int(0), Int(INT_MAX), Int(3)}},
      {velantor::kSelectorTrackColorBlobs, {text, Int(INT_MIN), Int(9), text, Int(INT_MIN)}},
  };
  for (const Case& c : cases) {
    host::CallResult r = CallMethod(cam, c.selector, c.args);
    EXPECT_EQ(r.code, kMoaErr_NoErr);
    EXPECT_EQ(host::FormatValue(r.result.get(), host_.symbols()), "[]");
  }
  EXPECT_EQ(velantor::LibraryFrameStore().remembered_pixels, nullptr);
  EXPECT_TRUE(host_.alerts().alerts().empty());
}

}  // namespace
}  // namespace velantor_test
