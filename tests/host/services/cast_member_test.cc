// Pictures of cast library 1 as an Xtra exchanges them: packed DIBs in global blocks, with
// every block accounted for.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

#include "host/services/director_host.h"
#include "tests/host/error_text.h"
#include "tests/host/services/host_test_support.h"
#include "win/platform_control.h"

namespace {

using host_test::BlockBytes;
using host_test::BlockHolding;
using host_test::DibShape;
using host_test::MakePackedDib;
using host_test::MoaRef;
using host_test::Query;

constexpr std::uint32_t kUntouched = 0xDEADBEEFu;

class CastMemberTest : public testing::Test {
 protected:
  CastMemberTest()
      : blocks_before_(VelLiveGlobalBlockCount()), host_(std::make_unique<host::DirectorHost>()) {
    image_ = host_->symbols().Intern("Image");
    win_dib_ = host_->symbols().Intern("winDIB");
  }

  MoaRef<IMoaDrCast> Cast() {
    const MoaRef<IMoaDrPlayer> player = Query<IMoaDrPlayer>(host_->callback(), IID_IMoaDrPlayer);
    IMoaDrMovie* movie = nullptr;
    if (player->GetActiveMovie(&movie) != kMoaErr_NoErr) return nullptr;
    const MoaRef<IMoaDrMovie> held_movie(movie);
    IMoaDrCast* cast = nullptr;
    if (held_movie->GetCastFromIndex(1, &cast) != kMoaErr_NoErr) return nullptr;
    return MoaRef<IMoaDrCast>(cast);
  }

  MoaRef<IMoaDrCastMem> Member(MoaLong number) {
    IMoaDrCastMem* member = nullptr;
    if (Cast()->GetCastMem(number, &member) != kMoaErr_NoErr) return nullptr;
    return MoaRef<IMoaDrCastMem>(member);
  }

  // A media record made the way an Xtra makes one, through the host's utilities.
  MoaDrMediaInfo Info(std::uint32_t media, MoaMmSymbol label, MoaMmSymbol format) {
    const MoaRef<IMoaDrUtils> utils = Query<IMoaDrUtils>(host_->callback(), IID_IMoaDrUtils);
    MoaDrMediaInfo info{};
    EXPECT_EQ(utils->NewMediaInfo(label, format, media, 0, nullptr, &info), kMoaErr_NoErr);
    return info;
  }
  MoaDrMediaInfo PictureInfo(std::uint32_t media = kUntouched) {
    return Info(media, image_, win_dib_);
  }

  // Global blocks alive beyond those that existed before the test.
  std::uint32_t BlocksAlive() const { return VelLiveGlobalBlockCount() - blocks_before_; }

