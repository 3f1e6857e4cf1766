/*
 * Builds one instance record of an Xtra's registration class and drives it through its Register
 * call. RunRegistrationClass gets the class form (record size, create and destroy functions) from
 * the library. It allocates and zeroes the record with the host's allocator and writes a
 * MoaInstanceHeader at its start whose unknown is a RegistrationRecord. It then calls create,
 * fetches IMoaRegister through getInterface and calls Register. The RegistrationRecord holds the
 * host's single reference; when its count reaches zero it runs destroy, frees the record and
 * deletes itself, so every exit after the header is written goes through Release.
 */
#include "host/loader/class_registration.h"

#include <cassert>
#include <cstring>

#include "moa/moa_ids.h"

namespace host {
namespace {

// The registration instance's own IMoaUnknown. Lookups go to the library; the record is
// destroyed and freed once the last reference, the host's included, is gone.
class RegistrationRecord final : public IMoaUnknown {
 public:
  RegistrationRecord(const XtraExports& exports, const MoaClassID& classId,
                     MoaDestroyFunction destroy, IMoaCalloc* allocator, void* record)
      : exports_(exports),
        classId_(classId),
        destroy_(destroy),
        allocator_(allocator),
        record_(record) {}

  // Null arguments are refused before *ppv is touched; otherwise *ppv is cleared first, and only
  // IMoaUnknown is answered by this object, every other ID going to the library's getInterface
  // with the record.
  MoaError QueryInterface(const MoaInterfaceID* iid, void** ppv) override {
    if (ppv == nullptr || iid == nullptr) return kMoaErr_BadParam;
    *ppv = nullptr;
    if (MoaEqualID(iid, &IID_IMoaUnknown)) {
      AddRef();
      *ppv = static_cast<IMoaUnknown*>(this);
      return kMoaErr_NoErr;
    }
    return exports_.getInterface(record_, &classId_, iid, ppv);
  }
  MoaUlong AddRef() override { return ++refs_; }
  // The last Release runs the class's destroy function when it has one, then frees the record with
  // the allocator it came from, then deletes this object; the private destructor leaves this as
  // the only way to destroy it.
  MoaUlong Release() override {
    assert(refs_ > 0);
    const MoaUlong left = --refs_;
    if (left == 0) {
      if (destroy_ != nullptr) destroy_(record_);
      allocator_->NRFree(record_);
      delete this;
    }
    return left;
  }

 private:
  ~RegistrationRecord() = default;

  XtraExports exports_;
  MoaClassID classId_;
  MoaDestroyFunction destroy_;
  IMoaCalloc* allocator_;
  void* record_;
  // One reference exists from construction: the host's, which RunRegistrationClass always gives
  // up.
  MoaUlong refs_ = 1;
};

std::string Failed(const char* step, MoaError code) {
  return std::string(step) + " failed with code " + HexCode(code);
}

}  // namespace

Status RunRegistrationClass(const XtraExports& exports, const MoaClassID& classId,
                            DirectorHost& host, IMoaCache* cache, IMoaDict* xtraDict) {
  MoaUlong size = 0;
  MoaCreateFunction create = nullptr;
  MoaDestroyFunction destroy = nullptr;
  MoaError code = exports.getClassForm(&classId, &size, &create, &destroy);
  if (code != kMoaErr_NoErr) {
    return HostError{Failed("DllGetClassForm of the registration class", code)};
  }
  // The record must at least hold the header copied into its start, or the memcpy below would
  // overrun it.
  if (create == nullptr || size < sizeof(MoaInstanceHeader)) {
    return HostError{
        "the registration class's form has no create function or no room for the "
        "instance header"};
  }

  IMoaCalloc* allocator = host.calloc();
  void* record = allocator->NRAlloc(size);
  if (record == nullptr) return HostError{"no memory for the registration instance"};
  // Zeroed so that whatever create does not set reads as zero.
  std::memset(record, 0, size);
  auto* unknown = new RegistrationRecord(exports, classId, destroy, allocator, record);
  const MoaInstanceHeader header{host.callback(), allocator, unknown, nullptr};
  std::memcpy(record, &header, sizeof header);

  // From here the host's reference destroys the record, whatever step fails; destroy runs on a
  // half-created record too, so that what creation obtained is released.
  code = create(record);
  if (code != kMoaErr_NoErr) {
    unknown->Release();
    return HostError{Failed("creating the registration instance", code)};
  }
  void* found = nullptr;
  code = exports.getInterface(record, &classId, &IID_IMoaRegister, &found);
  // A success code with no pointer is reported as kMoaErr_NoInterface.
  if (code != kMoaErr_NoErr || found == nullptr) {
    unknown->Release();
    return HostError{Failed("DllGetInterface for IMoaRegister",
                            code != kMoaErr_NoErr ? code : kMoaErr_NoInterface)};
  }
  auto* registrar = static_cast<IMoaRegister*>(found);
  code = registrar->Register(cache, xtraDict);
  // The interface goes back before the host's reference, so the record is alive while the library
  // releases it; the last Release then destroys the record whether Register succeeded or not.
  registrar->Release();
  unknown->Release();
  if (code != kMoaErr_NoErr) return HostError{"Register refused with code " + HexCode(code)};
  return Done{};
}

}  // namespace host
