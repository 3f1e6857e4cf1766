// Values a script holds that name a part of the movie rather than data: `member(3)` and
// `sprite(2)`. They hold only the name; what they name is looked up each time they are used,
// so a reference to a member that is erased, or a channel that empties, stays a safe value.
#pragma once

#include <string>

#include "host/values/value.h"

namespace host::lingo {

// A cast member by its cast library and number, as `member(3)` or `member("logo")` gives it
// (a name is looked up once, when the reference is made).
class MemberReference final : public HostObject {
 public:
  MemberReference(int cast_lib, int number) : cast_lib_(cast_lib), number_(number) {}
  std::string Describe() const override {
    return "(member " + std::to_string(number_) + " of castLib " + std::to_string(cast_lib_) + ")";
  }
  int cast_lib() const { return cast_lib_; }
  int number() const { return number_; }

 private:
  int cast_lib_;
  int number_;
};

// A sprite channel, as `sprite(2)` gives it.
class SpriteReference final : public HostObject {
 public:
  explicit SpriteReference(int channel) : channel_(channel) {}
  std::string Describe() const override { return "(sprite " + std::to_string(channel_) + ")"; }
  int channel() const { return channel_; }

 private:
  int channel_;
};

// The member or sprite a value refers to, or null.
inline const MemberReference* MemberReferenceOf(const MoaMmValue& value) {
  if (KindOf(value) != ValueKind::kObject) return nullptr;
  return dynamic_cast<const MemberReference*>(ObjectOf(value));
}
inline const SpriteReference* SpriteReferenceOf(const MoaMmValue& value) {
  if (KindOf(value) != ValueKind::kObject) return nullptr;
  return dynamic_cast<const SpriteReference*>(ObjectOf(value));
}

}  // namespace host::lingo
