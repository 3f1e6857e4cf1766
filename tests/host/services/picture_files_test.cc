// Member pictures and the stage to and from files: what lands in the member, what the files
// hold, and that a failure changes nothing.
#include "host/services/picture_files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "host/imaging/dib_image.h"
#include "host/imaging/image_file.h"
#include "host/services/director_host.h"
#include "tests/host/error_text.h"
#include "tests/host/imaging/imaging_test_support.h"
#include "tests/host/services/host_test_support.h"
#include "vfw/vfw_drawdib.h"
#include "win/platform_control.h"
#include "win/win_window.h"

namespace {

using imaging_test::DistinctPicture;
using imaging_test::SameImage;
using imaging_test::ScratchFolder;

class PictureFilesTest : public testing::Test {
 protected:
  ScratchFolder scratch_;
  // The stage is 8 wide and 6 high, the size that TheStageSavesAsPng reads back from the saved
  // file.
  host::DirectorHost host_{host::DirectorHostOptions{"Director", "8.5", 8, 6}};
};

TEST_F(PictureFilesTest, AMemberLoadsFromPngAndBmpAndSavesAsPng) {
  const host::Image picture = DistinctPicture(5, 3);
  const std::string png = scratch_.File("in.png");
  ASSERT_EQ(host_test::ErrorText(host::WritePng(png, picture)), "");
  ASSERT_EQ(host_test::ErrorText(host::LoadMemberPictureFile(host_, 12, png)), "");
  // A loaded member holds exactly the packed DIB that PackedDibFromImage makes from the same
  // picture.
  EXPECT_EQ(host_.MemberPicture(12), host::PackedDibFromImage(picture));

  const std::string out = scratch_.File("out.png");
  ASSERT_EQ(host_test::ErrorText(host::SaveMemberPictureAsPng(host_, 12, out)), "");
  host::Image read;
  ASSERT_EQ(host_test::ErrorText(host::ReadImageFile(out, &read)), "");
  EXPECT_TRUE(SameImage(read, picture));

  // A BMP: 1 x 1, one blue-green-red pixel.
  std::vector<std::uint8_t> bmp = {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,  40,
                                   0,   0,   0,  1, 0, 0, 0, 1, 0, 0, 0,  1, 0, 24, 0};
  // The header is padded out to 54 bytes, the pixel offset the file names. Then comes the one
  // pixel's three bytes and one zero byte, which pads the row to four bytes.
  bmp.resize(54, 0);
  bmp.insert(bmp.end(), {30, 20, 10, 0});
  const std::string bmpPath = scratch_.File("in.bmp");
  imaging_test::WriteBytes(bmpPath, bmp);
  ASSERT_EQ(host_test::ErrorText(host::LoadMemberPictureFile(host_, 12, bmpPath)), "");
  host::Image member;
  ASSERT_TRUE(host::ImageFromPackedDib(host_.MemberPicture(12), &member));
  // The file stores blue, green, red, so the bytes 30, 20, 10 read back as RGB 10, 20, 30.
  EXPECT_EQ(member.rgb, (std::vector<std::uint8_t>{10, 20, 30}));
}

TEST_F(PictureFilesTest, FailuresSayWhyAndChangeNothing) {
  const std::vector<std::uint8_t> held = host::PackedDibFromImage(DistinctPicture(2, 2));
  ASSERT_TRUE(host_.SetMemberPicture(3, held).ok());
  // The live block count is taken here so the test can show that the failed loads below leave no
  // global block behind.
  const std::uint32_t blocks = VelLiveGlobalBlockCount();

  const std::string missing = scratch_.File("missing.png");
  EXPECT_EQ(host_test::ErrorText(host::LoadMemberPictureFile(host_, 3, missing)),
            missing + ": No such file or directory");
  const std::string png = scratch_.File("ok.png");
  ASSERT_EQ(host_test::ErrorText(host::WritePng(png, DistinctPicture(1, 1))), "");
  // The numbers 0, -1 and 32001 are refused, while 32000 is accepted in MemberNumbersTest.
  for (int number : {0, -1, 32001}) {
    EXPECT_EQ(host_test::ErrorText(host::LoadMemberPictureFile(host_, number, png)),
              "member " + std::to_string(number) + ": no such member in cast library 1");
  }
  EXPECT_EQ(host_.MemberPicture(3), held);
  EXPECT_EQ(VelLiveGlobalBlockCount(), blocks);

  const std::string out = scratch_.File("out.png");
  EXPECT_EQ(host_test::ErrorText(host::SaveMemberPictureAsPng(host_, 4, out)),
            "member 4: holds no picture");
  // An 8-bit picture without its color table is a packed DIB the host keeps but cannot show.
  ASSERT_TRUE(
      host_.SetMemberPicture(5, host_test::MakePackedDib(host_test::DibShape{4, 1, 8})).ok());
  EXPECT_EQ(host_test::ErrorText(host::SaveMemberPictureAsPng(host_, 5, out)),
            "member 5: its picture cannot be converted to RGB");
  // A failed conversion creates no output file.
  EXPECT_FALSE(std::filesystem::exists(out));

  // A path under folders that do not exist fails with the system's error text, both for the stage
  // and for a member.
  const std::string unwritable = scratch_.File("no/folder/stage.png");
  EXPECT_EQ(host_test::ErrorText(host::SaveStageAsPng(host_, unwritable)),
            unwritable + ": No such file or directory");
  EXPECT_EQ(host_test::ErrorText(host::SaveMemberPictureAsPng(host_, 3, unwritable)),
            unwritable + ": No such file or directory");
}

TEST_F(PictureFilesTest, TheStageSavesAsPng) {
  // A 2 x 1, 24-bit picture: its six pixel bytes are padded to an eight-byte row.
  const BITMAPINFOHEADER header{40, 2, 1, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  const std::uint8_t pixels[8] = {30, 20, 10, 60, 50, 40, 0, 0};
  const HDC hdc = GetDC(host_.stage_window());
  const HDRAWDIB drawdib = DrawDibOpen();
  // The picture is drawn at (6, 5), the last two pixels of the bottom row of the 8 x 6 stage.
  ASSERT_TRUE(DrawDibDraw(drawdib, hdc, 6, 5, 2, 1, &header, pixels, 0, 0, 2, 1, 0));
  DrawDibClose(drawdib);
  ReleaseDC(host_.stage_window(), hdc);

  const std::string out = scratch_.File("stage.png");
  ASSERT_EQ(host_test::ErrorText(host::SaveStageAsPng(host_, out)), "");
  host::Image read;
  ASSERT_EQ(host_test::ErrorText(host::ReadImageFile(out, &read)), "");
  EXPECT_TRUE(SameImage(read, host_.StageImage()));
  EXPECT_EQ(read.width, 8);
  EXPECT_EQ(read.height, 6);
  // (5 * 8 + 6) * 3 = 138 is where pixel (6, 5) starts. The six bytes from there are the two drawn
  // pixels, now in red-green-blue order.
  const std::uint8_t* last = &read.rgb[(5 * 8 + 6) * 3];
  EXPECT_EQ((std::vector<std::uint8_t>(last, last + 6)),
            (std::vector<std::uint8_t>{10, 20, 30, 40, 50, 60}));
}

}  // namespace
