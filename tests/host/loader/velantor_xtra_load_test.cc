// The real velantor.xtra loaded through its exports, as Director loads it: the registration
// it makes for the hosts it accepts, its method table, and Lingo calls by name.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "host/loader/xtra_library.h"
#include "host/loader/xtra_registry.h"
#include "moa/moa_ids.h"

namespace {

using host::Value;

// Adopt takes over the reference MakeInteger returns, so the Value alone owns the new integer.
Value Int(std::int32_t n) { return Value::Adopt(host::MakeInteger(n)); }

class VelantorXtraTest : public ::testing::Test {
 protected:
  // Each test starts from a fresh DirectorHost whose alerts are not echoed, so the refusals these
  // tests cause print nothing.
  void SetUp() override { host_.alerts().set_echo(false); }

  host::DirectorHost host_;
};

// The library is loaded straight into a cache of this test's own, without a registry, to see
// exactly what its Register call stores.
TEST_F(VelantorXtraTest, RegistersItsLoadControlAndMethodTableForDirector) {
  host::RegistryCache cache;
  auto loaded = host::XtraLibrary::Load(VELANTOR_XTRA_PATH, host_, cache);
  ASSERT_TRUE(loaded.ok()) << loaded.error();
  const host::XtraLibrary& library = *loaded.value();

  // The entries are found by the library's Xtra dictionary: load control first, then the script
  // interface with its method table.
  const auto entries = cache.EntriesOf(library.xtraDict());
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_TRUE(MoaEqualID(&entries[0]->interfaceId, &IID_IMoaXtraLoadControl));
  EXPECT_EQ(entries[0]->dict->Long("XtraLoadControlOptions"), 3);
  EXPECT_TRUE(MoaEqualID(&entries[1]->interfaceId, &IID_IMoaMmXScript));
  const std::optional<std::string> text = entries[1]->dict->Text("msgTable");
  ASSERT_TRUE(text.has_value());
  // 32 newline-ended lines match the header, the "new" line and the 30 methods counted below, so
  // the table has no blank lines.
  EXPECT_EQ(std::count(text->begin(), text->end(), '\n'), 32);
  EXPECT_EQ(text->back(), '\n');

  const host::MethodTable& table = library.methods();
  EXPECT_EQ(table.xtraName, "Velantor");
  EXPECT_EQ(table.methods.size(), 30u);
  const host::MethodDecl* flip = table.Find("flip");
  ASSERT_NE(flip, nullptr);
  EXPECT_EQ(flip->name, "Flip");
  // Find is given "flip" yet answers the declared spelling "Flip"; selector 21 means it is the
  // 21st method line after "new".
  EXPECT_EQ(flip->selector, 21);
  ASSERT_EQ(flip->params.size(), 2u);
  EXPECT_EQ(flip->params[0].type, "int");
  EXPECT_EQ(flip->params[1].type, "int");
  const host::MethodDecl* preview = table.Find("StartPreview");
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->selector, 13);
  EXPECT_TRUE(preview->params.empty());
  const host::MethodDecl* last = table.Find("maskSetForegroundFill");
  ASSERT_NE(last, nullptr);
  // The last method has selector 30, equal to the method count, since selectors run from 1 without
  // gaps.
  EXPECT_EQ(last->selector, 30);

  // Once loading is done no reference from the cache or the host is left open, so the library
  // agrees to be unloaded.
  EXPECT_EQ(cache.outstanding(), 0u);
  EXPECT_EQ(host_.OutstandingReferences(), 0u);
  EXPECT_TRUE(loaded.value()->UnloadIfUnused());
}

