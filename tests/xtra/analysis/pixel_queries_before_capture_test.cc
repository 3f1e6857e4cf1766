// The pixel queries and TrackColor in a process that has never started a capture: no
// geometry and no buffers. Its own program, so that no other test has touched the
// process-wide frame store.
#include <gtest/gtest.h>

#include <string>

#include "capture/frame_store.h"
#include "host/values/value_format.h"
#include "shell/method_table.h"
#include "tests/xtra/analysis/pixel_query_test_support.h"

namespace velantor_test {
namespace {

TEST_F(AnalysisMethodTest, QueriesWithoutAnyFrameReadNothingAndKeepTheirShape) {
  ASSERT_EQ(velantor::LibraryFrameStore().current_pixels, nullptr);
  ASSERT_EQ(velantor::LibraryFrameStore().height, 0);
  host::Value cam = NewInstance();
  auto format = [&](MoaLong selector, const std::vector<host::Value>& args) {
    host::CallResult r = CallMethod(cam, selector, args);
    EXPECT_EQ(r.code, kMoaErr_NoErr);
    return host::FormatValue(r.result.get(), host_.symbols());
  };
  EXPECT_EQ(format(velantor::kSelectorGetColors, {List({Point(0, 1), Point(3, 0)})}),
            "[-1, -1, -1, 0, 1, -1, -1, -1, 3, 0]");
  EXPECT_EQ(format(velantor::kSelectorGetGrays, {List({Point(0, 1)})}), "[-1, 0, 1]");
  EXPECT_EQ(format(velantor::kSelectorGetAllColors, {Rect(0, 0, 640, 481)}), "[]");
  EXPECT_EQ(format(velantor::kSelectorGetAllGrays, {Rect(0, 1, 1, 2)}), "[]");
  // No pixel to find: the start position point(0, height) with height 0, and no color.
  EXPECT_EQ(format(velantor::kSelectorTrackColor, {Int(1), Int(2), Int(3)}),
            "[point(0, 0), -1, -1, -1]");
  EXPECT_TRUE(host_.alerts().alerts().empty());
}

}  // namespace
}  // namespace velantor_test
