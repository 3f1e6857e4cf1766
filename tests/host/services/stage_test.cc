// The stage window: a live window of the Windows stand-in for as long as the host lives.
#include <gtest/gtest.h>

#include <memory>

#include "host/services/director_host.h"
#include "tests/host/services/host_test_support.h"
#include "win/platform_control.h"
#include "win/win_window.h"

namespace {

using host_test::MoaRef;
using host_test::Query;

// The stage is reached by walking player, then active movie, then stage, returning null if any
// step fails. The player and movie references are released on return, so only the stage's
// reference stays counted.
MoaRef<IMoaDrStage> StageOf(host::DirectorHost& host) {
  const MoaRef<IMoaDrPlayer> player = Query<IMoaDrPlayer>(host.callback(), IID_IMoaDrPlayer);
  IMoaDrMovie* movie = nullptr;
  if (player == nullptr || player->GetActiveMovie(&movie) != kMoaErr_NoErr) return nullptr;
  const MoaRef<IMoaDrMovie> held_movie(movie);
  IMoaDrStage* stage = nullptr;
  if (held_movie->GetStage(&stage) != kMoaErr_NoErr) return nullptr;
  return MoaRef<IMoaDrStage>(stage);
}

TEST(StageTest, NativeWindowRecordNamesTheLiveStageWindowOfTheAskedSize) {
  host::DirectorHost host(host::DirectorHostOptions{.stage_width = 320, .stage_height = 240});
  const MoaRef<IMoaDrStage> stage = StageOf(host);
  ASSERT_NE(stage, nullptr);

  // The record is seeded with values the call should not leave, so the expectations below show
  // that it fills in every field.
  MoaDrNativeWindow record{0xFFFFFFFFu, 0xFFFFFFFFu, 0, 0xFFFFFFFFu};
  ASSERT_EQ(stage->GetNativeWindow(&record), kMoaErr_NoErr);
  EXPECT_EQ(record.recordSize, 16u);
  EXPECT_EQ(record.windowKind, kMoaDrWindowKind_Win32);
  EXPECT_EQ(record.hwnd, host.stage_window());
  EXPECT_EQ(record.reserved, 0u);

  EXPECT_TRUE(IsWindow(record.hwnd));
  RECT client{};
  // The client area, not the outer frame, has the size that was asked for.
  ASSERT_TRUE(GetClientRect(record.hwnd, &client));
  EXPECT_EQ(client.right - client.left, 320);
  EXPECT_EQ(client.bottom - client.top, 240);
}

TEST(StageTest, HostsAliveTogetherHaveTheirOwnStages) {
  host::DirectorHost first;
  host::DirectorHost second;
  EXPECT_TRUE(IsWindow(first.stage_window()));
  EXPECT_TRUE(IsWindow(second.stage_window()));
  EXPECT_NE(first.stage_window(), second.stage_window());
}

TEST(StageTest, DestroyingTheHostDestroysTheStageWindow) {
  // Counting relative to the number of windows already live shows that a host makes exactly one
  // window and destroys it with itself.
  const std::uint32_t windows_before = VelLiveWindowCount();
  auto host = std::make_unique<host::DirectorHost>();
  const HWND stage = host->stage_window();
  EXPECT_EQ(VelLiveWindowCount(), windows_before + 1);
  host.reset();
  EXPECT_FALSE(IsWindow(stage));
  EXPECT_EQ(VelLiveWindowCount(), windows_before);
}

}  // namespace
