// The callback as an Xtra sees it: which interfaces it answers, how withholding refuses them,
// and the file objects it makes.
#include <gtest/gtest.h>

#include <string>

#include "host/services/director_host.h"
#include "tests/host/services/host_test_support.h"

namespace {

using host_test::MoaRef;
using host_test::Query;

struct NamedId {
  const char* name;
  const MoaInterfaceID* iid;
};

std::string IdName(const testing::TestParamInfo<NamedId>& info) { return info.param.name; }

const NamedId kAnsweredIds[] = {
    {"Callback", &IID_IMoaCallback}, {"Unknown", &IID_IMoaUnknown},
    {"Handle", &IID_IMoaHandle},     {"AppInfo", &IID_IMoaAppInfo},
    {"MmValue", &IID_IMoaMmValue},   {"MmUtils2", &IID_IMoaMmUtils2},
    {"MmList", &IID_IMoaMmList},     {"MmWndWin", &IID_IMoaMmWndWin},
    {"DrPlayer", &IID_IMoaDrPlayer}, {"DrUtils", &IID_IMoaDrUtils},
    {"Calloc", &IID_IMoaCalloc},
};

class CallbackAnswers : public testing::TestWithParam<NamedId> {
 protected:
  host::DirectorHost host_;
};

TEST_P(CallbackAnswers, ANewReferenceToTheObjectOfThatInterface) {
  const MoaInterfaceID& iid = *GetParam().iid;
  void* answered = nullptr;
  ASSERT_EQ(host_.callback()->QueryInterface(&iid, &answered), kMoaErr_NoErr);
  ASSERT_NE(answered, nullptr);
  MoaRef<IMoaUnknown> held(static_cast<IMoaUnknown*>(answered));
  EXPECT_EQ(host_.OutstandingReferences(), 1u);

  // The object behind the pointer must know itself by the same id: a table that mapped the id
  // to the wrong service would fail here.
  void* again = nullptr;
  ASSERT_EQ(held->QueryInterface(&iid, &again), kMoaErr_NoErr);
  EXPECT_EQ(again, answered);
  static_cast<IMoaUnknown*>(again)->Release();

  held.reset();
  EXPECT_EQ(host_.OutstandingReferences(), 0u);
}

TEST_P(CallbackAnswers, NothingWhileWithheldAndAgainOnceRestored) {
  const MoaInterfaceID& iid = *GetParam().iid;
  host_.Withhold(iid);
  void* answered = &host_;  // anything non-null, to see it cleared
  EXPECT_EQ(host_.callback()->QueryInterface(&iid, &answered), kMoaErr_Withheld);
  EXPECT_EQ(answered, nullptr);
  EXPECT_EQ(host_.OutstandingReferences(), 0u);

  // Withholding one id leaves the others alone.
  for (const NamedId& other : kAnsweredIds) {
    if (MoaEqualID(other.iid, &iid)) continue;
    EXPECT_NE(Query<IMoaUnknown>(host_.callback(), *other.iid), nullptr) << other.name;
  }

  host_.Restore(iid);
  EXPECT_NE(Query<IMoaUnknown>(host_.callback(), iid), nullptr);
  EXPECT_EQ(host_.OutstandingReferences(), 0u);
}

INSTANTIATE_TEST_SUITE_P(EveryServiceId, CallbackAnswers, testing::ValuesIn(kAnsweredIds), IdName);

class CallbackRefuses : public testing::TestWithParam<NamedId> {
 protected:
  host::DirectorHost host_;
};

TEST_P(CallbackRefuses, WithNoInterfaceAndNull) {
  void* answered = &host_;
  EXPECT_EQ(host_.callback()->QueryInterface(GetParam().iid, &answered), kMoaErr_NoInterface);
  EXPECT_EQ(answered, nullptr);
  EXPECT_EQ(host_.OutstandingReferences(), 0u);
}

// Interfaces that exist in the host, but not as answers of the callback.
const NamedId kUnansweredIds[] = {
    {"DrMovie", &IID_IMoaDrMovie}, {"DrStage", &IID_IMoaDrStage},     {"DrCast", &IID_IMoaDrCast},
    {"File2", &IID_IMoaFile2},     {"MmXScript", &IID_IMoaMmXScript}, {"Null", &IID_NULL},
};
INSTANTIATE_TEST_SUITE_P(OtherIds, CallbackRefuses, testing::ValuesIn(kUnansweredIds), IdName);

class CallbackTest : public testing::Test {
 protected:
  MoaError CreateFile(const MoaClassID& clsid, const MoaInterfaceID& iid, void** ppv) {
    return host_.callback()->MoaCreateInstance(&clsid, &iid, ppv);
  }

