// The library's exports and the registration class: the class information table, class forms,
// interface lookup, the unload count, and Register against a recording registry.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "moa/moa_ids.h"
#include "moa/moa_registry.h"
#include "shell/class_ids.h"
#include "shell/library_exports.h"
#include "shell/method_table.h"
#include "shell/register_class.h"
#include "tests/xtra/xtra_fixture.h"

namespace velantor_test {
namespace {

// An allocator that records the sizes asked for and can be told to fail.
struct RecordingCalloc : IMoaCalloc {
  MoaError QueryInterface(const MoaInterfaceID*, void** ppv) override {
    *ppv = nullptr;
    return kMoaErr_NoInterface;
  }
  MoaUlong AddRef() override { return 1; }
  MoaUlong Release() override { return 1; }
  void* NRAlloc(MoaUlong bytes) override {
    sizes.push_back(bytes);
    if (failing) return nullptr;
    ++live;
    return std::malloc(bytes == 0 ? 1 : bytes);
  }
  void NRFree(void* block) override {
    if (block != nullptr) --live;
    std::free(block);
  }
  std::vector<MoaUlong> sizes;
  bool failing = false;
  int live = 0;
};

TEST(ClassInfo, FourEntriesAndATerminatorIn200Bytes) {
  RecordingCalloc allocator;
  MoaClassInterfaceInfo* table = nullptr;
  ASSERT_EQ(DllGetClassInfo(&allocator, &table), kMoaErr_NoErr);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(allocator.sizes, (std::vector<MoaUlong>{200}));
  struct Expected {
    const MoaClassID* classId;
    const MoaInterfaceID* interfaceId;
    MoaLong interfaceVersion;
  };
  const Expected expected[] = {
      {&CLSID_CKorvaneRegister, &IID_IMoaClassFactory, 1},
      {&CLSID_CKorvaneRegister, &IID_IMoaRegister, 0x01000040},
      {&CLSID_CKorvaneScript, &IID_IMoaClassFactory, 1},
      {&CLSID_CKorvaneScript, &IID_IMoaMmXScript, 0x01000040},
  };
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(MoaEqualID(&table[i].classId, expected[i].classId));
    EXPECT_EQ(table[i].classVersion, 0x01000040);
    EXPECT_TRUE(MoaEqualID(&table[i].interfaceId, expected[i].interfaceId));
    EXPECT_EQ(table[i].interfaceVersion, expected[i].interfaceVersion);
  }
  EXPECT_TRUE(MoaEqualID(&table[4].classId, &IID_NULL));
  EXPECT_TRUE(MoaEqualID(&table[4].interfaceId, &IID_NULL));
  allocator.NRFree(table);
}

TEST(ClassInfo, NoMemoryLeavesNoTable) {
  RecordingCalloc allocator;
  allocator.failing = true;
  MoaClassInterfaceInfo* table = reinterpret_cast<MoaClassInterfaceInfo*>(&allocator);
  EXPECT_EQ(DllGetClassInfo(&allocator, &table), kMoaErr_OutOfMem);
  EXPECT_EQ(table, nullptr);
}

TEST(ClassForm, AnswersEachClassAndLeavesPlacesAloneForUnknownOnes) {
  MoaUlong size = 0;
  MoaCreateFunction create = nullptr;
  MoaDestroyFunction destroy = nullptr;
  ASSERT_EQ(DllGetClassForm(&CLSID_CKorvaneScript, &size, &create, &destroy), kMoaErr_NoErr);
  EXPECT_EQ(size, sizeof(CKorvaneScript));
  EXPECT_NE(create, nullptr);
  EXPECT_NE(destroy, nullptr);

  ASSERT_EQ(DllGetClassForm(nullptr, &size, &create, &destroy), kMoaErr_NoErr);
  EXPECT_EQ(size, sizeof(CKorvaneRegister)) << "no class id answers the registration class";

  const MoaUlong keptSize = size;
  const MoaCreateFunction keptCreate = create;
  EXPECT_EQ(DllGetClassForm(&IID_IMoaMmXScript, &size, &create, &destroy), kMoaErr_NoClass);
  EXPECT_EQ(size, keptSize);
  EXPECT_EQ(create, keptCreate);
  EXPECT_EQ(DllGetClassObject(&CLSID_CKorvaneScript, &IID_IMoaMmXScript, nullptr), kMoaErr_NoClass);
}

TEST(GetInterface, OnlyTheInterfaceEachClassOffersIsBuilt) {
  RecordingCalloc allocator;
  CountingUnknown unknown;
  CKorvaneRegister record{MoaInstanceHeader{nullptr, &allocator, &unknown, nullptr}};
  struct Case {
    const MoaClassID* classId;
    const MoaInterfaceID* interfaceId;
    MoaError code;
  };
  for (const Case& c : {Case{&CLSID_CKorvaneScript, &IID_IMoaRegister, kMoaErr_NoInterface},
                        Case{&CLSID_CKorvaneRegister, &IID_IMoaMmXScript, kMoaErr_NoInterface},
                        Case{&CLSID_CKorvaneRegister, &IID_IMoaUnknown, kMoaErr_NoInterface},
                        Case{&IID_NULL, &IID_IMoaRegister, kMoaErr_NoInterface},
                        Case{&CLSID_CKorvaneRegister, &IID_IMoaRegister, kMoaErr_NoErr}}) {
    void* built = nullptr;
    EXPECT_EQ(DllGetInterface(&record, c.classId, c.interfaceId, &built), c.code);
    if (c.code == kMoaErr_NoErr) {
      ASSERT_NE(built, nullptr);
      EXPECT_EQ(unknown.refs, 3u);
      EXPECT_NE(DllCanUnloadNow(), kMoaErr_NoErr);
      EXPECT_EQ(DllCanUnloadNow(), kMoaErr_StillInUse);
      EXPECT_EQ(static_cast<IMoaRegister*>(built)->Release(), 0u);
    }
  }
  EXPECT_EQ(unknown.refs, 1u);
  EXPECT_EQ(allocator.live, 0);
  EXPECT_EQ(DllCanUnloadNow(), kMoaErr_NoErr);
}

TEST(GetInterface, AddRefAndReleaseCountAndHoldTheInstance) {
  RecordingCalloc allocator;
  CountingUnknown unknown;
  CKorvaneRegister record{MoaInstanceHeader{nullptr, &allocator, &unknown, nullptr}};
  IMoaRegister* reg = nullptr;
  ASSERT_EQ(Build_CKorvaneRegister_IMoaRegister(&record, &reg), kMoaErr_NoErr);
  EXPECT_EQ(reg->AddRef(), 2u);
  EXPECT_EQ(reg->AddRef(), 3u);
  EXPECT_EQ(unknown.refs, 5u);
  EXPECT_EQ(reg->Release(), 2u);
  EXPECT_EQ(reg->Release(), 1u);
  EXPECT_EQ(reg->Release(), 0u);
  EXPECT_EQ(unknown.refs, 1u) << "no reference left on the instance";
  EXPECT_EQ(allocator.live, 0);

  allocator.failing = true;
  reg = reinterpret_cast<IMoaRegister*>(&allocator);
  EXPECT_EQ(Build_CKorvaneRegister_IMoaRegister(&record, &reg), kMoaErr_OutOfMem);
  EXPECT_EQ(reg, nullptr);
  EXPECT_EQ(unknown.refs, 1u);
  EXPECT_EQ(DllgXtraInterfaceCount, 0);
}

// A registry that records every put, in order, and can refuse an entry.
struct RecordingDict : IMoaDict {
  struct Entry {
    MoaLong type;
    std::string key;
    std::string bytes;
  };
  MoaError QueryInterface(const MoaInterfaceID*, void** ppv) override {
    *ppv = nullptr;
    return kMoaErr_NoInterface;
  }
  MoaUlong AddRef() override { return ++refs; }
  MoaUlong Release() override { return --refs; }
  MoaError Put(MoaLong type, const void* data, MoaLong size, const char* key) override {
    EXPECT_EQ(size, 0);
    const char* bytes = static_cast<const char*>(data);
    const std::size_t length = type == kMoaDrDictType_CString ? std::strlen(bytes) + 1 : 4;
    written->push_back({type, key, std::string(bytes, length)});
    return putResult;
  }
  MoaError Get(MoaLong, void*, MoaLong, const char*) override { return kMoaErr_BadParam; }
  std::vector<Entry>* written = nullptr;
  MoaError putResult = kMoaErr_NoErr;
  MoaUlong refs = 0;
};

struct RecordingCache : IMoaCache {
  MoaError QueryInterface(const MoaInterfaceID*, void** ppv) override {
    *ppv = nullptr;
    return kMoaErr_NoInterface;
  }
  MoaUlong AddRef() override { return 1; }
  MoaUlong Release() override { return 1; }
  MoaError AddRegistryEntry(IMoaDict*, const MoaClassID* classId, const MoaInterfaceID* iid,
                            IMoaDict** regDict) override {
    EXPECT_TRUE(MoaEqualID(classId, &CLSID_CKorvaneScript));
    const bool loadControl = MoaEqualID(iid, &IID_IMoaXtraLoadControl);
    const MoaError code = loadControl ? loadControlEntry : scriptEntry;
    if (code != kMoaErr_NoErr) return code;
    RecordingDict& dict = loadControl ? loadControlDict : scriptDict;
    dict.written = &written;
    dict.AddRef();
    *regDict = &dict;
    return kMoaErr_NoErr;
  }
  std::vector<RecordingDict::Entry> written;
  RecordingDict loadControlDict, scriptDict;
  MoaError loadControlEntry = kMoaErr_NoErr;
  MoaError scriptEntry = kMoaErr_NoErr;
};

class RegisterTest : public XtraTest {
 protected:
  MoaError Register() {
    CountingUnknown unknown;
    CKorvaneRegister record{MoaInstanceHeader{host_.callback(), &allocator_, &unknown, nullptr}};
    IMoaRegister* reg = nullptr;
    EXPECT_EQ(Build_CKorvaneRegister_IMoaRegister(&record, &reg), kMoaErr_NoErr);
    const MoaUlong held = host_.OutstandingReferences();
    const MoaError code = reg->Register(&cache_, nullptr);
    EXPECT_EQ(host_.OutstandingReferences(), held) << "application information kept";
    EXPECT_EQ(cache_.loadControlDict.refs + cache_.scriptDict.refs, 0u) << "dictionary kept";
    reg->Release();
    EXPECT_EQ(allocator_.live, 0);
    return code;
  }

