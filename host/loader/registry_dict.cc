/*
 * Implements IMoaDict as an ordered list of keyed, typed byte buffers with a reference count.
 * Xtras write through Put and read through Get; the host reads through Long, Text, TypeOf and
 * Keys. Put normalises sizes and texts so that the typed readers can rely on them.
 */
#include "host/loader/registry_dict.h"

#include <cassert>
#include <cstring>

#include "moa/moa_ids.h"

namespace host {

// refs_ starts at 1, and Adopt takes that reference over.
MoaRef<RegistryDict> RegistryDict::Make() { return MoaRef<RegistryDict>::Adopt(new RegistryDict); }

MoaError RegistryDict::QueryInterface(const MoaInterfaceID* iid, void** ppv) {
  if (ppv == nullptr) return kMoaErr_BadParam;
  // Only IMoaDict and IMoaUnknown are answered; each success adds a reference for the caller.
  if (iid != nullptr && (MoaEqualID(iid, &IID_IMoaDict) || MoaEqualID(iid, &IID_IMoaUnknown))) {
    AddRef();
    *ppv = static_cast<IMoaDict*>(this);
    return kMoaErr_NoErr;
  }
  *ppv = nullptr;
  return kMoaErr_NoInterface;
}

MoaUlong RegistryDict::AddRef() { return ++refs_; }

MoaUlong RegistryDict::Release() {
  assert(refs_ > 0 && "released more references than were handed out");
  const MoaUlong left = --refs_;
  // The object deletes itself with its last reference, so nothing may touch it after a Release
  // that answers 0.
  if (left == 0) delete this;
  return left;
}

MoaError RegistryDict::Put(MoaLong type, const void* data, MoaLong size, const char* key) {
  if (data == nullptr || key == nullptr || size < 0) return kMoaErr_BadParam;
  // A size of 0 means "work it out", which only the two known types can do.
  std::size_t bytes = static_cast<std::size_t>(size);
  if (type == kMoaDrDictType_Long) {
    // A long is always stored as exactly 4 bytes; any other explicit size is refused.
    if (size == 0) bytes = sizeof(std::int32_t);
    if (bytes != sizeof(std::int32_t)) return kMoaErr_BadParam;
  } else if (type == kMoaDrDictType_CString) {
    // For a text, size 0 counts the bytes up to the zero and the zero itself: "abc" stores 4
    // bytes.
    if (size == 0) bytes = std::strlen(static_cast<const char*>(data)) + 1;
  } else if (size == 0) {
    // Only the two known types say how big they are.
    return kMoaErr_BadParam;
  }
  const auto* first = static_cast<const std::uint8_t*>(data);
  std::vector<std::uint8_t> stored(first, first + bytes);
  // A text put with an explicit size may lack its zero; the host reads texts up to one.
  if (type == kMoaDrDictType_CString && (stored.empty() || stored.back() != 0)) stored.push_back(0);

  // Keys compare exactly, with case. A second Put of a key replaces its type and bytes but keeps
  // the key's first position.
  for (Entry& entry : entries_) {
    if (entry.key == key) {
      entry.type = type;
      entry.bytes = std::move(stored);
      return kMoaErr_NoErr;
    }
  }
  entries_.push_back(Entry{key, type, std::move(stored)});
  return kMoaErr_NoErr;
}

MoaError RegistryDict::Get(MoaLong type, void* data, MoaLong size, const char* key) {
  if (data == nullptr || key == nullptr || size < 0) return kMoaErr_BadParam;
  const Entry* entry = Find(key);
  // The type must match the stored one and the buffer must hold every stored byte; only the stored
  // bytes are written, so a larger buffer keeps its tail. For texts this count includes the added
  // zero.
  if (entry == nullptr || entry->type != type ||
      entry->bytes.size() > static_cast<std::size_t>(size)) {
    return kMoaErr_BadParam;
  }
  std::memcpy(data, entry->bytes.data(), entry->bytes.size());
  return kMoaErr_NoErr;
}

std::optional<std::int32_t> RegistryDict::Long(std::string_view key) const {
  const Entry* entry = Find(key);
  if (entry == nullptr || entry->type != kMoaDrDictType_Long) return std::nullopt;
  std::int32_t number = 0;
  // Put guarantees 4 bytes for a long, so the copy stays inside the buffer.
  std::memcpy(&number, entry->bytes.data(), sizeof number);
  return number;
}

std::optional<std::string> RegistryDict::Text(std::string_view key) const {
  const Entry* entry = Find(key);
  if (entry == nullptr || entry->type != kMoaDrDictType_CString) return std::nullopt;
  // Put guarantees a trailing zero; a text with an earlier zero reads only up to it.
  return std::string(reinterpret_cast<const char*>(entry->bytes.data()));
}

std::optional<MoaLong> RegistryDict::TypeOf(std::string_view key) const {
  const Entry* entry = Find(key);
  if (entry == nullptr) return std::nullopt;
  return entry->type;
}

std::vector<std::string> RegistryDict::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(entries_.size());
  for (const Entry& entry : entries_) keys.push_back(entry.key);
  return keys;
}

const RegistryDict::Entry* RegistryDict::Find(std::string_view key) const {
  for (const Entry& entry : entries_) {
    if (entry.key == key) return &entry;
  }
  return nullptr;
}

}  // namespace host
