// A host session's Xtras: a folder with broken libraries beside a good one, instances made and
// called by Lingo names, and libraries that stay loaded exactly as long as something of them
// is in use.
#include "host/loader/xtra_registry.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "moa/moa_ids.h"
#include "tests/host/loader/fake_xtra_probe.h"

namespace loader_test {
namespace {

using host::Value;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Adopt takes over the reference MakeInteger returns, so the Value alone owns the new integer.
Value Int(std::int32_t n) { return Value::Adopt(host::MakeInteger(n)); }

class XtraRegistryTest : public ::testing::Test {
 protected:
  // Alerts are not echoed, so the refusals these tests cause print nothing.
  void SetUp() override { host_.alerts().set_echo(false); }

  // A FakeCam instance from a registry of the folder's Xtras.
  Value NewFake(host::XtraRegistry& registry, const std::string& folder) {
    // Each folder used with this helper must yield exactly one loaded library, the FakeCam Xtra.
    EXPECT_EQ(registry.LoadFolder(std::string(FAKE_XTRAS_ROOT) + "/" + folder), 1u);
    auto made = registry.New("FakeCam");
    EXPECT_TRUE(made.ok()) << made.error();
    // On failure an empty Value is returned, so the test goes on to its own checks instead of
    // reading a missing value.
    return made.ok() ? made.value() : Value();
  }