  RecordingCalloc allocator_;
  RecordingCache cache_;
};

TEST_F(RegisterTest, WritesTheLoadControlOptionThenTheMethodTable) {
  ASSERT_EQ(Register(), kMoaErr_NoErr);
  ASSERT_EQ(cache_.written.size(), 2u);
  EXPECT_EQ(cache_.written[0].key, "XtraLoadControlOptions");
  EXPECT_EQ(cache_.written[0].type, kMoaDrDictType_Long);
  MoaLong value = 0;
  std::memcpy(&value, cache_.written[0].bytes.data(), 4);
  EXPECT_EQ(value, 3);
  EXPECT_EQ(cache_.written[1].key, "msgTable");
  EXPECT_EQ(cache_.written[1].type, kMoaDrDictType_CString);
  EXPECT_EQ(cache_.written[1].bytes, std::string(velantor::kMethodTable) + '\0');
}

TEST_F(RegisterTest, OnlyDirectorSixOrLaterIsServed) {
  struct Case {
    const char* product;
    const char* version;
    MoaError code;
  };
  for (const Case& c :
       {Case{"Director", "8.5", kMoaErr_NoErr}, Case{"Director", "6.0", kMoaErr_NoErr},
        Case{"Director", "9", kMoaErr_NoErr}, Case{"Director", "5.0.1", kMoaErr_HostTooOld},
        Case{"Director", "10.0", kMoaErr_HostTooOld}, Case{"Director", "", kMoaErr_HostTooOld},
        Case{"Director", "\xC8.0", kMoaErr_HostTooOld},
        Case{"Authorware", "8.5", kMoaErr_NoInterface},
        Case{"director", "8.5", kMoaErr_NoInterface},
        Case{"Director MX", "8.5", kMoaErr_NoInterface}}) {
    SCOPED_TRACE(::testing::Message() << c.product << " " << c.version);
    host_.SetProductName(c.product);
    host_.SetVersionText(c.version);
    cache_.written.clear();
    EXPECT_EQ(Register(), c.code);
    EXPECT_EQ(cache_.written.size(), c.code == kMoaErr_NoErr ? 2u : 0u);
  }
}

TEST_F(RegisterTest, AFailedFirstEntryDoesNotStopRegistration) {
  cache_.loadControlEntry = kMoaErr_BadParam;
  ASSERT_EQ(Register(), kMoaErr_NoErr);
  ASSERT_EQ(cache_.written.size(), 1u);
  EXPECT_EQ(cache_.written[0].key, "msgTable");
}

TEST_F(RegisterTest, HostErrorsOfTheLaterStepsComeBackUnchanged) {
  cache_.scriptEntry = kMoaErr_BadParam;
  EXPECT_EQ(Register(), kMoaErr_BadParam);

  cache_.scriptEntry = kMoaErr_NoErr;
  cache_.scriptDict.putResult = kMoaDrErr_MemberNotFound;
  EXPECT_EQ(Register(), kMoaDrErr_MemberNotFound);

  cache_.scriptDict.putResult = kMoaErr_NoErr;
  host_.Withhold(IID_IMoaAppInfo);
  EXPECT_EQ(Register(), kMoaErr_Withheld);
  host_.Restore(IID_IMoaAppInfo);

  allocator_.failing = true;
  CountingUnknown unknown;
  CKorvaneRegister record{MoaInstanceHeader{host_.callback(), &allocator_, &unknown, nullptr}};
  allocator_.failing = false;
  IMoaRegister* reg = nullptr;
  ASSERT_EQ(Build_CKorvaneRegister_IMoaRegister(&record, &reg), kMoaErr_NoErr);
  allocator_.failing = true;
  EXPECT_EQ(reg->Register(&cache_, nullptr), kMoaErr_OutOfMem);
  allocator_.failing = false;
  reg->Release();
}

}  // namespace
}  // namespace velantor_test