TEST_F(VelantorXtraTest, AnInstanceMadeByNameAnswersCallsByName) {
  host::XtraRegistry registry(host_);
  ASSERT_TRUE(registry.LoadFile(VELANTOR_XTRA_PATH).ok()) << registry.problems()[0].Describe();
  // The registry finds the Xtra by name without regard to case: "velantor" matches the declared
  // "Velantor".
  auto made = registry.New("velantor");
  ASSERT_TRUE(made.ok()) << made.error();
  const Value& cam = made.value();

  auto init = registry.CallByName(cam, "InitVideo", {Int(320), Int(240), Int(0)});
  ASSERT_TRUE(init.ok()) << init.error();
  // ok() says the host could dispatch the call; code is the Xtra's own answer to it.
  EXPECT_EQ(init.value().code, kMoaErr_NoErr);

  auto flip = registry.CallByName(cam, "flip", {Int(1), Int(0)});
  ASSERT_TRUE(flip.ok()) << flip.error();
  EXPECT_EQ(flip.value().code, kMoaErr_NoErr);
  auto unflip = registry.CallByName(cam, "FLIP", {Int(0), Int(0)});
  ASSERT_TRUE(unflip.ok()) << unflip.error();
  EXPECT_EQ(unflip.value().code, kMoaErr_NoErr);

  // The declared parameter count is checked before dispatch, and the message uses the declared
  // name "Flip", not the spelling of the call.
  auto tooFew = registry.CallByName(cam, "flip", {Int(1)});
  ASSERT_FALSE(tooFew.ok());
  EXPECT_EQ(tooFew.error(), "Flip expects 2 arguments, got 1");
  // A near miss of a declared name is refused with that name offered as a suggestion.
  auto misspelt = registry.CallByName(cam, "Flp", {Int(1), Int(0)});
  ASSERT_FALSE(misspelt.ok());
  EXPECT_EQ(misspelt.error(), "Velantor has no method \"Flp\" (did you mean \"Flip\"?)");

  // As a movie does when it stops, so that no capture outlives the test.
  auto cleanUp = registry.CallByName(cam, "cleanup", {});
  ASSERT_TRUE(cleanUp.ok()) << cleanUp.error();
  EXPECT_EQ(cleanUp.value().code, kMoaErr_NoErr);
}

// UnloadIdle answers how many libraries it closed: 0 while the instance in the inner block is
// alive, 1 once it is gone.
TEST_F(VelantorXtraTest, TheLibraryStaysLoadedUntilItsLastInstanceIsGone) {
  host::XtraRegistry registry(host_);
  ASSERT_TRUE(registry.LoadFile(VELANTOR_XTRA_PATH).ok()) << registry.problems()[0].Describe();
  {
    auto made = registry.New("Velantor");
    ASSERT_TRUE(made.ok()) << made.error();
    auto flip = registry.CallByName(made.value(), "Flip", {Int(0), Int(0)});
    ASSERT_TRUE(flip.ok()) << flip.error();
    EXPECT_EQ(registry.UnloadIdle(), 0u);
    EXPECT_TRUE(registry.Find("Velantor")->loaded());
  }
  EXPECT_EQ(host_.OutstandingReferences(), 0u);
  EXPECT_EQ(registry.UnloadIdle(), 1u);
  EXPECT_FALSE(registry.Find("Velantor")->loaded());
}

// The product name and version the host reports, and the code the Xtra's refusal must be reported
// with.
struct HostCase {
  const char* product;
  const char* version;
  const char* code;
};

void PrintTo(const HostCase& c, std::ostream* os) { *os << c.product << " " << c.version; }

// Reuses the fixture's host, which each case reconfigures before building its registry.
class RefusingHostTest : public VelantorXtraTest, public ::testing::WithParamInterface<HostCase> {};

// The host's identity is set before the registry exists, so Register sees it while the folder is
// being loaded.
TEST_P(RefusingHostTest, RegistrationIsRefusedAndReportedWithTheXtrasCode) {
  host_.SetProductName(GetParam().product);
  host_.SetVersionText(GetParam().version);
  host::XtraRegistry registry(host_);
  // LoadFolder answers how many libraries it loaded; a refused registration counts as a problem,
  // not a load.
  EXPECT_EQ(registry.LoadFolder(std::filesystem::path(VELANTOR_XTRA_PATH).parent_path()), 0u);
  ASSERT_EQ(registry.problems().size(), 1u);
  EXPECT_EQ(registry.problems()[0].Describe(),
            std::string(VELANTOR_XTRA_PATH) + ": Register refused with code " + GetParam().code);
  // A refused registration leaves no Xtra by that name, no cache entries and no open references.
  EXPECT_EQ(registry.Find("Velantor"), nullptr);
  EXPECT_EQ(registry.cache().size(), 0u);
  EXPECT_EQ(host_.OutstandingReferences(), 0u);
}

// Two Director versions and one other product, each expected to draw the refusal code listed
// beside it.
INSTANTIATE_TEST_SUITE_P(Hosts, RefusingHostTest,
                         ::testing::Values(HostCase{"Director", "5.0", "0x80040014"},
                                           HostCase{"Director", "10.0", "0x80040014"},
                                           HostCase{"Authorware", "8.5", "0x80040004"}));

}  // namespace
