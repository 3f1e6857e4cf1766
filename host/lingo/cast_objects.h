// The cast as a script reaches it: `castLib(1)` as a value, and the names of the calls that
// reach members (member, castLib, field, new(#kind), erase, and the counts that `the number of
// members` and `the number of castLibs` are read as). The calls run in interpreter_cast.cc.
#pragma once

#include <string>
#include <string_view>

#include "host/values/value.h"

namespace host::lingo {

// A cast library by its number, as `castLib(1)` or `castLib("Internal")` gives it. The player
// has one cast library, so the number is 1; its name is looked up each time it is read.
class CastLibReference final : public HostObject {
 public:
  explicit CastLibReference(int number) : number_(number) {}
  std::string Describe() const override { return "(castLib " + std::to_string(number_) + ")"; }
  int number() const { return number_; }

 private:
  int number_;
};

inline const CastLibReference* CastLibReferenceOf(const MoaMmValue& value) {
  if (KindOf(value) != ValueKind::kObject) return nullptr;
  return dynamic_cast<const CastLibReference*>(ObjectOf(value));
}

// What the parser makes of `the number of members [of castLib n]` and `the number of
// castLibs`: calls of these names, which no script can write since they hold spaces.
inline constexpr std::string_view kNumberOfMembersCall = "the number of members";
inline constexpr std::string_view kNumberOfCastLibsCall = "the number of castLibs";

// Whether `name` is one of the calls on the cast above.
bool IsCastCall(std::string_view name);

}  // namespace host::lingo
