// The stage as a picture and the list of members holding pictures: what the host's programs
// read to show and save what an Xtra drew and grabbed.
#include <gtest/gtest.h>

#include <vector>

#include "host/services/director_host.h"
#include "tests/host/services/host_test_support.h"
#include "vfw/vfw_drawdib.h"
#include "win/win_window.h"

namespace {

using host_test::DibShape;
using host_test::MakePackedDib;

TEST(StageImageTest, IsTheStagesSizeAndBlackUntilDrawnInto) {
  host::DirectorHost host(host::DirectorHostOptions{"Director", "8.5", 6, 4});
  const host::Image blank = host.StageImage();
  EXPECT_EQ(blank.width, 6);
  EXPECT_EQ(blank.height, 4);
  EXPECT_EQ(blank.rgb, std::vector<std::uint8_t>(6 * 4 * 3, 0));

  // One blue-green-red pixel drawn at stage (4, 1).
  const BITMAPINFOHEADER header{40, 1, 1, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  const std::uint8_t pixel[4] = {30, 20, 10, 0};
  const HDC hdc = GetDC(host.stage_window());
  const HDRAWDIB drawdib = DrawDibOpen();
  ASSERT_TRUE(DrawDibDraw(drawdib, hdc, 4, 1, 1, 1, &header, pixel, 0, 0, 1, 1, 0));
  DrawDibClose(drawdib);
  ReleaseDC(host.stage_window(), hdc);

  const host::Image drawn = host.StageImage();
  std::vector<std::uint8_t> want(6 * 4 * 3, 0);
  want[(1 * 6 + 4) * 3 + 0] = 10;
  want[(1 * 6 + 4) * 3 + 1] = 20;
  want[(1 * 6 + 4) * 3 + 2] = 30;
  EXPECT_EQ(drawn.rgb, want);

  // Each host has a stage of its own.
  host::DirectorHost other(host::DirectorHostOptions{"Director", "8.5", 6, 4});
  EXPECT_EQ(other.StageImage().rgb, std::vector<std::uint8_t>(6 * 4 * 3, 0));
}

TEST(MemberNumbersTest, ListsTheMembersHoldingAPictureInAscendingOrder) {
  host::DirectorHost host;
  EXPECT_TRUE(host.MemberNumbers().empty());
  const std::vector<std::uint8_t> picture = MakePackedDib(DibShape{2, 2, 24});
  for (int number : {300, 7, 2, 32000, 1}) ASSERT_TRUE(host.SetMemberPicture(number, picture).ok());
  EXPECT_EQ(host.MemberNumbers(), (std::vector<int>{1, 2, 7, 300, 32000}));
  ASSERT_TRUE(host.SetMemberPicture(7, {}).ok());
  ASSERT_TRUE(host.SetMemberPicture(7, {}).ok());
  ASSERT_TRUE(host.SetMemberPicture(1, picture).ok());
  EXPECT_EQ(host.MemberNumbers(), (std::vector<int>{1, 2, 300, 32000}));
}

}  // namespace
