// The dictionaries of the host's Xtra registry: the one an Xtra is registered under and the
// one of each registry entry. Values are typed bytes under a key and keep the order in which
// their keys were first put, so the host can tell what an Xtra registered and in which order.
// Host thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/loader/moa_ref.h"
#include "moa/moa_registry.h"

namespace host {

class RegistryDict final : public IMoaDict {
 public:
  // A new, empty dictionary; the caller holds its only reference.
  static MoaRef<RegistryDict> Make();

  MoaError QueryInterface(const MoaInterfaceID* iid, void** ppv) override;
  MoaUlong AddRef() override;
  MoaUlong Release() override;
  MoaError Put(MoaLong type, const void* data, MoaLong size, const char* key) override;
  MoaError Get(MoaLong type, void* data, MoaLong size, const char* key) override;

  // The host's reading side: empty when the key is absent or holds another type.
  std::optional<std::int32_t> Long(std::string_view key) const;
  std::optional<std::string> Text(std::string_view key) const;
  std::optional<MoaLong> TypeOf(std::string_view key) const;
  // Keys in the order they were first put.
  std::vector<std::string> Keys() const;

 private:
  struct Entry {
    std::string key;
    MoaLong type;
    std::vector<std::uint8_t> bytes;
  };

  RegistryDict() = default;
  ~RegistryDict() = default;
  const Entry* Find(std::string_view key) const;

  std::vector<Entry> entries_;
  MoaUlong refs_ = 1;
};

}  // namespace host
