// Pictures on disk: PNG written and read back, BMP files of every depth and layout we read,
// and the messages for files that are missing, damaged, truncated or of another kind.
#include "host/imaging/image_file.h"

#include <gtest/gtest.h>
#include <png.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "host/imaging/bmp_file.h"
#include "tests/host/error_text.h"
#include "tests/host/imaging/imaging_test_support.h"

namespace {

using host::Image;
using imaging_test::Bmp;
using imaging_test::DistinctPicture;
using imaging_test::Put16;
using imaging_test::Put32;
using imaging_test::ReadBytes;
using imaging_test::SameImage;
using imaging_test::ScratchFolder;
using imaging_test::Sentinel;
using imaging_test::WriteBytes;

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// A PNG of raw samples in one of libpng's simplified formats.
std::vector<std::uint8_t> EncodeWithLibpng(int width, int height, png_uint_32 format,
                                           const std::vector<std::uint8_t>& samples) {
  png_image description{};
  description.version = PNG_IMAGE_VERSION;
  description.width = static_cast<png_uint_32>(width);
  description.height = static_cast<png_uint_32>(height);
  description.format = format;
  png_alloc_size_t size = 0;
  EXPECT_TRUE(
      png_image_write_to_memory(&description, nullptr, &size, 0, samples.data(), 0, nullptr));
  std::vector<std::uint8_t> png(size);
  EXPECT_TRUE(
      png_image_write_to_memory(&description, png.data(), &size, 0, samples.data(), 0, nullptr));
  png.resize(size);
  return png;
}

class ImageFileTest : public testing::Test {
 protected:
  ScratchFolder scratch_;
};

TEST_F(ImageFileTest, PngRoundTripsExactly) {
  for (const auto& [w, h] : std::vector<std::pair<int, int>>{{1, 1}, {5, 3}, {64, 17}}) {
    SCOPED_TRACE(testing::Message() << w << "x" << h);
    const std::string path = scratch_.File("round.png");
    const Image picture = DistinctPicture(w, h);
    ASSERT_EQ(host_test::ErrorText(host::WritePng(path, picture)), "");
    const std::vector<std::uint8_t> bytes = ReadBytes(path);
    ASSERT_GE(bytes.size(), 8u);
    EXPECT_EQ(0, std::memcmp(bytes.data(), "\x89PNG\r\n\x1a\n", 8));
    Image read = Sentinel();
    ASSERT_EQ(host_test::ErrorText(host::ReadImageFile(path, &read)), "");
    EXPECT_TRUE(SameImage(read, picture));
  }
}

TEST_F(ImageFileTest, PngOfOtherLayoutsExpandsToRgbAndDropsAlpha) {
  struct Case {
    const char* what;
    png_uint_32 format;
    std::vector<std::uint8_t> samples;  // two pixels
    std::vector<std::uint8_t> rgb;
  };
  const Case cases[] = {
      {"gray", PNG_FORMAT_GRAY, {0, 200}, {0, 0, 0, 200, 200, 200}},
      {"gray and alpha", PNG_FORMAT_GA, {90, 0, 255, 128}, {90, 90, 90, 255, 255, 255}},
      {"rgba, alpha dropped not blended",
       PNG_FORMAT_RGBA,
       {10, 20, 30, 0, 250, 128, 3, 77},
       {10, 20, 30, 250, 128, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = scratch_.File("layout.png");
    WriteBytes(path, EncodeWithLibpng(2, 1, c.format, c.samples));
    Image read = Sentinel();
    ASSERT_EQ(host_test::ErrorText(host::ReadImageFile(path, &read)), "");
    EXPECT_EQ(read.width, 2);
    EXPECT_EQ(read.height, 1);
    EXPECT_EQ(read.rgb, c.rgb);
  }
}

std::vector<std::uint8_t> Masks(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  std::vector<std::uint8_t> masks;
  Put32(masks, r);
  Put32(masks, g);
  Put32(masks, b);
  return masks;
}

TEST_F(ImageFileTest, ReadsBmpOfEveryDepthAndLayout) {
  // Two by two pictures; rows bottom-up unless the height is negative. Picture:
  //   top:    (1,2,3) (4,5,6)
  //   bottom: (7,8,9) (10,11,12)
  const std::vector<std::uint8_t> want = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  // Color table: blue, green, red, reserved per entry.
  const std::vector<std::uint8_t> table = {3, 2, 1, 0, 6, 5, 4, 0, 9, 8, 7, 0, 12, 11, 10, 0};
  std::vector<std::uint8_t> v5Masks = Masks(0x00FF0000, 0x0000FF00, 0x000000FF);
  struct Case {
    const char* what;
    std::vector<std::uint8_t> file;
    std::vector<std::uint8_t> rgb;
  };
  const Case cases[] = {
      {"24 bits, rows padded",
       Bmp(40, 2, 2, 24, 0, {}, {9, 8, 7, 12, 11, 10, 0, 0, 3, 2, 1, 6, 5, 4, 0, 0}), want},
      {"24 bits, top-down",
       Bmp(40, 2, -2, 24, 0, {}, {3, 2, 1, 6, 5, 4, 0, 0, 9, 8, 7, 12, 11, 10, 0, 0}), want},
      {"32 bits, fourth byte ignored",
       Bmp(40, 2, 2, 32, 0, {}, {9, 8, 7, 99, 12, 11, 10, 99, 3, 2, 1, 99, 6, 5, 4, 99}), want},
      {"32 bits with masks after a 40-byte header, red in the low byte",
       Bmp(40, 2, 2, 32, 3, Masks(0xFF, 0xFF00, 0xFF0000),
           {7, 8, 9, 0, 10, 11, 12, 0, 1, 2, 3, 0, 4, 5, 6, 0}),
       want},
      {"32 bits with masks inside a 124-byte header",
       [&] {
         std::vector<std::uint8_t> f =
             Bmp(124, 2, 2, 32, 3, {}, {9, 8, 7, 0, 12, 11, 10, 0, 3, 2, 1, 0, 6, 5, 4, 0});
         std::copy(v5Masks.begin(), v5Masks.end(), f.begin() + 14 + 40);
         return f;
       }(),
       want},
      {"8 bits through a four-entry table", Bmp(40, 2, 2, 8, 0, table, {2, 3, 0, 0, 0, 1, 0, 0}, 4),
       want},
      {"8 bits, an index beyond the table reads as black",
       Bmp(40, 2, 2, 8, 0, table, {2, 200, 0, 0, 0, 1, 0, 0}, 4),
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0}},
      {"4 bits", Bmp(40, 2, 2, 4, 0, table, {0x23, 0, 0, 0, 0x01, 0, 0, 0}, 4), want},
      {"1 bit",
       Bmp(40, 2, 2, 1, 0, {3, 2, 1, 0, 12, 11, 10, 0}, {0x40, 0, 0, 0, 0x80, 0, 0, 0}, 2),
       {10, 11, 12, 1, 2, 3, 1, 2, 3, 10, 11, 12}},
      {"16 bits, 5-5-5",
       Bmp(40, 2, 1, 16, 0, {}, {0x00, 0x7C, 0x1F, 0x00}),
       {255, 0, 0, 0, 0, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = scratch_.File("picture.bmp");
    WriteBytes(path, c.file);
    Image read = Sentinel();
    ASSERT_EQ(host_test::ErrorText(host::ReadImageFile(path, &read)), "");
    EXPECT_EQ(read.width, 2);
    EXPECT_EQ(read.rgb, c.rgb);
  }
}

TEST_F(ImageFileTest, ReadsTheFramesTheHostWritesAsBmp) {
  // 3 x 2 at 24 bits (rows padded to 12 bytes) and at 32 bits, bottom row first.
  for (int bytesPerPixel : {3, 4}) {
    SCOPED_TRACE(bytesPerPixel);
    const int rowBytes = (3 * bytesPerPixel + 3) / 4 * 4;
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(rowBytes) * 2, 0);
    for (int i = 0; i < static_cast<int>(rows.size()); ++i)
      rows[i] = static_cast<std::uint8_t>(i + 1);
    const std::string path = scratch_.File("frame.bmp");
    ASSERT_EQ(host_test::ErrorText(host::WriteBmp(
                  path, host::FrameView{3, 2, bytesPerPixel, rowBytes, rows.data()})),
              "");
    Image read;
    ASSERT_EQ(host_test::ErrorText(host::ReadImageFile(path, &read)), "");
    ASSERT_EQ(read.width, 3);
    ASSERT_EQ(read.height, 2);
    for (int y = 0; y < 2; ++y) {
      for (int x = 0; x < 3; ++x) {
        const std::uint8_t* stored =
            &rows[static_cast<std::size_t>((1 - y) * rowBytes + x * bytesPerPixel)];
        const std::uint8_t* got = &read.rgb[static_cast<std::size_t>((y * 3 + x) * 3)];
        EXPECT_EQ((std::vector<int>{got[0], got[1], got[2]}),
                  (std::vector<int>{stored[2], stored[1], stored[0]}))
            << x << "," << y;
      }
    }
  }
}

TEST_F(ImageFileTest, BadFilesGiveAMessageNamingThePathAndLeaveThePictureAlone) {
  const std::vector<std::uint8_t> png = [&] {
    const std::string path = scratch_.File("good.png");
    EXPECT_EQ(host_test::ErrorText(host::WritePng(path, DistinctPicture(40, 30))), "");
    return ReadBytes(path);
  }();
  const std::vector<std::uint8_t> bmp = Bmp(40, 2, 2, 24, 0, {}, std::vector<std::uint8_t>(16, 5));
  auto firstBytes = [](const std::vector<std::uint8_t>& bytes, std::size_t n) {
    return std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(n));
  };
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* message;
  };
  const Case cases[] = {
      {"empty", {}, "empty file"},
      {"text", {'h', 'e', 'l', 'l', 'o', '\n'}, "not a PNG or BMP file"},
      {"PNG signature only", firstBytes(png, 8), "damaged PNG file"},
      {"PNG cut in its pixel data", firstBytes(png, png.size() / 2), "truncated PNG file"},
      {"PNG with a damaged header chunk",
       [&] {
         std::vector<std::uint8_t> b = png;
         b[16] ^= 0xFF;  // the width, so the chunk's checksum fails
         return b;
       }(),
       "damaged PNG file"},
      {"BMP cut in its pixel data", firstBytes(bmp, bmp.size() - 1), "pixel data is truncated"},
      {"BMP cut in its header", firstBytes(bmp, 30), "truncated BMP file"},
      {"BMP whose pixel offset lies past the end",
       [&] {
         std::vector<std::uint8_t> b = bmp;
         b[10] = 0xFF;
         b[11] = 0xFF;
         return b;
       }(),
       "truncated BMP file"},
      {"BMP run-length encoded", Bmp(40, 2, 2, 8, 1, {}, {0, 0}), "run-length encoded"},
      {"BMP of an unknown header size", Bmp(64, 2, 2, 24, 0, {}, std::vector<std::uint8_t>(16)),
       "unsupported BMP header"},
      {"BMP of 2 bits", Bmp(40, 2, 2, 2, 0, {}, std::vector<std::uint8_t>(8)),
       "unsupported pixel format"},
      {"BMP of no width", Bmp(40, 0, 2, 24, 0, {}, {}), "no pixels"},
      {"BMP of a billion by a billion pixels", Bmp(40, 1000000000, 1000000000, 24, 0, {}, {}),
       "too large"},
      {"BMP of the most negative height", Bmp(40, 2, INT_MIN, 24, 0, {}, {}), "too large"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = scratch_.File("bad.img");
    WriteBytes(path, c.bytes);
    Image read = Sentinel();
    const std::string message = host_test::ErrorText(host::ReadImageFile(path, &read));
    EXPECT_EQ(message.rfind(path + ": ", 0), 0u) << message;
    EXPECT_TRUE(Contains(message, c.message)) << message;
    EXPECT_TRUE(SameImage(read, Sentinel()));
  }

  Image read = Sentinel();
  const std::string missing = scratch_.File("missing.png");
  EXPECT_EQ(host_test::ErrorText(host::ReadImageFile(missing, &read)),
            missing + ": No such file or directory");
  EXPECT_EQ(host_test::ErrorText(host::ReadImageFile(scratch_.Folder(), &read))
                .rfind(scratch_.Folder() + ": ", 0),
            0u);
  EXPECT_TRUE(SameImage(read, Sentinel()));
}

TEST_F(ImageFileTest, WritingToAnUnwritablePathOrAnEmptyPictureFailsWithAMessage) {
  const std::string noFolder = scratch_.File("no/such/folder.png");
  EXPECT_EQ(host_test::ErrorText(host::WritePng(noFolder, DistinctPicture(2, 2))),
            noFolder + ": No such file or directory");
  EXPECT_EQ(host_test::ErrorText(host::WritePng(scratch_.Folder(), DistinctPicture(2, 2))),
            scratch_.Folder() + ": Is a directory");

  const std::string path = scratch_.File("bad.png");
  Image empty;
  EXPECT_EQ(host_test::ErrorText(host::WritePng(path, empty)),
            path + ": the picture has no pixels");
  Image mismatched = DistinctPicture(3, 3);
  mismatched.rgb.pop_back();
  EXPECT_EQ(host_test::ErrorText(host::WritePng(path, mismatched)),
            path + ": the picture's pixel bytes do not match its size");
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
