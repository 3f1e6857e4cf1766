// The application information an Xtra reads into fixed buffers.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "host/services/director_host.h"
#include "tests/host/services/host_test_support.h"

namespace {

using host_test::MoaRef;
using host_test::Query;

class AppInfoTest : public testing::Test {
 protected:
  AppInfoTest() : info_(Query<IMoaAppInfo>(host_.callback(), IID_IMoaAppInfo)) {}

  host::DirectorHost host_{host::DirectorHostOptions{.product = "Director", .version = "8.5.1"}};
  MoaRef<IMoaAppInfo> info_;
};

TEST_F(AppInfoTest, TextIsCopiedWithItsZeroAndCutToTheBuffer) {
  struct Case {
    MoaLong id;
    MoaLong buf_len;
    std::string expected;
  };
  const Case cases[] = {
      {kMoaAppInfo_ProductName, kMoaAppInfo_TextBufferSize, "Director"},
      {kMoaAppInfo_VersionString, kMoaAppInfo_TextBufferSize, "8.5.1"},
      {kMoaAppInfo_ProductName, 9, "Director"},  // exactly fits with its zero
      {kMoaAppInfo_ProductName, 8, "Directo"},
      {kMoaAppInfo_VersionString, 2, "8"},
      {kMoaAppInfo_VersionString, 1, ""},
  };
  ASSERT_NE(info_, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "id " << c.id << ", bufLen " << c.buf_len);
    char buf[kMoaAppInfo_TextBufferSize + 1];
    std::fill(std::begin(buf), std::end(buf), '#');
    ASSERT_EQ(info_->GetInfo(c.id, buf, c.buf_len), kMoaErr_NoErr);
    EXPECT_EQ(std::string(buf), c.expected);
    // Nothing written past the buffer the caller declared.
    EXPECT_EQ(buf[c.buf_len], '#');
  }
}

TEST_F(AppInfoTest, SetTextsAreWhatLaterCallsAnswer) {
  host_.SetVersionText("11.0 beta");
  host_.SetProductName("Shockwave");
  char buf[kMoaAppInfo_TextBufferSize];
  ASSERT_EQ(info_->GetInfo(kMoaAppInfo_VersionString, buf, sizeof buf), kMoaErr_NoErr);
  EXPECT_STREQ(buf, "11.0 beta");
  ASSERT_EQ(info_->GetInfo(kMoaAppInfo_ProductName, buf, sizeof buf), kMoaErr_NoErr);
  EXPECT_STREQ(buf, "Shockwave");
}

TEST_F(AppInfoTest, BadRequestsFailAndLeaveTheBufferAlone) {
  struct Case {
    const char* what;
    MoaLong id;
    bool null_buf;
    MoaLong buf_len;
  };
  const Case cases[] = {
      {"unknown id", 7, false, kMoaAppInfo_TextBufferSize},
      {"id below the known ones", 4, false, kMoaAppInfo_TextBufferSize},
      {"zero length", kMoaAppInfo_ProductName, false, 0},
      {"negative length", kMoaAppInfo_VersionString, false, -1},
      {"null buffer", kMoaAppInfo_ProductName, true, kMoaAppInfo_TextBufferSize},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    char buf[kMoaAppInfo_TextBufferSize];
    std::fill(std::begin(buf), std::end(buf), '#');
    EXPECT_EQ(info_->GetInfo(c.id, c.null_buf ? nullptr : buf, c.buf_len), kMoaErr_BadParam);
    EXPECT_EQ(buf[0], '#');
  }
}

}  // namespace
