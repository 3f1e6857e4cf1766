// myalert: the author's messages reach the movie's alert handler, and halt only when asked.
#include <gtest/gtest.h>

#include "tests/xtra/xtra_fixture.h"

namespace velantor_test {
namespace {

class AlertTest : public HandMadeInstanceTest {};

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