  const std::uint32_t blocks_before_;
  std::unique_ptr<host::DirectorHost> host_;
  MoaMmSymbol image_ = 0;
  MoaMmSymbol win_dib_ = 0;
};

TEST_F(CastMemberTest, NewMediaInfoCarriesEveryField) {
  const MoaRef<IMoaDrUtils> utils = Query<IMoaDrUtils>(host_->callback(), IID_IMoaDrUtils);
  int aux = 0;
  MoaDrMediaInfo info{};
  ASSERT_EQ(utils->NewMediaInfo(image_, win_dib_, 1234u, 5, &aux, &info), kMoaErr_NoErr);
  EXPECT_EQ(info.labelSymbol, image_);
  EXPECT_EQ(info.formatSymbol, win_dib_);
  EXPECT_EQ(info.mediaData, 1234u);
  EXPECT_EQ(info.options, 5);
  EXPECT_EQ(info.aux, &aux);
  EXPECT_EQ(utils->NewMediaInfo(image_, win_dib_, 0, 0, nullptr, nullptr), kMoaErr_BadParam);
}

TEST_F(CastMemberTest, MediaRoundTripsAndGetMediaHandsOutACopy) {
  const std::vector<std::uint8_t> picture = MakePackedDib({4, 3, 24});
  const MoaRef<IMoaDrCastMem> member = Member(5);
  ASSERT_NE(member, nullptr);

  const HGLOBAL given = BlockHolding(picture);
  MoaDrMediaInfo set = PictureInfo(given);
  ASSERT_EQ(member->SetMedia(&set), kMoaErr_NoErr);
  EXPECT_EQ(host_->MemberPicture(5), picture);
  EXPECT_EQ(BlocksAlive(), 1u);  // the member keeps the block it was given

  MoaDrMediaInfo got = PictureInfo();
  ASSERT_EQ(member->GetMedia(&got), kMoaErr_NoErr);
  EXPECT_NE(got.mediaData, given);
  EXPECT_EQ(BlockBytes(got.mediaData), picture);
  EXPECT_EQ(BlocksAlive(), 2u);

  // The copy is the caller's: changing and freeing it leaves the member's picture alone.
  void* copy = GlobalLock(got.mediaData);
  std::memset(copy, 0, picture.size());
  GlobalUnlock(got.mediaData);
  EXPECT_EQ(GlobalFree(got.mediaData), 0u);
  EXPECT_EQ(host_->MemberPicture(5), picture);
}

TEST_F(CastMemberTest, MembersOfOneSlotShareItsPictureAndOtherSlotsDoNot) {
  const std::vector<std::uint8_t> picture = MakePackedDib({2, 2, 32});
  MoaDrMediaInfo set = PictureInfo(BlockHolding(picture));
  ASSERT_EQ(Member(7)->SetMedia(&set), kMoaErr_NoErr);

  MoaDrMediaInfo got = PictureInfo();
  ASSERT_EQ(Member(7)->GetMedia(&got), kMoaErr_NoErr);
  EXPECT_EQ(BlockBytes(got.mediaData), picture);
  GlobalFree(got.mediaData);
  EXPECT_TRUE(host_->MemberPicture(8).empty());
}

// A picture asked for where none was loaded is mostly a forgotten picture file: the alert sink
// hears of each such member once, however often the Xtra asks.
TEST_F(CastMemberTest, AskingForAMissingPictureIsReportedOncePerMember) {
  const HGLOBAL given = BlockHolding(MakePackedDib({2, 2, 24}));
  MoaDrMediaInfo set = PictureInfo(given);
  ASSERT_EQ(Member(3)->SetMedia(&set), kMoaErr_NoErr);
  for (const MoaLong number : {7, 3, 7, 9, 7}) {
    MoaDrMediaInfo got = PictureInfo();
    const MoaError asked = Member(number)->GetMedia(&got);
    if (number == 3) {
      ASSERT_EQ(asked, kMoaErr_NoErr);
      GlobalFree(got.mediaData);
    } else {
      EXPECT_EQ(asked, kMoaDrErr_MediaFormatNotSupported);
    }
  }
  EXPECT_EQ(host_->alerts().missing_pictures(), (std::vector<int>{7, 9}));
  // Clearing the sink after the reports were shown does not report them again.
  host_->alerts().Clear();
  MoaDrMediaInfo again = PictureInfo();
  EXPECT_EQ(Member(7)->GetMedia(&again), kMoaDrErr_MediaFormatNotSupported);
  EXPECT_TRUE(host_->alerts().missing_pictures().empty());
  EXPECT_TRUE(host_->alerts().alerts().empty());
}

TEST_F(CastMemberTest, AcceptsEveryDepthAndLayoutOfPackedDib) {
  struct Case {
    const char* what;
    DibShape shape;
    std::size_t slack;
  };
  const Case cases[] = {
      {"8-bit without color table, rows padded", {3, 2, 8}, 0},
      {"8-bit with a full color table", {4, 4, 8, 256}, 0},
      {"8-bit with a short color table", {5, 1, 8, 16}, 0},
      {"16-bit, odd width", {3, 3, 16}, 0},
      {"24-bit, one pixel wide", {1, 5, 24}, 0},
      {"32-bit", {6, 2, 32}, 0},
      {"top-down rows", {4, -3, 24}, 0},
      {"block longer than the picture", {2, 2, 24}, 13},
  };
  const MoaRef<IMoaDrCastMem> member = Member(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::uint8_t> picture = MakePackedDib(c.shape);
    picture.resize(picture.size() + c.slack, 0x77);
    MoaDrMediaInfo set = PictureInfo(BlockHolding(picture));
    EXPECT_EQ(member->SetMedia(&set), kMoaErr_NoErr);
    EXPECT_EQ(host_->MemberPicture(1), picture);
  }
  // Each picture replaced the one before it.
  EXPECT_EQ(BlocksAlive(), 1u);
}

std::vector<std::uint8_t> WithHeaderField(std::vector<std::uint8_t> dib, std::size_t offset,
                                          std::int64_t value, std::size_t width) {
  std::memcpy(dib.data() + offset, &value, width);  // little-endian, as the header is
  return dib;
}

TEST_F(CastMemberTest, RefusesWhatIsNoPackedDibAndKeepsItsPicture) {
  const std::vector<std::uint8_t> valid = MakePackedDib({4, 2, 24});
  constexpr std::size_t kBiSize = 0, kBiWidth = 4, kBiHeight = 8, kBiBitCount = 14;
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
  };
  std::vector<std::uint8_t> truncated = valid;
  truncated.pop_back();
  const Case cases[] = {
      {"shorter than a header", std::vector<std::uint8_t>(valid.begin(), valid.begin() + 39)},
      {"header only", std::vector<std::uint8_t>(valid.begin(), valid.begin() + 40)},
      {"last row one byte short", truncated},
      {"header size 12", WithHeaderField(valid, kBiSize, 12, 4)},
      {"header size 124", WithHeaderField(valid, kBiSize, 124, 4)},
      {"width 0", WithHeaderField(valid, kBiWidth, 0, 4)},
      {"negative width", WithHeaderField(valid, kBiWidth, -4, 4)},
      {"height 0", WithHeaderField(valid, kBiHeight, 0, 4)},
      {"1 bit per pixel", WithHeaderField(valid, kBiBitCount, 1, 2)},
      {"4 bits per pixel", WithHeaderField(valid, kBiBitCount, 4, 2)},
      {"15 bits per pixel", WithHeaderField(valid, kBiBitCount, 15, 2)},
      {"0 bits per pixel", WithHeaderField(valid, kBiBitCount, 0, 2)},
      {"size that overflows 32-bit arithmetic",
       WithHeaderField(WithHeaderField(valid, kBiWidth, INT_MAX, 4), kBiHeight, INT_MAX, 4)},
      {"most negative height", WithHeaderField(valid, kBiHeight, INT_MIN, 4)},
  };

