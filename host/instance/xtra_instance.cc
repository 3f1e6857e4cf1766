/*
 * Makes, calls and ends the instances of an Xtra script class. New allocates the record, writes a
 * MoaInstanceHeader pointing at a fresh Unknown, runs create, gets IMoaMmXScript, wraps the result
 * in an object value and calls selector 0. The Unknown owns the record: its count starts at one
 * for the host, and the last Release runs destroy and frees the record.
 */
#include "host/instance/xtra_instance.h"

#include <cstring>

#include "moa/moa_ids.h"

namespace host {

// The instance's own IMoaUnknown, which the record's header points at. Interface objects hold
// references on it; the record goes when the count reaches zero.
class XtraInstance::Unknown final : public IMoaUnknown {
 public:
  // Keeps its own copy of the class, so destroy and the lookups stay usable while the record
  // lives, even after the XtraInstance is gone.
  Unknown(IMoaCalloc* allocator, const ScriptClass& scriptClass)
      : allocator_(allocator), class_(scriptClass) {}

  MoaError QueryInterface(const MoaInterfaceID* iid, void** ppv) override {
    if (ppv == nullptr) return kMoaErr_BadParam;
    *ppv = nullptr;
    if (MoaEqualID(iid, &IID_IMoaUnknown)) {
      AddRef();
      *ppv = static_cast<IMoaUnknown*>(this);
      return kMoaErr_NoErr;
    }
    // When the class has its own lookup, it answers every other interface, and the buildInterface
    // branch below is never tried.
    if (class_.queryInterface) return class_.queryInterface(record, iid, ppv);
    if (MoaEqualID(iid, &IID_IMoaMmXScript) && class_.buildInterface) {
      IMoaMmXScript* script = nullptr;
      const MoaError code = class_.buildInterface(record, &script);
      *ppv = script;
      return code;
    }
    return kMoaErr_NoInterface;
  }
  MoaUlong AddRef() override { return ++refs_; }
  MoaUlong Release() override {
    const MoaUlong left = --refs_;
    if (left == 0) {
      if (class_.destroy != nullptr) class_.destroy(record);
      // destroy runs before the free, and then the object deletes itself, so nothing may touch it
      // once Release answers zero.
      allocator_->NRFree(record);
      delete this;
    }
    return left;
  }
  MoaUlong refs() const { return refs_; }

  void* record = nullptr;

 private:
  ~Unknown() = default;
  IMoaCalloc* allocator_;
  ScriptClass class_;
  // One reference for the host, dropped by ~XtraInstance or by a failed New.
  MoaUlong refs_ = 1;
};

XtraInstance::XtraInstance(const ScriptClass& scriptClass) : class_(scriptClass) {}

Value XtraInstance::New(DirectorHost& host, const ScriptClass& scriptClass, MoaError* error) {
  *error = kMoaErr_NoErr;
  // A record smaller than its header would overflow the memcpy below.
  if (scriptClass.create == nullptr || !scriptClass.buildInterface ||
      scriptClass.instanceSize < sizeof(MoaInstanceHeader)) {
    *error = kMoaErr_NoClass;
    return Value();
  }
  void* record = host.calloc()->NRAlloc(scriptClass.instanceSize);
  if (record == nullptr) {
    *error = kMoaErr_OutOfMem;
    return Value();
  }
  // The whole record is zeroed, so create finds zero in every field past the header.
  std::memset(record, 0, scriptClass.instanceSize);
  auto* unknown = new Unknown(host.calloc(), scriptClass);
  unknown->record = record;
  MoaInstanceHeader header{host.callback(), host.calloc(), unknown, nullptr};
  std::memcpy(record, &header, sizeof header);

  *error = scriptClass.create(record);
  if (*error != kMoaErr_NoErr) {
    // That was the only reference, so destroy runs even though create failed, and then the record
    // is freed.
    unknown->Release();
    return Value();
  }
  IMoaMmXScript* script = nullptr;
  *error = scriptClass.buildInterface(record, &script);
  if (*error != kMoaErr_NoErr || script == nullptr) {
    // A null interface that comes back with no error counts as kMoaErr_NoInterface.
    if (*error == kMoaErr_NoErr) *error = kMoaErr_NoInterface;
    unknown->Release();
    return Value();
  }

  auto* instance = new XtraInstance(scriptClass);
  instance->unknown_ = unknown;
  instance->record_ = record;
  instance->script_ = script;
  Value me = Value::Adopt(MakeObject(instance));
  // Director calls `new` on every instance it makes; the Xtra runs nothing for it.
  const CallResult made = instance->Call(0, {});
  if (made.code != kMoaErr_NoErr) {
    *error = made.code;
    // On failure `me` is dropped as the function returns, and it is the only value holding the
    // instance.
    return Value();
  }
  return me;
}

XtraInstance::~XtraInstance() {
  // The script interface is released before the host's own reference, so the interface gives up
  // whatever it holds on the Unknown first.
  if (script_ != nullptr) script_->Release();
  // The host's own reference; the record goes once the Xtra holds none either.
  unknown_->Release();
}

CallResult XtraInstance::Call(MoaLong selector, const std::vector<Value>& args) {
  std::vector<MoaMmValue> argv;
  argv.reserve(args.size() + 1);
  // `me` holds its own reference for the length of the call.
  MoaMmValue me = MakeObject(this);
  host::Retain(me);
  argv.push_back(me);
  for (const Value& arg : args) argv.push_back(arg.get());

  MoaMmCallInfo call{};
  call.methodSelector = selector;
  // nargs counts `me` too, so a call with two arguments passes 3.
  call.nargs = static_cast<MoaLong>(argv.size());
  call.pArgs = argv.data();
  CallResult out;
  out.code = script_->Call(&call);
  // The result is adopted even when the call's code is an error.
  out.result = Value::Adopt(call.resultValue);
  host::Release(me);
  return out;
}

MoaError XtraInstance::QueryInstance(const MoaInterfaceID& iid, void** ppv) {
  return unknown_->QueryInterface(&iid, ppv);
}

std::string XtraInstance::Describe() const { return "<Xtra child \"" + class_.xtraName + "\">"; }

// The host's own reference is included in this count, so 1 means the Xtra itself holds none.
MoaUlong XtraInstance::InstanceReferences() const { return unknown_->refs(); }

XtraInstance* InstanceOf(const Value& value) {
  if (value.kind() != ValueKind::kObject) return nullptr;
  return dynamic_cast<XtraInstance*>(ObjectOf(value.get()));
}

}  // namespace host
