// `the stage`, as a value a script holds: `(the stage).rect`. The player's one window is the
// stage, so the reference names nothing more.
#pragma once

#include <string>

#include "host/values/value.h"

namespace host::lingo {

class StageReference final : public HostObject {
 public:
  std::string Describe() const override { return "(the stage)"; }
};

inline const StageReference* StageReferenceOf(const MoaMmValue& value) {
  if (KindOf(value) != ValueKind::kObject) return nullptr;
  return dynamic_cast<const StageReference*>(ObjectOf(value));
}

}  // namespace host::lingo