  const std::vector<std::uint8_t> kept = MakePackedDib({2, 2, 8}, 99);
  ASSERT_TRUE(host_->SetMemberPicture(3, kept).ok());
  const MoaRef<IMoaDrCastMem> member = Member(3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const HGLOBAL block = BlockHolding(c.bytes);
    MoaDrMediaInfo set = PictureInfo(block);
    EXPECT_EQ(member->SetMedia(&set), kMoaErr_BadParam);
    EXPECT_EQ(host_->MemberPicture(3), kept);
    // Still the caller's, intact, and the caller's to free.
    EXPECT_EQ(BlockBytes(block), c.bytes);
    EXPECT_EQ(GlobalFree(block), 0u);
    EXPECT_EQ(host_test::ErrorText(host_->SetMemberPicture(3, c.bytes)), "not a packed DIB");
    EXPECT_EQ(host_->MemberPicture(3), kept);
  }
  EXPECT_EQ(BlocksAlive(), 1u);
}

TEST_F(CastMemberTest, RefusesHandlesThatNameNoBlock) {
  const HGLOBAL freed = BlockHolding(MakePackedDib({2, 2, 24}));
  GlobalFree(freed);
  const MoaRef<IMoaDrCastMem> member = Member(3);
  for (const HGLOBAL handle : {HGLOBAL{0}, freed}) {
    MoaDrMediaInfo set = PictureInfo(handle);
    EXPECT_EQ(member->SetMedia(&set), kMoaErr_BadParam) << handle;
  }
  EXPECT_TRUE(host_->MemberPicture(3).empty());
}

TEST_F(CastMemberTest, RefusesABlockAnotherMemberAlreadyOwns) {
  const std::vector<std::uint8_t> picture = MakePackedDib({2, 2, 24});
  MoaDrMediaInfo set = PictureInfo(BlockHolding(picture));
  ASSERT_EQ(Member(1)->SetMedia(&set), kMoaErr_NoErr);
  // The Xtra gave that block away with the first call; handing it on again is its mistake,
  // which must not make two members free one block.
  EXPECT_EQ(Member(2)->SetMedia(&set), kMoaErr_BadParam);
  EXPECT_TRUE(host_->MemberPicture(2).empty());
  EXPECT_EQ(host_->MemberPicture(1), picture);
  EXPECT_EQ(BlocksAlive(), 1u);
}

