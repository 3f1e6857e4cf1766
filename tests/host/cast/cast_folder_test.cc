// A movie folder's cast/ pictures: the file names of the convention, what loads, and the
// folders refused without changing the library.
#include "host/cast/cast_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host/imaging/image_file.h"
#include "tests/host/imaging/imaging_test_support.h"

namespace cast {
namespace {

using imaging_test::DistinctPicture;
using imaging_test::SameImage;
using imaging_test::ScratchFolder;
using imaging_test::WriteBytes;

TEST(CastFileNameTest, ReadsNumberAndNameOrSaysWhyNot) {
  const struct {
    const char* file;
    int number;  // 0: refused
    const char* name_or_reason;
  } cases[] = {
      {"3_logo.png", 3, "logo"},
      {"12.bmp", 12, ""},
      {"32000_Last One_v2.PNG", 32000, "Last One_v2"},
      {"7_x.Bmp", 7, "x"},
      {"0_zero.png", 0, "does not start with a member number"},
      {"03_lead.png", 0, "does not start with a member number"},
      {"logo.png", 0, "does not start with a member number"},
      {"-3_neg.png", 0, "does not start with a member number"},
      {"32001_big.png", 0, "numbered 1 to 32000"},
      {"40000.png", 0, "numbered 1 to 32000"},
      {"123456_long.png", 0, "does not start with a member number"},
      {"3_.png", 0, "followed by '_'"},
      {"3-logo.png", 0, "followed by '_'"},
      {"3_logo.gif", 0, "not a .png or .bmp file"},
      {".png", 0, "not a .png or .bmp file"},
      {"notes.txt", 0, "not a .png or .bmp file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const host::Result<CastFileName> parsed = ParseCastFileName(c.file);
    if (c.number == 0) {
      ASSERT_FALSE(parsed.ok());
      EXPECT_NE(parsed.error().find(std::string("cast/") + c.file), std::string::npos);
      EXPECT_NE(parsed.error().find(c.name_or_reason), std::string::npos) << parsed.error();
    } else {
      ASSERT_TRUE(parsed.ok()) << parsed.error();
      EXPECT_EQ(parsed.value().number, c.number);
      EXPECT_EQ(parsed.value().name, c.name_or_reason);
    }
  }
}

// The name written for a member reads back as that member: the number and the name, with
// only the characters no file name may hold changed to '_'.
TEST(CastFileNameTest, WrittenNamesReadBackAsTheirMember) {
  const struct {
    int number;
    const char* name;
    const char* file;
    const char* read_back;
  } cases[] = {
      {3, "logo", "3_logo.png", "logo"},
      {12, "", "12.png", ""},
      {32000, "Last One_v2.png", "32000_Last One_v2.png.png", "Last One_v2.png"},
      {1, "a/b\\c", "1_a_b_c.png", "a_b_c"},
      {7, "line\rbreak\ttab\x7f", "7_line_break_tab_.png", "line_break_tab_"},
      {9, "caf\xc3\xa9 .bmp", "9_caf\xc3\xa9 .bmp.png", "caf\xc3\xa9 .bmp"},
      {5, "_", "5__.png", "_"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string file = CastPngFileName(c.number, c.name);
    EXPECT_EQ(file, c.file);
    const host::Result<CastFileName> parsed = ParseCastFileName(file);
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    EXPECT_EQ(parsed.value().number, c.number);
    EXPECT_EQ(parsed.value().name, c.read_back);
  }
}

class CastFolderTest : public testing::Test {
 protected:
  CastFolderTest() { std::filesystem::create_directory(Cast()); }
  std::filesystem::path Cast() const { return std::filesystem::path(movie_.Folder()) / "cast"; }
  void Picture(const std::string& name, const host::Image& image) {
    ASSERT_TRUE(host::WritePng((Cast() / name).string(), image).ok());
  }
  // A library holding member 1, to see that a refused folder leaves it alone.
  CastLibrary LibraryWithOneMember() {
    CastLibrary library;
    CastMember script;
    script.name = "main";
    script.data = ScriptMember{};
    EXPECT_TRUE(library.Set(1, script).ok());
    return library;
  }

  ScratchFolder movie_;
};

TEST_F(CastFolderTest, LoadsEachPictureAsTheBitmapMemberItsNameGives) {
  const host::Image logo = DistinctPicture(4, 2);
  Picture("3_logo.png", logo);
  Picture("20.png", DistinctPicture(1, 1));
  WriteBytes((Cast() / ".DS_Store").string(), {1, 2, 3});
  CastLibrary library = LibraryWithOneMember();
  ASSERT_TRUE(LoadCastFolder(movie_.Folder(), library).ok());
  EXPECT_EQ(library.Numbers(), (std::vector<int>{1, 3, 20}));
  const CastMember* member = library.Get(library.Find("LOGO"));
  ASSERT_NE(member, nullptr);
  EXPECT_EQ(member->number, 3);
  ASSERT_EQ(member->type(), MemberType::kBitmap);
  EXPECT_TRUE(SameImage(std::get<BitmapMember>(member->data).picture, logo));
  EXPECT_EQ(member->regPoint, (MemberPoint{2, 1}));
  EXPECT_EQ(library.Get(20)->name, "");
}

TEST_F(CastFolderTest, NoCastFolderIsNoCast) {
  std::filesystem::remove(Cast());
  CastLibrary library = LibraryWithOneMember();
  EXPECT_TRUE(LoadCastFolder(movie_.Folder(), library).ok());
  EXPECT_EQ(library.Numbers(), (std::vector<int>{1}));
}

TEST_F(CastFolderTest, RefusedFoldersNameTheFileAndChangeNothing) {
  const struct {
    const char* what;
    std::vector<std::pair<std::string, bool>> files;  // name, a real picture or junk bytes
    const char* says;
  } cases[] = {
      {"a stray file", {{"1_a.png", true}, {"readme.txt", true}}, "cast/readme.txt"},
      {"two files for one number", {{"2_a.png", true}, {"2_b.png", true}}, "member 2 is already"},
      {"a damaged picture", {{"1_a.png", true}, {"4_bad.png", false}}, "4_bad.png"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(Cast());
    std::filesystem::create_directory(Cast());
    for (const auto& [name, real] : c.files) {
      if (real) {
        Picture(name, DistinctPicture(2, 2));
      } else {
        WriteBytes((Cast() / name).string(), {0x89, 'P', 'N', 'G', 1, 2, 3});
      }
    }
    CastLibrary library = LibraryWithOneMember();
    const host::Status loaded = LoadCastFolder(movie_.Folder(), library);
    ASSERT_FALSE(loaded.ok());
    EXPECT_NE(loaded.error().find(c.says), std::string::npos) << loaded.error();
    EXPECT_EQ(library.Numbers(), (std::vector<int>{1}));
    EXPECT_EQ(library.Get(1)->type(), MemberType::kScript);
  }
  std::filesystem::remove_all(Cast());
  WriteBytes(Cast().string(), {1});
  CastLibrary library = LibraryWithOneMember();
  const host::Status not_a_folder = LoadCastFolder(movie_.Folder(), library);
  ASSERT_FALSE(not_a_folder.ok());
  EXPECT_NE(not_a_folder.error().find("not a folder"), std::string::npos);
}

}  // namespace
}  // namespace cast
