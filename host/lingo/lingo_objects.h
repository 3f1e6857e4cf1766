// Objects a script holds besides Xtra instances: `xtra "Name"`, the Xtra itself, which `new`
// makes instances of.
#pragma once

#include <string>
#include <utility>

#include "host/values/value.h"

namespace host::lingo {

class XtraReference final : public HostObject {
 public:
  explicit XtraReference(std::string name) : name_(std::move(name)) {}
  std::string Describe() const override { return "<Xtra \"" + name_ + "\">"; }
  const std::string& name() const { return name_; }

 private:
  std::string name_;
};

// The Xtra a value refers to, or null.
inline const XtraReference* XtraReferenceOf(const MoaMmValue& value) {
  if (KindOf(value) != ValueKind::kObject) return nullptr;
  return dynamic_cast<const XtraReference*>(ObjectOf(value));
}

}  // namespace host::lingo
