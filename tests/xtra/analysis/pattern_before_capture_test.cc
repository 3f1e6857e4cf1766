// TrackPattern in a process that has never started a capture: a 0 x 0 frame and no buffers.
// Its own program, so that no other test has touched the process-wide frame store.
#include <gtest/gtest.h>

#include <limits>

#include "capture/frame_store.h"
#include "host/values/value_format.h"
#include "tests/xtra/analysis/pattern_test_support.h"
#include "tests/xtra/xtra_fixture.h"

namespace velantor_test {
namespace {

TEST_F(XtraTest, TrackPatternBeforeAnyCaptureFindsNothingAndReadsNothing) {
  ASSERT_EQ(velantor::LibraryFrameStore().current_pixels, nullptr);
  ASSERT_EQ(velantor::LibraryFrameStore().remembered_pixels, nullptr);
  ASSERT_EQ(velantor::LibraryFrameStore().width, 0);
  ASSERT_EQ(velantor::LibraryFrameStore().height, 0);
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  struct Case {
    MoaRect find, look;
    const char* expected;
  };
  // Every block is empty in a 0 x 0 frame; the answer is the limited find rect's own place:
  // rect(10, 20, 50, 60) becomes left 10, top 20, right 0, bottom -1.
  const Case cases[] = {
      {RectLTRB(0, 0, 0, 0), RectLTRB(0, 0, 0, 0), "[point(0, 0), 52993]"},
      {RectLTRB(10, 20, 50, 60), RectLTRB(0, 0, 640, 480), "[point(5, 8), 52993]"},
      {RectLTRB(-kMax, -kMax, kMax, kMax), RectLTRB(-kMax, -kMax, kMax, kMax),
       "[point(0, 0), 52993]"},
  };
  host::Value cam = NewInstance();
  for (const Case& c : cases) {
    host::CallResult r = CallMethod(
        cam, velantor::kSelectorTrackPattern,
        {host::Value::Adopt(host::MakeRect(c.find)), host::Value::Adopt(host::MakeRect(c.look))});
    EXPECT_EQ(r.code, kMoaErr_NoErr);
    EXPECT_EQ(host::FormatValue(r.result.get(), host_.symbols()), c.expected);
  }
  EXPECT_TRUE(host_.alerts().alerts().empty());
}

}  // namespace
}  // namespace velantor_test
