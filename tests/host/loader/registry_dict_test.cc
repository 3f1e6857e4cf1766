// The registry's dictionaries and cache as an Xtra's Register uses them: typed values put and
// got back through the interfaces, entries keyed by Xtra, class and interface, and the
// references they hand out.
#include "host/loader/registry_dict.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "host/loader/registry_cache.h"

namespace {

using host::MoaRef;
using host::RegistryCache;
using host::RegistryDict;

// The two class IDs differ only in their first field, which is enough for the cache to keep
// entries of the two classes apart.
constexpr MoaClassID kClassA{0xA, 0, 0, {0, 0, 0, 0, 0, 0, 0, 1}};
constexpr MoaClassID kClassB{0xB, 0, 0, {0, 0, 0, 0, 0, 0, 0, 1}};

// A size of zero asks the dictionary to work out the size from the type: the Long's fixed size,
// and for the C string its length up to the terminating zero.
TEST(RegistryDictTest, ValuesPutWithSizeZeroTakeTheirTypesSize) {
  MoaRef<RegistryDict> dict = RegistryDict::Make();
  // Calls through this pointer use the interface an Xtra sees; Long, Text and TypeOf below are the
  // host's own readers of the same entries.
  IMoaDict* asXtraSees = dict.get();
  const MoaLong options = 3;
  ASSERT_EQ(asXtraSees->Put(kMoaDrDictType_Long, &options, 0, "XtraLoadControlOptions"), 0);
  ASSERT_EQ(asXtraSees->Put(kMoaDrDictType_CString, "xtra Cam\n", 0, "msgTable"), 0);

  MoaLong number = 0;
  // A buffer of 4 bytes is accepted for a Long, and the whole text fits in 16 bytes.
  EXPECT_EQ(asXtraSees->Get(kMoaDrDictType_Long, &number, 4, "XtraLoadControlOptions"), 0);
  EXPECT_EQ(number, 3);
  char text[16] = {};
  EXPECT_EQ(asXtraSees->Get(kMoaDrDictType_CString, text, sizeof text, "msgTable"), 0);
  EXPECT_STREQ(text, "xtra Cam\n");

  EXPECT_EQ(dict->Long("XtraLoadControlOptions"), 3);
  EXPECT_EQ(dict->Text("msgTable"), "xtra Cam\n");
  EXPECT_EQ(dict->TypeOf("msgTable"), kMoaDrDictType_CString);
}

// The buffer is filled with 'x' first, so any write made by a refused Get would show in buffer[0].
TEST(RegistryDictTest, GetRefusesAbsentKeysOtherTypesAndShortBuffers) {
  MoaRef<RegistryDict> dict = RegistryDict::Make();
  ASSERT_EQ(dict->Put(kMoaDrDictType_CString, "abcdef", 0, "text"), 0);
  char buffer[8];
  std::memset(buffer, 'x', sizeof buffer);
  // An absent key, a type other than the stored one and a buffer too small each give
  // kMoaErr_BadParam.
  EXPECT_EQ(dict->Get(kMoaDrDictType_CString, buffer, 8, "absent"), kMoaErr_BadParam);
  EXPECT_EQ(dict->Get(kMoaDrDictType_Long, buffer, 8, "text"), kMoaErr_BadParam);
  // Six letters and the zero need seven bytes.
  EXPECT_EQ(dict->Get(kMoaDrDictType_CString, buffer, 6, "text"), kMoaErr_BadParam);
  EXPECT_EQ(buffer[0], 'x') << "a refused Get wrote into the buffer";
  // Seven bytes are exactly enough for "abcdef" and its terminating zero, so this Get succeeds.
  EXPECT_EQ(dict->Get(kMoaDrDictType_CString, buffer, 7, "text"), 0);
  // The host readers answer std::nullopt for a key of another type or a missing key, rather than
  // converting or failing.
  EXPECT_EQ(dict->Long("text"), std::nullopt);
  EXPECT_EQ(dict->Text("absent"), std::nullopt);
}

// A Long given with any size other than its own, an unknown type with no size, null data and a
// null key are all refused, and none of them leaves a key behind.
TEST(RegistryDictTest, PutRefusesWhatItCannotSize) {
  MoaRef<RegistryDict> dict = RegistryDict::Make();
  const std::int16_t shortNumber = 1;
  const MoaLong number = 1;
  EXPECT_EQ(dict->Put(kMoaDrDictType_Long, &shortNumber, 2, "n"), kMoaErr_BadParam);
  EXPECT_EQ(dict->Put(42, &number, 0, "n"), kMoaErr_BadParam);
  EXPECT_EQ(dict->Put(kMoaDrDictType_Long, nullptr, 0, "n"), kMoaErr_BadParam);
  EXPECT_EQ(dict->Put(kMoaDrDictType_Long, &number, 0, nullptr), kMoaErr_BadParam);
  EXPECT_TRUE(dict->Keys().empty());
  // Any other type is stored as the bytes given.
  EXPECT_EQ(dict->Put(42, &number, sizeof number, "n"), 0);
  // The stored entry keeps the unknown type number exactly as it was given.
  EXPECT_EQ(dict->TypeOf("n"), 42);
}

// An explicit size cuts a C string short: 3 bytes of "abcdef" are read back as "abc".
TEST(RegistryDictTest, TextPutWithAnExplicitSizeEndsThere) {
  MoaRef<RegistryDict> dict = RegistryDict::Make();
  ASSERT_EQ(dict->Put(kMoaDrDictType_CString, "abcdef", 3, "text"), 0);
  EXPECT_EQ(dict->Text("text"), "abc");
}

// Keys lists keys in the order they were first put; putting "first" again replaces its value but
// leaves it ahead of "second".
TEST(RegistryDictTest, ReplacingAValueKeepsItsKeysFirstPlace) {
  MoaRef<RegistryDict> dict = RegistryDict::Make();
  const MoaLong one = 1;
  const MoaLong two = 2;
  ASSERT_EQ(dict->Put(kMoaDrDictType_Long, &one, 0, "first"), 0);
  ASSERT_EQ(dict->Put(kMoaDrDictType_Long, &one, 0, "second"), 0);
  ASSERT_EQ(dict->Put(kMoaDrDictType_Long, &two, 0, "first"), 0);
  EXPECT_EQ(dict->Keys(), (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(dict->Long("first"), 2);
}

// Each RegistryDict stands for one Xtra's own dictionary; the cache keys its entries by that
// dictionary's pointer together with class and interface.
class RegistryCacheTest : public ::testing::Test {
 protected:
  // The entry's dictionary as the Xtra receives it: a new reference.
  MoaRef<IMoaDict> Add(IMoaDict* xtraDict, const MoaClassID& cls, const MoaInterfaceID& iid) {
    // Starting from null means a call that sets nothing is seen as a null dictionary.
    IMoaDict* dict = nullptr;
    EXPECT_EQ(cache_.iface()->AddRegistryEntry(xtraDict, &cls, &iid, &dict), 0);
    // Adopt takes over the reference AddRegistryEntry handed out without adding one, so releasing
    // the MoaRef balances it; outstanding() reaching 0 later depends on this.
    return MoaRef<IMoaDict>::Adopt(dict);
  }

  RegistryCache cache_;
  MoaRef<RegistryDict> xtraA_ = RegistryDict::Make();
  MoaRef<RegistryDict> xtraB_ = RegistryDict::Make();
};

// Asking again for the same Xtra, class and interface returns the same dictionary; a different
// interface, class or Xtra dictionary each gets a new one.
TEST_F(RegistryCacheTest, OneEntryPerXtraClassAndInterfaceInTheOrderMade) {
  MoaRef<IMoaDict> control = Add(xtraA_.get(), kClassA, IID_IMoaXtraLoadControl);
  MoaRef<IMoaDict> script = Add(xtraA_.get(), kClassA, IID_IMoaMmXScript);
  MoaRef<IMoaDict> again = Add(xtraA_.get(), kClassA, IID_IMoaXtraLoadControl);
  MoaRef<IMoaDict> otherClass = Add(xtraA_.get(), kClassB, IID_IMoaMmXScript);
  MoaRef<IMoaDict> otherXtra = Add(xtraB_.get(), kClassA, IID_IMoaMmXScript);

  EXPECT_EQ(again.get(), control.get());
  EXPECT_NE(script.get(), control.get());
  EXPECT_NE(otherClass.get(), script.get());
  EXPECT_NE(otherXtra.get(), script.get());
  // Find returns the cache's own dictionary for an exact triple and null for a triple never added.
  EXPECT_EQ(cache_.Find(xtraA_.get(), kClassA, IID_IMoaMmXScript), script.get());
  EXPECT_EQ(cache_.Find(xtraB_.get(), kClassB, IID_IMoaMmXScript), nullptr);

  // The repeated Add made no new entry, so Xtra A has three entries, listed in the order they were
  // first made.
  const auto entries = cache_.EntriesOf(xtraA_.get());
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_TRUE(MoaEqualID(&entries[0]->interfaceId, &IID_IMoaXtraLoadControl));
  EXPECT_TRUE(MoaEqualID(&entries[1]->interfaceId, &IID_IMoaMmXScript));
  EXPECT_TRUE(MoaEqualID(&entries[2]->classId, &kClassB));
}

// Forget removes entries by the Xtra dictionary alone, leaving Xtra B's entry for the same class
// and interface.
TEST_F(RegistryCacheTest, ForgettingAnXtraDropsOnlyItsEntries) {
  Add(xtraA_.get(), kClassA, IID_IMoaMmXScript);
  Add(xtraB_.get(), kClassA, IID_IMoaMmXScript);
  cache_.Forget(xtraA_.get());
  EXPECT_TRUE(cache_.EntriesOf(xtraA_.get()).empty());
  EXPECT_NE(cache_.Find(xtraB_.get(), kClassA, IID_IMoaMmXScript), nullptr);
}

// The reference handed out is released at the end of the block, but the cache keeps its own hold,
// so the dictionary and its value survive and no handed-out reference remains counted.
TEST_F(RegistryCacheTest, EntryDictionariesOutliveTheReferencesHandedOut) {
  {
    MoaRef<IMoaDict> dict = Add(xtraA_.get(), kClassA, IID_IMoaMmXScript);
    ASSERT_EQ(dict->Put(kMoaDrDictType_CString, "kept", 0, "msgTable"), 0);
  }
  const RegistryDict* kept = cache_.Find(xtraA_.get(), kClassA, IID_IMoaMmXScript);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->Text("msgTable"), "kept");
  EXPECT_EQ(cache_.outstanding(), 0u);
}

// Each null argument is refused with kMoaErr_BadParam; the out-pointer is preset to a non-null
// value to show that a refusal sets it back to null.
TEST_F(RegistryCacheTest, RefusesNullArgumentsAndAnswersNoDictionary) {
  IMoaCache* cache = cache_.iface();
  IMoaDict* dict = xtraA_.get();
  EXPECT_EQ(cache->AddRegistryEntry(nullptr, &kClassA, &IID_IMoaMmXScript, &dict),
            kMoaErr_BadParam);
  EXPECT_EQ(dict, nullptr);
  dict = xtraA_.get();
  EXPECT_EQ(cache->AddRegistryEntry(xtraA_.get(), nullptr, &IID_IMoaMmXScript, &dict),
            kMoaErr_BadParam);
  EXPECT_EQ(dict, nullptr);
  EXPECT_EQ(cache->AddRegistryEntry(xtraA_.get(), &kClassA, nullptr, &dict), kMoaErr_BadParam);
  // With no place to put the answer the call is refused too, and none of the refused calls adds an
  // entry.
  EXPECT_EQ(cache->AddRegistryEntry(xtraA_.get(), &kClassA, &IID_IMoaMmXScript, nullptr),
            kMoaErr_BadParam);
  EXPECT_TRUE(cache_.EntriesOf(xtraA_.get()).empty());
}

}  // namespace
