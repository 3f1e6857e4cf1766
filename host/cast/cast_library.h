// A cast library: members by number, 1 to 32000, and by name. The movie's members live in
// cast library 1. Host thread only (the interpreter and the player); not locked.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/cast/cast_member.h"
#include "host/host_result.h"
#include "host/services/member_pictures.h"

namespace cast {

class CastLibrary {
 public:
  // The numbers of the host's member slots, where the Xtra's pictures go (host_pictures.h).
  static constexpr int kFirstMember = host::MemberPictures::kFirstMember;
  static constexpr int kLastMember = host::MemberPictures::kLastMember;
  static bool IsMemberNumber(int number) { return host::MemberPictures::IsMemberNumber(number); }

  explicit CastLibrary(std::string name = "Internal") : name_(std::move(name)) {}

  const std::string& name() const { return name_; }

  // Puts `member` in slot `number`, replacing what was there, and gives it that number.
  // Refuses, changing nothing, a number outside 1..32000 or a member of type #empty (use
  // Erase).
  host::Status Set(int number, CastMember member);

  // The member in slot `number`; null for an empty slot or a number outside 1..32000.
  const CastMember* Get(int number) const;
  CastMember* Get(int number);

  // The number of the member called `name`, compared without regard to case (A to Z against a
  // to z; other characters as written); the lowest number when several share it. 0 when none
  // does, and always for an empty name, which is no name.
  int Find(std::string_view name) const;

  // `erase member`: the slot becomes empty. False when it already was or the number is out of
  // range.
  bool Erase(int number);

  // Called with the slot's number after every Set and every Erase that emptied a slot, so that
  // whoever mirrors the members elsewhere (the player hands bitmaps to the Xtra's slots) follows
  // them. Edits through Get's pointer are not announced: they change names and properties, never
  // a member's kind or picture. Null: nobody listens.
  void set_on_change(std::function<void(int number)> on_change) {
    on_change_ = std::move(on_change);
  }

  // Numbers of the slots that hold a member, ascending.
  std::vector<int> Numbers() const;
  // The first empty slot, as Director's `new` fills: 0 when all 32000 are taken.
  int FirstFreeNumber() const;

 private:
  std::string name_;
  std::map<int, CastMember> members_;
  std::function<void(int number)> on_change_;
};

// Moves every member of `from` into the same slot of `to`, lowest number first, so that a
// loader can read all its files before it changes the cast. `from` is left empty.
void MoveMembers(CastLibrary& from, CastLibrary& to);

// Whether two member names are the same name to Director.
bool SameMemberName(std::string_view a, std::string_view b);

}  // namespace cast
