// myalert: the author's messages reach the movie's alert handler, and halt only when asked.
#include <gtest/gtest.h>

#include <cstring>

#include "moa/moa_ids.h"
#include "shell/dll_globals.h"
#include "shell/script_interface.h"
#include "tests/xtra/xtra_fixture.h"

namespace velantor_test {
namespace {

// An instance record made by hand, so that the test can give it the active movie that only a
// running Call would otherwise hold.
class AlertTest : public XtraTest {
 protected:
  void SetUp() override {
    XtraTest::SetUp();
    std::memset(&record_, 0, sizeof record_);
    record_.header = MoaInstanceHeader{host_.callback(), host_.calloc(), &unknown_, nullptr};
    ASSERT_EQ(MoaCreate_CKorvaneScript(&record_), kMoaErr_NoErr);
    IMoaMmXScript* built = nullptr;
    ASSERT_EQ(Build_CKorvaneScript_IMoaMmXScript(&record_, &built), kMoaErr_NoErr);
    script_ = static_cast<CKorvaneScript_IMoaMmXScript*>(built);
  }
  void TearDown() override {
    script_->Release();
    MoaDestroy_CKorvaneScript(&record_);
  }

  struct CountingUnknown : IMoaUnknown {
    MoaError QueryInterface(const MoaInterfaceID*, void** ppv) override {
      *ppv = nullptr;
      return kMoaErr_NoInterface;
    }
    MoaUlong AddRef() override { return ++refs; }
    MoaUlong Release() override { return --refs; }
    MoaUlong refs = 1;
  };

  CountingUnknown unknown_;
  CKorvaneScript record_;
  CKorvaneScript_IMoaMmXScript* script_ = nullptr;
};

TEST_F(AlertTest, AlertsReachTheMovieInOrderAndHaltOnlyWhenAsked) {
  ASSERT_EQ(record_.pDrPlayer->GetActiveMovie(&record_.pDrMovie), kMoaErr_NoErr);
  const MoaUlong held = host_.OutstandingReferences();

  EXPECT_EQ(script_->myalert(nullptr, "Couldn't connect to capture device", 0), kMoaErr_NoErr);
  EXPECT_EQ(script_->myalert(nullptr, "", 0), kMoaErr_NoErr);
  EXPECT_EQ(host_.alerts().halts(), 0);
  EXPECT_EQ(script_->myalert(nullptr, "stop here", 1), kMoaErr_NoErr);

  EXPECT_EQ(host_.alerts().alerts(),
            (std::vector<std::string>{"Couldn't connect to capture device", "", "stop here"}));
  EXPECT_EQ(host_.alerts().halts(), 1);
  // The alert texts were released: no value is left behind in the scratch.
  EXPECT_EQ(host_.OutstandingReferences(), held);
  record_.pDrMovie->Release();
  record_.pDrMovie = nullptr;
}

TEST_F(AlertTest, WithoutAnActiveMovieNothingIsShown) {
  EXPECT_EQ(script_->myalert(nullptr, "lost", 1), kMoaErr_NoErr);
  EXPECT_TRUE(host_.alerts().alerts().empty());
  EXPECT_EQ(host_.alerts().halts(), 0);
}

}  // namespace
}  // namespace velantor_test
