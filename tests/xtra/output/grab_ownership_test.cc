// Every grab hands the host a new block; the host must free the one it replaces and, when the
// member's picture goes or the host goes, the last one. Global blocks live in the platform's
// handle table, which is never torn down, so a lost block would not show up as a heap leak:
// the live-block count is what proves none is lost.
#include <gtest/gtest.h>

#include <memory>

#include "tests/xtra/xtra_fixture.h"
#include "win/platform_control.h"

namespace velantor_test {
namespace {

using GrabOwnershipTest = FreshFrameStoreTest;

TEST_F(GrabOwnershipTest, ManyGrabsKeepOneBlockPerMemberAndTheHostFreesThemAll) {
  // The frame buffers are global blocks too, kept while the library is loaded: counted before.
  PrepareFrameStore(32, 24, 3);
  const std::uint32_t before = VelLiveGlobalBlockCount();
  {
    auto host = std::make_unique<host::DirectorHost>();
    host->alerts().set_echo(false);
    MoaError error = 0;
    host::Value cam = host::XtraInstance::New(*host, LinkedScriptClass(), &error);
    ASSERT_EQ(error, kMoaErr_NoErr);
    const auto grab = [&](MoaLong selector, std::int32_t member) {
      const host::Value number = host::Value::Adopt(host::MakeInteger(member));
      ASSERT_EQ(host::InstanceOf(cam)->Call(selector, {number}).code, kMoaErr_NoErr);
    };
    for (int i = 0; i < 500; ++i) {
      grab(velantor::kSelectorGrabToCast, 3);
      grab(velantor::kSelectorMaskGrabToCast, 4 + i % 2);
    }
    EXPECT_EQ(VelLiveGlobalBlockCount(), before + 3);
    EXPECT_EQ(host->MemberNumbers(), (std::vector<int>{3, 4, 5}));

    ASSERT_TRUE(host->SetMemberPicture(4, {}).ok());
    EXPECT_EQ(VelLiveGlobalBlockCount(), before + 2);
    cam = host::Value();
  }
  EXPECT_EQ(VelLiveGlobalBlockCount(), before);
}

}  // namespace
}  // namespace velantor_test
