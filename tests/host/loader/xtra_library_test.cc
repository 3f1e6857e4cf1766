// Loading one Xtra library through its five exports: what a good library registers and how its
// registration instance is cleaned up, and why each kind of broken library is refused.
#include "host/loader/xtra_library.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "moa/moa_ids.h"
#include "tests/host/loader/fake_xtra_probe.h"

namespace loader_test {
namespace {

using host::XtraLibrary;

class XtraLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override { host_.alerts().set_echo(false); }

  host::DirectorHost host_;
  host::RegistryCache cache_;
};

TEST_F(XtraLibraryTest, RegistersTheScriptClassAndParsesItsMethodTable) {
  const std::string path = FakeXtraPath("alone");
  auto loaded = XtraLibrary::Load(path, host_, cache_);
  ASSERT_TRUE(loaded.ok()) << loaded.error();
  const XtraLibrary& library = *loaded.value();

  EXPECT_EQ(library.name(), "FakeCam");
  EXPECT_EQ(library.methods().comment, "a small Xtra for the loader's tests");
  const host::MethodDecl* addUp = library.methods().Find("addup");
  ASSERT_NE(addUp, nullptr);
  EXPECT_EQ(addUp->selector, 1);
  EXPECT_EQ(addUp->params.size(), 2u);
  const host::MethodDecl* countArgs = library.methods().Find("CountArgs");
  ASSERT_NE(countArgs, nullptr);
  EXPECT_EQ(countArgs->selector, 2);
  EXPECT_EQ(countArgs->comment, "");

  // The load control entry first, then the method table, both under the script class.
  const auto entries = cache_.EntriesOf(library.xtraDict());
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_TRUE(MoaEqualID(&entries[0]->interfaceId, &IID_IMoaXtraLoadControl));
  EXPECT_TRUE(MoaEqualID(&entries[1]->interfaceId, &IID_IMoaMmXScript));
  for (const host::RegistryEntry* entry : entries) {
    EXPECT_TRUE(MoaEqualID(&entry->classId, &library.scriptClassId()));
  }
  EXPECT_EQ(entries[0]->dict->Long("XtraLoadControlOptions"), 3);
  EXPECT_EQ(entries[1]->dict->TypeOf("msgTable"), kMoaDrDictType_CString);

  // The registration instance and its interface are gone, and nothing still holds the cache.
  EXPECT_EQ(LiveInterfaces(path), 0);
  EXPECT_EQ(LiveRecords(path), 0);
  EXPECT_EQ(cache_.outstanding(), 0u);
  EXPECT_EQ(host_.OutstandingReferences(), 0u);
  EXPECT_TRUE(loaded.value()->UnloadIfUnused());
}

TEST_F(XtraLibraryTest, UnloadsOnlyWhenTheXtraAgreesAndLoadsAgain) {
  const std::string path = FakeXtraPath("alone");
  auto loaded = XtraLibrary::Load(path, host_, cache_);
  ASSERT_TRUE(loaded.ok()) << loaded.error();
  XtraLibrary& library = *loaded.value();

  ASSERT_TRUE(SetBusy(path, 1));
  EXPECT_FALSE(library.UnloadIfUnused());
  EXPECT_TRUE(library.loaded());
  EXPECT_TRUE(IsLoaded(path));

  ASSERT_TRUE(SetBusy(path, 0));
  EXPECT_TRUE(library.UnloadIfUnused());
  EXPECT_FALSE(library.loaded());
  EXPECT_FALSE(IsLoaded(path));

  ASSERT_TRUE(library.EnsureLoaded().ok());
  EXPECT_TRUE(IsLoaded(path));
  // What was registered stays; the library is not registered a second time.
  EXPECT_EQ(cache_.EntriesOf(library.xtraDict()).size(), 2u);
  EXPECT_EQ(library.methods().methods.size(), 2u);
  EXPECT_TRUE(library.UnloadIfUnused());
}

struct BrokenCase {
  const char* file;
  const char* reason;
};

void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.file; }

class BrokenLibraryTest : public XtraLibraryTest,
                          public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenLibraryTest, IsRefusedForItsReasonAndLeavesNothingBehind) {
  const std::string path = FakeXtraPath("mixed", GetParam().file);
  auto loaded = XtraLibrary::Load(path, host_, cache_);
  ASSERT_FALSE(loaded.ok());
  EXPECT_THAT(loaded.error(), ::testing::StartsWith(GetParam().reason));
  EXPECT_FALSE(IsLoaded(path)) << "a refused library stayed loaded";
  // Entries made before a refusal (register_fails makes one) are dropped too.
  EXPECT_EQ(cache_.size(), 0u);
  EXPECT_EQ(cache_.outstanding(), 0u);
  EXPECT_EQ(host_.OutstandingReferences(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, BrokenLibraryTest,
    ::testing::Values(
        BrokenCase{"no_can_unload_now", "missing exports: DllCanUnloadNow"},
        BrokenCase{"two_missing_exports", "missing exports: DllGetClassObject, DllCanUnloadNow"},
        BrokenCase{"no_script_class", "malformed class table: no class offers IMoaMmXScript"},
        BrokenCase{"unterminated_table", "malformed class table: no terminator within 256 entries"},
        BrokenCase{"register_fails", "Register refused with code 0x80040005"},
        BrokenCase{"not_a_library", "cannot be loaded: "},
        BrokenCase{"no_such_file", "cannot be loaded: "}));

}  // namespace
}  // namespace loader_test