TEST_F(CastMemberTest, OnlyImageInWinDibFormatIsExchanged) {
  const std::vector<std::uint8_t> kept = MakePackedDib({2, 2, 24});
  ASSERT_TRUE(host_->SetMemberPicture(2, kept).ok());
  const MoaRef<IMoaDrCastMem> member = Member(2);
  const MoaMmSymbol sound = host_->symbols().Intern("Sound");
  const MoaMmSymbol pict = host_->symbols().Intern("PICT");
  for (const auto& [label, format] : {std::pair{sound, win_dib_}, std::pair{image_, pict},
                                      std::pair{win_dib_, image_}, std::pair{0, 0}}) {
    SCOPED_TRACE(testing::Message() << label << "/" << format);
    const HGLOBAL block = BlockHolding(MakePackedDib({3, 3, 24}));
    MoaDrMediaInfo set = Info(block, label, format);
    EXPECT_EQ(member->SetMedia(&set), kMoaDrErr_MediaFormatNotSupported);
    EXPECT_EQ(GlobalFree(block), 0u);

    MoaDrMediaInfo got = Info(kUntouched, label, format);
    EXPECT_EQ(member->GetMedia(&got), kMoaDrErr_MediaFormatNotSupported);
    EXPECT_EQ(got.mediaData, kUntouched);
  }
  EXPECT_EQ(host_->MemberPicture(2), kept);

  // Symbols are case-insensitive, so any spelling of the names is the same media.
  MoaDrMediaInfo got =
      Info(kUntouched, host_->symbols().Intern("IMAGE"), host_->symbols().Intern("windib"));
  ASSERT_EQ(member->GetMedia(&got), kMoaErr_NoErr);
  EXPECT_EQ(BlockBytes(got.mediaData), kept);
  GlobalFree(got.mediaData);
}

TEST_F(CastMemberTest, EmptySlotHasNoMediaToGive) {
  const MoaRef<IMoaDrCastMem> member = Member(9);
  ASSERT_NE(member, nullptr);
  MoaDrMediaInfo got = PictureInfo();
  EXPECT_EQ(member->GetMedia(&got), kMoaDrErr_MediaFormatNotSupported);
  EXPECT_EQ(got.mediaData, kUntouched);
  EXPECT_EQ(BlocksAlive(), 0u);
}

TEST_F(CastMemberTest, NullRecordsAreRefused) {
  const MoaRef<IMoaDrCastMem> member = Member(1);
  EXPECT_EQ(member->SetMedia(nullptr), kMoaErr_BadParam);
  EXPECT_EQ(member->GetMedia(nullptr), kMoaErr_BadParam);
}

TEST_F(CastMemberTest, ReplacingAPictureFreesTheOldBlock) {
  const MoaRef<IMoaDrCastMem> member = Member(4);
  MoaDrMediaInfo first = PictureInfo(BlockHolding(MakePackedDib({2, 2, 24}, 1)));
  ASSERT_EQ(member->SetMedia(&first), kMoaErr_NoErr);
  const std::vector<std::uint8_t> second_picture = MakePackedDib({3, 1, 32}, 2);
  MoaDrMediaInfo second = PictureInfo(BlockHolding(second_picture));
  ASSERT_EQ(member->SetMedia(&second), kMoaErr_NoErr);
  EXPECT_EQ(BlocksAlive(), 1u);
  EXPECT_EQ(host_->MemberPicture(4), second_picture);

  // Handing the member the block it already holds must not free it from under itself.
  ASSERT_EQ(member->SetMedia(&second), kMoaErr_NoErr);
  EXPECT_EQ(host_->MemberPicture(4), second_picture);

  ASSERT_TRUE(host_->SetMemberPicture(4, MakePackedDib({1, 1, 8})).ok());
  EXPECT_EQ(BlocksAlive(), 1u);
  ASSERT_TRUE(host_->SetMemberPicture(4, {}).ok());
  EXPECT_TRUE(host_->MemberPicture(4).empty());
  EXPECT_EQ(BlocksAlive(), 0u);
}