  host::DirectorHost host_;
};

// The folder holds one good library among broken ones; LoadFolder counts only the good one, and
// each broken file becomes a problem.
TEST_F(XtraRegistryTest, LoadsTheGoodLibraryAndReportsEachBrokenOne) {
  host::XtraRegistry registry(host_);
  EXPECT_EQ(registry.LoadFolder(std::string(FAKE_XTRAS_ROOT) + "/mixed"), 1u);
  EXPECT_EQ(registry.size(), 1u);
  ASSERT_NE(registry.Find("FakeCam"), nullptr);
  EXPECT_EQ(registry.Find("FakeCam")->path(), FakeXtraPath("mixed"));

  // Describe gives each problem as the file path, a colon and the reason, as the expected strings
  // below show.
  std::vector<std::string> reports;
  for (const host::LoadProblem& problem : registry.problems()) {
    reports.push_back(problem.Describe());
  }
  // By file name; readme.txt is no Xtra and not reported.
  EXPECT_THAT(reports,
              ::testing::ElementsAre(
                  StartsWith(FakeXtraPath("mixed", "no_can_unload_now") +
                             ": missing exports: DllCanUnloadNow"),
                  StartsWith(FakeXtraPath("mixed", "no_script_class") +
                             ": malformed class table: no class offers IMoaMmXScript"),
                  StartsWith(FakeXtraPath("mixed", "not_a_library") + ": cannot be loaded: "),
                  StartsWith(FakeXtraPath("mixed", "register_fails") +
                             ": Register refused with code 0x80040005"),
                  StartsWith(FakeXtraPath("mixed", "two_missing_exports") +
                             ": missing exports: DllGetClassObject, DllCanUnloadNow"),
                  StartsWith(FakeXtraPath("mixed", "unterminated_table") +
                             ": malformed class table: no terminator within 256 entries")));
  // Only the good library's entries are in the cache.
  EXPECT_EQ(registry.cache().size(), 2u);
}

// A folder that cannot be read loads nothing and is reported once, by its own path.
TEST_F(XtraRegistryTest, AnUnreadableFolderIsReportedAndLoadsNothing) {
  host::XtraRegistry registry(host_);
  const std::string missing = std::string(FAKE_XTRAS_ROOT) + "/no_such_folder";
  EXPECT_EQ(registry.LoadFolder(missing), 0u);
  ASSERT_EQ(registry.problems().size(), 1u);
  EXPECT_THAT(registry.problems()[0].Describe(),
              StartsWith(missing + ": cannot read the Xtras folder: "));
}

// Library names clash without regard to file: the second FakeCam is refused with both paths named,
// adds nothing to the cache, and is not left loaded.
TEST_F(XtraRegistryTest, ASecondXtraOfTheSameNameIsRefused) {
  host::XtraRegistry registry(host_);
  ASSERT_TRUE(registry.LoadFile(FakeXtraPath("alone")).ok());
  auto second = registry.LoadFile(FakeXtraPath("mixed"));
  ASSERT_FALSE(second.ok());
  EXPECT_EQ(second.error(), FakeXtraPath("mixed") + ": an Xtra named \"FakeCam\" is already " +
                                "loaded from " + FakeXtraPath("alone"));
  EXPECT_EQ(registry.size(), 1u);
  EXPECT_EQ(registry.cache().size(), 2u);
  EXPECT_FALSE(IsLoaded(FakeXtraPath("mixed")));
}

// New matches the Xtra name in any case and makes an instance whose Describe names the declared
// spelling.
TEST_F(XtraRegistryTest, NewFindsTheXtraIgnoringCaseAndRefusesAnUnknownOne) {
  host::XtraRegistry registry(host_);
  ASSERT_TRUE(registry.LoadFile(FakeXtraPath("alone")).ok());
  for (const char* name : {"FakeCam", "fakecam", "FAKECAM"}) {
    auto made = registry.New(name);
    ASSERT_TRUE(made.ok()) << name << ": " << made.error();
    ASSERT_NE(host::InstanceOf(made.value()), nullptr);
    EXPECT_EQ(host::InstanceOf(made.value())->Describe(), "<Xtra child \"FakeCam\">");
  }
  auto unknown = registry.New("Foo");
  ASSERT_FALSE(unknown.ok());
  // A name close to no loaded Xtra gets no suggestion.
  EXPECT_EQ(unknown.error(), "unknown Xtra \"Foo\"");
  // A slip of a loaded Xtra's name gets that name.
  auto misspelt = registry.New("FakeCan");
  ASSERT_FALSE(misspelt.ok());
  // "FakeCan" is one letter from "FakeCam", so the refusal offers the loaded name.
  EXPECT_EQ(misspelt.error(), "unknown Xtra \"FakeCan\" (did you mean \"FakeCam\"?)");
}

// A call by Lingo name with integer arguments; error is null when the call must succeed.
struct NamedCall {
  const char* method;
  std::vector<std::int32_t> args;
  // The integer the call answers, or the error that refuses it.
  std::int32_t result;
  const char* error;
};

// Cases are labelled as method and argument count, since the argument values do not print here.
void PrintTo(const NamedCall& c, std::ostream* os) { *os << c.method << "/" << c.args.size(); }

class CallByNameTest : public XtraRegistryTest, public ::testing::WithParamInterface<NamedCall> {};

// Each case gets a fresh registry and FakeCam instance, so no case sees state left by another.
TEST_P(CallByNameTest, CallsTheDeclaredSelectorOrRefusesBeforeTheXtraSeesIt) {
  host::XtraRegistry registry(host_);
  Value cam = NewFake(registry, "alone");
  std::vector<Value> args;
  for (std::int32_t n : GetParam().args) args.push_back(Int(n));

  auto called = registry.CallByName(cam, GetParam().method, args);
  if (GetParam().error != nullptr) {
    ASSERT_FALSE(called.ok());
    EXPECT_EQ(called.error(), GetParam().error);
    return;
  }
  ASSERT_TRUE(called.ok()) << called.error();
  EXPECT_EQ(called.value().code, kMoaErr_NoErr);
  // A successful call must answer an integer Value, read back with IntegerOf.
  ASSERT_EQ(called.value().result.kind(), host::ValueKind::kInteger);
  EXPECT_EQ(host::IntegerOf(called.value().result.get()), GetParam().result);
}

// Method names match in any case; AddUp sums two integers, including negative ones; too few
// arguments are refused with the declared count; "new" cannot be called by name; only near misses
// get a suggestion.
INSTANTIATE_TEST_SUITE_P(
    Calls, CallByNameTest,
    ::testing::Values(
        NamedCall{"AddUp", {2, 3}, 5, nullptr}, NamedCall{"addup", {20, 3}, 23, nullptr},
        NamedCall{"ADDUP", {-2, 3}, 1, nullptr},
        // Arguments beyond the declared ones reach the Xtra.
        NamedCall{"countargs", {7, 8, 9}, 3, nullptr}, NamedCall{"CountArgs", {}, 0, nullptr},
        NamedCall{"addup", {2}, 0, "AddUp expects 2 arguments, got 1"},
        NamedCall{"AddUp", {}, 0, "AddUp expects 2 arguments, got 0"},
        NamedCall{
            "AddUpp", {2, 3}, 0, "FakeCam has no method \"AddUpp\" (did you mean \"AddUp\"?)"},
        NamedCall{"Frobnicate", {}, 0, "FakeCam has no method \"Frobnicate\""},
        NamedCall{"new", {}, 0, "FakeCam has no method \"new\""}));

// CallByName refuses a Value that is not an Xtra instance, and an instance of an Xtra that a
// different registry loaded.
TEST_F(XtraRegistryTest, CallByNameNeedsAnInstanceOfAnXtraItKnows) {
  host::XtraRegistry registry(host_);
  Value cam = NewFake(registry, "alone");
  auto notAnInstance = registry.CallByName(Int(4), "AddUp", {Int(1), Int(2)});
  ASSERT_FALSE(notAnInstance.ok());
  EXPECT_EQ(notAnInstance.error(), "calling \"AddUp\" needs an Xtra instance");

  host::XtraRegistry elsewhere(host_);
  auto strange = elsewhere.CallByName(cam, "AddUp", {Int(1), Int(2)});
  ASSERT_FALSE(strange.ok());
  EXPECT_EQ(strange.error(), "the instance's Xtra \"FakeCam\" is not loaded here");
}

// QueryInstance asks the library itself: LiveInterfaces counts the library's interface objects, so
// one query adds one and its Release takes it away.
TEST_F(XtraRegistryTest, TheInstancesOwnLookupsGoToTheLibrary) {
  host::XtraRegistry registry(host_);
  Value cam = NewFake(registry, "alone");
  const std::string path = FakeXtraPath("alone");
  host::XtraInstance* instance = host::InstanceOf(cam);
  ASSERT_NE(instance, nullptr);
  const int before = LiveInterfaces(path);

  void* found = nullptr;
  ASSERT_EQ(instance->QueryInstance(IID_IMoaMmXScript, &found), kMoaErr_NoErr);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(LiveInterfaces(path), before + 1) << "the library built no interface object";
  // The query handed out a reference, and only this Release brings the library's count back.
  static_cast<IMoaMmXScript*>(found)->Release();
  EXPECT_EQ(LiveInterfaces(path), before);

  // The library, not the host, decides what else the instance offers: here nothing.
  const int lookups = InterfaceLookups(path);
  // The IMoaRegister query reaches the library, shown by its lookup count rising by one, and is
  // answered with kMoaErr_NoInterface and a null result.
  EXPECT_EQ(instance->QueryInstance(IID_IMoaRegister, &found), kMoaErr_NoInterface);
  EXPECT_EQ(found, nullptr);
  EXPECT_EQ(InterfaceLookups(path), lookups + 1);
}

// UnloadIdle closes a library only when no instance is left and the fake no longer reports being
// busy; the registration is kept for later use.
TEST_F(XtraRegistryTest, ALibraryIsClosedOnlyWithoutInstancesAndWithTheXtrasConsent) {
  const std::string path = FakeXtraPath("unload");
  host::XtraRegistry registry(host_);
  Value cam = NewFake(registry, "unload");
  // The instance from NewFake still holds the library, so nothing is closed.
  EXPECT_EQ(registry.UnloadIdle(), 0u);
  EXPECT_TRUE(IsLoaded(path));

  // Assigning an empty Value drops the last reference, and LiveRecords falling to 0 shows the
  // library freed its record of the instance.
  cam = Value();
  EXPECT_EQ(LiveRecords(path), 0);
  // Nothing of the host holds it now, but the Xtra still answers that it is in use.
  ASSERT_TRUE(SetBusy(path, 1));
  EXPECT_EQ(registry.UnloadIdle(), 0u);
  EXPECT_TRUE(IsLoaded(path));

  ASSERT_TRUE(SetBusy(path, 0));
  EXPECT_EQ(registry.UnloadIdle(), 1u);
  EXPECT_FALSE(IsLoaded(path));

  // The registration stays; the next instance opens the library again.
  auto again = registry.New("fakecam");
  ASSERT_TRUE(again.ok()) << again.error();
  EXPECT_TRUE(IsLoaded(path));
  auto sum = registry.CallByName(again.value(), "AddUp", {Int(4), Int(5)});
  ASSERT_TRUE(sum.ok()) << sum.error();
  EXPECT_EQ(host::IntegerOf(sum.value().result.get()), 9);
}

// When the registry is destroyed it closes its idle libraries; the instance NewFake returns is
// discarded at once, so none holds this one.
TEST_F(XtraRegistryTest, TheRegistryClosesItsIdleLibrariesWhenItGoes) {
  const std::string path = FakeXtraPath("unload");
  {
    host::XtraRegistry registry(host_);
    NewFake(registry, "unload");
    EXPECT_TRUE(IsLoaded(path));
  }
  EXPECT_FALSE(IsLoaded(path));
  EXPECT_EQ(host_.OutstandingReferences(), 0u);
}

TEST_F(XtraRegistryTest, AnInstanceKeepsItsLibraryLoadedPastTheRegistry) {
  const std::string path = FakeXtraPath("outlive");
  // The registry is held through a pointer so that it can be destroyed while the instance lives
  // on.
  auto registry = std::make_unique<host::XtraRegistry>(host_);
  Value cam = NewFake(*registry, "outlive");
  registry.reset();
  ASSERT_TRUE(IsLoaded(path));

  // Selector 1 is AddUp, the first method of FakeCam's table, called directly on the instance
  // without the registry: 30 + 12 = 42.
  host::CallResult sum = host::InstanceOf(cam)->Call(1, {Int(30), Int(12)});
  EXPECT_EQ(sum.code, kMoaErr_NoErr);
  EXPECT_EQ(host::IntegerOf(sum.result.get()), 42);
  // The record's last release runs inside the library's own Release, so the library cannot be
  // closed from there: it stays mapped for the rest of the process.
  cam = Value();
  // The library's counts show the instance and its interface were both freed, and the host holds
  // no reference.
  EXPECT_EQ(LiveRecords(path), 0);
  EXPECT_EQ(LiveInterfaces(path), 0);
  EXPECT_EQ(host_.OutstandingReferences(), 0u);
}

}  // namespace
}  // namespace loader_test
