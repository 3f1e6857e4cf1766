// Bitmap members from files and packed DIBs: the picture, the depth the source states, and the
// answers for files that are missing, damaged or no picture at all.
#include "host/cast/bitmap_member.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/imaging/dib_image.h"
#include "host/imaging/image_file.h"
#include "tests/host/imaging/imaging_test_support.h"

namespace cast {
namespace {

using imaging_test::Bmp;
using imaging_test::DistinctPicture;
using imaging_test::SameImage;
using imaging_test::ScratchFolder;
using imaging_test::WriteBytes;

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The first 26 bytes of a PNG: signature, then the IHDR chunk up to its colour type.
std::vector<std::uint8_t> PngHeader(std::uint8_t bit_depth, std::uint8_t color_type) {
  std::vector<std::uint8_t> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13,
                                     'I',  'H', 'D', 'R', 0,    0,    0,    1,    0, 0, 0, 1};
  bytes.push_back(bit_depth);
  bytes.push_back(color_type);
  return bytes;
}

TEST(StatedDepthTest, ReadsTheHeadersOfPngBmpAndPackedDibs) {
  std::vector<std::uint8_t> dib32 = host::PackedDibFromImage(DistinctPicture(2, 2));
  dib32[14] = 32;
  std::vector<std::uint8_t> core_bmp = {'B', 'M'};
  core_bmp.resize(14, 0);
  imaging_test::Put32(core_bmp, 12);
  imaging_test::Put16(core_bmp, 2);
  imaging_test::Put16(core_bmp, 2);
  imaging_test::Put16(core_bmp, 1);
  imaging_test::Put16(core_bmp, 4);
  std::vector<std::uint8_t> cut_short_png = PngHeader(8, 2);
  cut_short_png.pop_back();
  const struct {
    const char* what;
    std::vector<std::uint8_t> bytes;
    int depth;
  } cases[] = {
      {"png grey 1", PngHeader(1, 0), 1},
      {"png grey 8", PngHeader(8, 0), 8},
      {"png palette 2", PngHeader(2, 3), 2},
      {"png palette 8", PngHeader(8, 3), 8},
      {"png rgb 8", PngHeader(8, 2), 24},
      {"png rgba 8", PngHeader(8, 6), 32},
      {"png grey-alpha 8", PngHeader(8, 4), 16},
      {"png rgb 16 read at 8", PngHeader(16, 2), 24},
      {"png rgba 16 read at 8", PngHeader(16, 6), 32},
      {"png unknown colour type", PngHeader(8, 5), 0},
      {"png cut short", cut_short_png, 0},
      {"bmp 8", Bmp(40, 1, 1, 8, 0, {}, {}), 8},
      {"bmp 24", Bmp(40, 1, 1, 24, 0, {}, {}), 24},
      {"bmp 32 with a v5 header", Bmp(124, 1, 1, 32, 0, {}, {}), 32},
      {"bmp core header", core_bmp, 4},
      {"bmp 7 bits", Bmp(40, 1, 1, 7, 0, {}, {}), 0},
      {"packed dib 24", host::PackedDibFromImage(DistinctPicture(2, 2)), 24},
      {"packed dib 32", dib32, 32},
      {"nothing", {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(StatedDepth(c.bytes), c.depth);
  }
}

TEST(LoadBitmapFileTest, KeepsThePictureAndTheDepthTheFileStates) {
  ScratchFolder folder;
  const host::Image picture = DistinctPicture(5, 3);
  ASSERT_TRUE(host::WritePng(folder.File("rgb.png"), picture).ok());
  // 8 bits through a two-colour table; rows bottom-up, padded to 4 bytes.
  const std::vector<std::uint8_t> table = {0, 0, 255, 0, 255, 255, 255, 0};  // red, white
  WriteBytes(folder.File("palette.bmp"), Bmp(40, 2, 2, 8, 0, table, {1, 0, 0, 0, 0, 1, 0, 0}));
  // 32 bits: blue, green, red, unused; bottom row first.
  WriteBytes(folder.File("deep.bmp"), Bmp(40, 1, 2, 32, 0, {}, {10, 20, 30, 0, 40, 50, 60, 0}));

  const host::Result<BitmapMember> rgb = LoadBitmapFile(folder.File("rgb.png"));
  ASSERT_TRUE(rgb.ok()) << rgb.error();
  EXPECT_TRUE(SameImage(rgb.value().picture, picture));
  EXPECT_EQ(rgb.value().depth, 24);

  const host::Result<BitmapMember> palette = LoadBitmapFile(folder.File("palette.bmp"));
  ASSERT_TRUE(palette.ok()) << palette.error();
  EXPECT_EQ(palette.value().depth, 8);
  EXPECT_EQ(palette.value().picture.rgb,
            (std::vector<std::uint8_t>{255, 0, 0, 255, 255, 255, 255, 255, 255, 255, 0, 0}));

  const host::Result<BitmapMember> deep = LoadBitmapFile(folder.File("deep.bmp"));
  ASSERT_TRUE(deep.ok()) << deep.error();
  EXPECT_EQ(deep.value().depth, 32);
  EXPECT_EQ(deep.value().picture.rgb, (std::vector<std::uint8_t>{60, 50, 40, 30, 20, 10}));
}

TEST(LoadBitmapFileTest, BadFilesAreRefusedNamingThePath) {
  ScratchFolder folder;
  std::vector<std::uint8_t> corrupt_png = PngHeader(8, 2);
  corrupt_png.resize(64, 0xEE);
  WriteBytes(folder.File("corrupt.png"), corrupt_png);
  WriteBytes(folder.File("empty.png"), {});
  WriteBytes(folder.File("words.png"), {'h', 'e', 'l', 'l', 'o'});
  WriteBytes(folder.File("short.bmp"), Bmp(40, 4, 4, 24, 0, {}, {1, 2, 3}));
  const struct {
    std::string path;
    const char* says;
  } cases[] = {
      {folder.File("missing.png"), "No such file"},
      {folder.File("corrupt.png"), "corrupt.png: "},
      {folder.File("empty.png"), "empty file"},
      {folder.File("words.png"), "not a PNG or BMP file"},
      {folder.File("short.bmp"), "short.bmp: "},
      {folder.Folder(), "folder"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const host::Result<BitmapMember> loaded = LoadBitmapFile(c.path);
    ASSERT_FALSE(loaded.ok());
    EXPECT_TRUE(Contains(loaded.error(), c.path)) << loaded.error();
    EXPECT_TRUE(Contains(loaded.error(), c.says)) << loaded.error();
  }
}

TEST(BitmapFromPackedDibTest, ReadsTheXtrasPicturesAndRefusesOtherBytes) {
  const host::Image picture = DistinctPicture(3, 2);
  std::vector<std::uint8_t> dib = host::PackedDibFromImage(picture);
  const host::Result<BitmapMember> bitmap = BitmapFromPackedDib(dib);
  ASSERT_TRUE(bitmap.ok()) << bitmap.error();
  EXPECT_TRUE(SameImage(bitmap.value().picture, picture));
  EXPECT_EQ(bitmap.value().depth, 24);

  dib.resize(dib.size() - 1);
  EXPECT_FALSE(BitmapFromPackedDib(dib).ok());
  EXPECT_FALSE(BitmapFromPackedDib({}).ok());
}

}  // namespace
}  // namespace cast