  host::DirectorHost host_;
};

TEST_F(CallbackTest, AllocatorAnsweredIsTheOneOfTheInstanceHeader) {
  const MoaRef<IMoaCalloc> calloc = Query<IMoaCalloc>(host_.callback(), IID_IMoaCalloc);
  EXPECT_EQ(calloc.get(), host_.calloc());
}

TEST_F(CallbackTest, EveryFileIsANewObjectCountedUntilReleased) {
  void* first = nullptr;
  void* second = nullptr;
  ASSERT_EQ(CreateFile(CLSID_CMoaFile2, IID_IMoaFile2, &first), kMoaErr_NoErr);
  ASSERT_EQ(CreateFile(CLSID_CMoaFile2, IID_IMoaFile2, &second), kMoaErr_NoErr);
  MoaRef<IMoaFile2> first_file(static_cast<IMoaFile2*>(first));
  MoaRef<IMoaFile2> second_file(static_cast<IMoaFile2*>(second));
  EXPECT_NE(first, second);
  EXPECT_EQ(host_.OutstandingReferences(), 2u);

  // A second reference keeps the object alive past the first release.
  first_file->AddRef();
  EXPECT_EQ(first_file->Release(), 1u);
  EXPECT_EQ(host_.OutstandingReferences(), 2u);

  first_file.reset();
  EXPECT_EQ(host_.OutstandingReferences(), 1u);
  second_file.reset();
  EXPECT_EQ(host_.OutstandingReferences(), 0u);
}

TEST_F(CallbackTest, FileAskedAsUnknownIsAFileToo) {
  void* made = nullptr;
  ASSERT_EQ(CreateFile(CLSID_CMoaFile2, IID_IMoaUnknown, &made), kMoaErr_NoErr);
  MoaRef<IMoaUnknown> file(static_cast<IMoaUnknown*>(made));
  EXPECT_NE(Query<IMoaFile2>(file.get(), IID_IMoaFile2), nullptr);
  file.reset();
  EXPECT_EQ(host_.OutstandingReferences(), 0u);
}

TEST_F(CallbackTest, CreateInstanceFailuresLeaveNullAndNothingAlive) {
  struct Case {
    const char* what;
    const MoaClassID* clsid;
    const MoaInterfaceID* iid;
    const MoaInterfaceID* withheld;
    MoaError expected;
  };
  const Case cases[] = {
      {"unknown class", &IID_IMoaHandle, &IID_IMoaFile2, nullptr, kMoaErr_NoClass},
      {"null class", &IID_NULL, &IID_IMoaFile2, nullptr, kMoaErr_NoClass},
      {"interface a file lacks", &CLSID_CMoaFile2, &IID_IMoaHandle, nullptr, kMoaErr_NoInterface},
      {"class withheld", &CLSID_CMoaFile2, &IID_IMoaFile2, &CLSID_CMoaFile2, kMoaErr_Withheld},
      {"interface withheld", &CLSID_CMoaFile2, &IID_IMoaFile2, &IID_IMoaFile2, kMoaErr_Withheld},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.withheld != nullptr) host_.Withhold(*c.withheld);
    void* made = &host_;
    EXPECT_EQ(CreateFile(*c.clsid, *c.iid, &made), c.expected);
    EXPECT_EQ(made, nullptr);
    EXPECT_EQ(host_.OutstandingReferences(), 0u);
    if (c.withheld != nullptr) host_.Restore(*c.withheld);
  }
}

TEST_F(CallbackTest, RestoringTheFileClassMakesFilesAgain) {
  host_.Withhold(CLSID_CMoaFile2);
  host_.Restore(CLSID_CMoaFile2);
  void* made = nullptr;
  ASSERT_EQ(CreateFile(CLSID_CMoaFile2, IID_IMoaFile2, &made), kMoaErr_NoErr);
  static_cast<IMoaFile2*>(made)->Release();
  EXPECT_EQ(host_.OutstandingReferences(), 0u);
}

}  // namespace
