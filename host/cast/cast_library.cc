#include "host/cast/cast_library.h"

#include <utility>

#include "host/loader/lingo_method_table.h"

namespace cast {
bool SameMemberName(std::string_view a, std::string_view b) { return host::SameLingoName(a, b); }

host::Status CastLibrary::Set(int number, CastMember member) {
  if (!IsMemberNumber(number)) {
    return host::HostError{"member " + std::to_string(number) + ": no such member in cast " +
                           name_ + " (members are numbered 1 to 32000)"};
  }
  if (member.type() == MemberType::kEmpty) {
    return host::HostError{"member " + std::to_string(number) +
                           ": an empty member is made by erasing it"};
  }
  member.number = number;
  members_.insert_or_assign(number, std::move(member));
  if (on_change_) on_change_(number);
  return host::Done{};
}

const CastMember* CastLibrary::Get(int number) const {
  const auto found = members_.find(number);
  return found == members_.end() ? nullptr : &found->second;
}

CastMember* CastLibrary::Get(int number) {
  const auto found = members_.find(number);
  return found == members_.end() ? nullptr : &found->second;
}

int CastLibrary::Find(std::string_view name) const {
  if (name.empty()) return 0;
  // The map runs in ascending numbers, so the first match is the lowest.
  for (const auto& [number, member] : members_) {
    if (SameMemberName(member.name, name)) return number;
  }
  return 0;
}

bool CastLibrary::Erase(int number) {
  if (members_.erase(number) == 0) return false;
  if (on_change_) on_change_(number);
  return true;
}

std::vector<int> CastLibrary::Numbers() const {
  std::vector<int> numbers;
  numbers.reserve(members_.size());
  for (const auto& [number, member] : members_) numbers.push_back(number);
  return numbers;
}

int CastLibrary::FirstFreeNumber() const {
  int expected = kFirstMember;
  for (const auto& [number, member] : members_) {
    if (number != expected) break;
    ++expected;
  }
  return expected <= kLastMember ? expected : 0;
}

void MoveMembers(CastLibrary& from, CastLibrary& to) {
  for (const int number : from.Numbers()) {
    // The slot holds a member of a kind Set takes, so Set cannot refuse it.
    (void)to.Set(number, std::move(*from.Get(number)));
    from.Erase(number);
  }
}

}  // namespace cast
