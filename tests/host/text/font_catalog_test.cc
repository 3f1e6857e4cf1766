// Font names find their DejaVu face; anything else is drawn with the default face, said once.
#include "host/text/font_catalog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace text {
namespace {

namespace fs = std::filesystem;

// A font folder holding empty files of the given names: the catalog only looks for files.
class FontFolder {
 public:
  explicit FontFolder(const std::vector<std::string>& files)
      : path_(fs::temp_directory_path() /
              ("velantor-fonts-" +
               std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    fs::create_directories(path_);
    for (const std::string& file : files) std::ofstream(path_ / file) << "font";
  }
  ~FontFolder() { fs::remove_all(path_); }
  std::string File(const std::string& name) const { return (path_ / name).string(); }
  std::string Path() const { return path_.string(); }

 private:
  fs::path path_;
};

struct Recorded {
  std::vector<std::string> notices;
  NoticeSink Sink() {
    return [this](const std::string& line) { notices.push_back(line); };
  }
};

TEST(FontCatalog, NamesFindTheirFace) {
  const FontFolder folder(
      {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSerif.ttf", "DejaVuSansMono.ttf"});
  Recorded recorded;
  FontCatalog catalog(folder.Path(), recorded.Sink());
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"DejaVu Sans", "DejaVuSans.ttf"},     {"  dejavu SANS bold ", "DejaVuSans-Bold.ttf"},
      {"Arial", "DejaVuSans.ttf"},           {"Times New Roman", "DejaVuSerif.ttf"},
      {"courier new", "DejaVuSansMono.ttf"}, {"Helvetica Bold", "DejaVuSans-Bold.ttf"},
  };
  for (const auto& [name, file] : cases)
    EXPECT_EQ(catalog.FileFor(name), folder.File(file)) << name;
  EXPECT_TRUE(recorded.notices.empty());
}

TEST(FontCatalog, UnknownOrMissingFontsFallBackAndAreReportedOnce) {
  // The bold serif is in the table but not in this folder.
  const FontFolder folder({"DejaVuSans.ttf"});
  Recorded recorded;
  FontCatalog catalog(folder.Path(), recorded.Sink());
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ(catalog.FileFor("Comic Sans"), folder.File("DejaVuSans.ttf"));
    EXPECT_EQ(catalog.FileFor("comic sans "), folder.File("DejaVuSans.ttf"));
    EXPECT_EQ(catalog.FileFor("DejaVu Serif Bold"), folder.File("DejaVuSans.ttf"));
    EXPECT_EQ(catalog.FileFor(""), folder.File("DejaVuSans.ttf"));
  }
  ASSERT_EQ(recorded.notices.size(), 3u);
  EXPECT_EQ(recorded.notices[0],
            "font \"Comic Sans\" is not a font this player knows: drawn with DejaVu Sans");
  EXPECT_NE(recorded.notices[1].find("has no file at " + folder.File("DejaVuSerif-Bold.ttf")),
            std::string::npos)
      << recorded.notices[1];
}

}  // namespace
}  // namespace text
