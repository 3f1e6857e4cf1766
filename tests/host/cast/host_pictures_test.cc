// Pictures crossing between the host's member slots, where the Xtra's grabs land, and a cast
// library's bitmap members.
#include "host/cast/host_pictures.h"

#include <gtest/gtest.h>

#include <vector>

#include "host/imaging/dib_image.h"
#include "host/services/director_host.h"
#include "tests/host/imaging/imaging_test_support.h"

namespace cast {
namespace {

using imaging_test::DistinctPicture;
using imaging_test::SameImage;

class HostPicturesTest : public testing::Test {
 protected:
  host::DirectorHost host_{host::DirectorHostOptions{"Director", "8.5", 8, 6}};
  CastLibrary library_;
};

TEST_F(HostPicturesTest, GrabbedPicturesBecomeBitmapMembersKeepingTheirNames) {
  const host::Image grab = DistinctPicture(6, 4);
  ASSERT_TRUE(host_.SetMemberPicture(3, host::PackedDibFromImage(grab)).ok());
  ASSERT_TRUE(host_.SetMemberPicture(32000, host::PackedDibFromImage(DistinctPicture(1, 1))).ok());
  CastMember named;
  named.name = "snapshot";
  named.data = ShapeMember{};
  ASSERT_TRUE(library_.Set(3, named).ok());
  named.name = "untouched";
  ASSERT_TRUE(library_.Set(4, named).ok());

  ASSERT_TRUE(ImportHostPictures(host_, library_).ok());

  EXPECT_EQ(library_.Numbers(), (std::vector<int>{3, 4, 32000}));
  const CastMember* member = library_.Get(library_.Find("snapshot"));
  ASSERT_NE(member, nullptr);
  EXPECT_EQ(member->number, 3);
  ASSERT_EQ(member->type(), MemberType::kBitmap);
  EXPECT_TRUE(SameImage(std::get<BitmapMember>(member->data).picture, grab));
  EXPECT_EQ(std::get<BitmapMember>(member->data).depth, 24);
  EXPECT_EQ(member->regPoint, (MemberPoint{3, 2}));
  EXPECT_EQ(library_.Get(4)->type(), MemberType::kShape);
  EXPECT_EQ(library_.Get(32000)->name, "");
}

TEST_F(HostPicturesTest, BitmapMembersGoToTheHostAndOtherMembersAreRefused) {
  const host::Image picture = DistinctPicture(5, 3);
  BitmapMember bitmap;
  bitmap.picture = picture;
  ASSERT_TRUE(library_.Set(7, BitmapCastMember("logo", bitmap)).ok());
  CastMember shape;
  shape.data = ShapeMember{};
  ASSERT_TRUE(library_.Set(8, shape).ok());

  ASSERT_TRUE(ExportBitmapToHost(library_, 7, host_).ok());
  EXPECT_EQ(host_.MemberPicture(7), host::PackedDibFromImage(picture));

  for (const int number : {8, 9, 0}) {
    SCOPED_TRACE(number);
    const host::Status exported = ExportBitmapToHost(library_, number, host_);
    ASSERT_FALSE(exported.ok());
    EXPECT_NE(exported.error().find("no bitmap member"), std::string::npos);
    EXPECT_TRUE(host_.MemberPicture(number).empty());
  }
}

// Only the slots changed since the count given are read: a member the script renamed keeps
// its name, a picture made elsewhere is left alone, and a slot emptied since takes its bitmap
// member with it while other kinds stay.
TEST_F(HostPicturesTest, ChangedSlotsOnlyAreCopied) {
  ASSERT_TRUE(host_.SetMemberPicture(1, host::PackedDibFromImage(DistinctPicture(2, 2))).ok());
  ASSERT_TRUE(host_.SetMemberPicture(2, host::PackedDibFromImage(DistinctPicture(3, 3))).ok());
  ASSERT_TRUE(ImportHostPictures(host_, library_).ok());
  const std::uint64_t seen = host_.MemberPictureChanges();
  library_.Get(1)->name = "first";
  BitmapMember elsewhere;
  elsewhere.picture = DistinctPicture(9, 9);
  ASSERT_TRUE(library_.Set(4, BitmapCastMember("kept", elsewhere)).ok());
  CastMember shape;
  shape.data = ShapeMember{};
  ASSERT_TRUE(library_.Set(6, shape).ok());

  const host::Image grab = DistinctPicture(5, 1);
  ASSERT_TRUE(host_.SetMemberPicture(1, host::PackedDibFromImage(grab)).ok());
  ASSERT_TRUE(host_.SetMemberPicture(2, {}).ok());
  ASSERT_TRUE(host_.SetMemberPicture(6, host::PackedDibFromImage(grab)).ok());
  ASSERT_TRUE(host_.SetMemberPicture(6, {}).ok());

  ASSERT_TRUE(ImportHostPicturesChangedSince(host_, library_, seen).ok());
  EXPECT_EQ(library_.Numbers(), (std::vector<int>{1, 4, 6}));
  EXPECT_EQ(library_.Get(1)->name, "first");
  EXPECT_TRUE(SameImage(std::get<BitmapMember>(library_.Get(1)->data).picture, grab));
  EXPECT_TRUE(SameImage(std::get<BitmapMember>(library_.Get(4)->data).picture, elsewhere.picture));
  EXPECT_EQ(library_.Get(6)->type(), MemberType::kShape);
}

}  // namespace
}  // namespace cast
