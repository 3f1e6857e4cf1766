// Which folder the host takes its Xtras from, and which files there count as Xtras.
#include "host/loader/xtras_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "host/loader/xtra_registry.h"

namespace {

namespace fs = std::filesystem;

// Sets or clears VELANTOR_XTRAS for one test and puts back what was there.
class XtrasVariable {
 public:
  explicit XtrasVariable(const char* value) {
    if (const char* old = std::getenv(kName)) saved_ = old;
    if (value != nullptr) {
      setenv(kName, value, 1);
    } else {
      unsetenv(kName);
    }
  }
  ~XtrasVariable() {
    if (saved_) {
      setenv(kName, saved_->c_str(), 1);
    } else {
      unsetenv(kName);
    }
  }

 private:
  static constexpr const char* kName = "VELANTOR_XTRAS";
  std::optional<std::string> saved_;
};

const fs::path kMixed = fs::path(FAKE_XTRAS_ROOT) / "mixed";
const fs::path kAlone = fs::path(FAKE_XTRAS_ROOT) / "alone";

TEST(XtrasFolderTest, AGivenFolderComesFirstThenTheVariableThenBesideTheProgram) {
  {
    XtrasVariable set(kMixed.c_str());
    EXPECT_EQ(host::XtrasFolder(kAlone), kAlone);
    EXPECT_EQ(host::XtrasFolder(), kMixed);
  }
  for (const char* unset : {static_cast<const char*>(nullptr), ""}) {
    XtrasVariable cleared(unset);
    EXPECT_EQ(host::XtrasFolder(), fs::path(FAKE_XTRAS_BESIDE_PROGRAM));
  }
}

TEST(XtrasFolderTest, TakesOnlyXtraFilesSortedByName) {
  std::error_code error;
  const std::vector<fs::path> files = host::XtraFilesIn(kMixed, &error);
  EXPECT_FALSE(error);
  std::vector<std::string> names;
  for (const fs::path& file : files) names.push_back(file.filename().string());
  EXPECT_THAT(names,
              ::testing::ElementsAre("fake.xtra", "no_can_unload_now.xtra", "no_script_class.xtra",
                                     "not_a_library.xtra", "register_fails.xtra",
                                     "two_missing_exports.xtra", "unterminated_table.xtra"));
}

TEST(XtrasFolderTest, AFolderThatCannotBeReadGivesNoFilesAndTheReason) {
  std::error_code error;
  EXPECT_TRUE(host::XtraFilesIn(kMixed / "fake.xtra", &error).empty());
  EXPECT_TRUE(error);
}

TEST(XtrasFolderTest, ARegistryToldNoFolderLoadsTheXtrasBesideTheProgram) {
  XtrasVariable cleared(nullptr);
  host::DirectorHost host;
  host::XtraRegistry registry(host);
  EXPECT_EQ(registry.LoadFolder(), 1u);
  ASSERT_NE(registry.Find("fakecam"), nullptr);
  EXPECT_EQ(registry.Find("fakecam")->path(), fs::path(FAKE_XTRAS_BESIDE_PROGRAM) / "fake.xtra");
  EXPECT_TRUE(registry.problems().empty());
}

}  // namespace