// The count a reader compares to learn whether any picture changed, and which slots did: a
// grab through SetMedia counts as the host's own SetMemberPicture does; handing a slot what
// it already holds, or emptying an empty slot, changes nothing.
TEST_F(CastMemberTest, PictureChangesAreCountedPerSlot) {
  EXPECT_EQ(host_->MemberPictureChanges(), 0u);
  EXPECT_TRUE(host_->MemberPicturesChangedSince(0).empty());

  ASSERT_TRUE(host_->SetMemberPicture(7, MakePackedDib({2, 2, 24})).ok());
  ASSERT_TRUE(host_->SetMemberPicture(3, MakePackedDib({1, 1, 24})).ok());
  const std::uint64_t after_two = host_->MemberPictureChanges();
  EXPECT_EQ(after_two, 2u);
  EXPECT_EQ(host_->MemberPicturesChangedSince(0), (std::vector<int>{3, 7}));
  EXPECT_EQ(host_->MemberPicturesChangedSince(1), (std::vector<int>{3}));

  ASSERT_TRUE(host_->SetMemberPicture(9, {}).ok());  // already empty
  EXPECT_EQ(host_->MemberPictureChanges(), after_two);

  const MoaRef<IMoaDrCastMem> member = Member(5);
  ASSERT_NE(member, nullptr);
  MoaDrMediaInfo grab = PictureInfo(BlockHolding(MakePackedDib({3, 2, 24})));
  ASSERT_EQ(member->SetMedia(&grab), kMoaErr_NoErr);
  ASSERT_EQ(member->SetMedia(&grab), kMoaErr_NoErr);  // the block it already holds
  ASSERT_TRUE(host_->SetMemberPicture(7, {}).ok());
  EXPECT_EQ(host_->MemberPictureChanges(), after_two + 2);
  EXPECT_EQ(host_->MemberPicturesChangedSince(after_two), (std::vector<int>{5, 7}));
  EXPECT_TRUE(host_->MemberPicturesChangedSince(after_two + 2).empty());
  EXPECT_TRUE(host_->MemberPicturesChangedSince(after_two + 100).empty());
}

TEST_F(CastMemberTest, MemberNumbersOutside1To32000AreRefused) {
  const MoaRef<IMoaDrCast> cast = Cast();
  for (const MoaLong number : {0, -1, 32001, INT_MIN, INT_MAX}) {
    SCOPED_TRACE(number);
    IMoaDrCastMem* member = reinterpret_cast<IMoaDrCastMem*>(host_.get());
    EXPECT_EQ(cast->GetCastMem(number, &member), kMoaDrErr_MemberNotFound);
    EXPECT_EQ(member, nullptr);
    EXPECT_TRUE(host_->MemberPicture(number).empty());
    EXPECT_EQ(host_test::ErrorText(host_->SetMemberPicture(number, MakePackedDib({1, 1, 24}))),
              "no such member in cast library 1");
  }
  EXPECT_EQ(BlocksAlive(), 0u);
  for (const MoaLong number : {1, 32000}) {
    IMoaDrCastMem* member = nullptr;
    EXPECT_EQ(cast->GetCastMem(number, &member), kMoaErr_NoErr) << number;
    ASSERT_NE(member, nullptr);
    member->Release();
  }
}

TEST_F(CastMemberTest, MemberObjectsAreCountedUntilReleased) {
  MoaRef<IMoaDrCast> cast = Cast();
  IMoaDrCastMem* first = nullptr;
  IMoaDrCastMem* second = nullptr;
  ASSERT_EQ(cast->GetCastMem(10, &first), kMoaErr_NoErr);
  ASSERT_EQ(cast->GetCastMem(10, &second), kMoaErr_NoErr);
  EXPECT_NE(first, second);
  EXPECT_EQ(host_->OutstandingReferences(), 3u);  // the cast and two members
  first->Release();
  second->Release();
  cast.reset();
  EXPECT_EQ(host_->OutstandingReferences(), 0u);
}

TEST_F(CastMemberTest, DestroyingTheHostFreesEveryPicture) {
  {
    const MoaRef<IMoaDrCastMem> member = Member(11);
    MoaDrMediaInfo set = PictureInfo(BlockHolding(MakePackedDib({8, 8, 32})));
    ASSERT_EQ(member->SetMedia(&set), kMoaErr_NoErr);
  }
  ASSERT_TRUE(host_->SetMemberPicture(1, MakePackedDib({2, 2, 24})).ok());
  ASSERT_TRUE(host_->SetMemberPicture(32000, MakePackedDib({2, 2, 16})).ok());
  EXPECT_EQ(BlocksAlive(), 3u);
  EXPECT_EQ(host_->OutstandingReferences(), 0u);
  host_.reset();
  EXPECT_EQ(BlocksAlive(), 0u);
}

}  // namespace
