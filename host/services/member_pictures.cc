/*
 * Keeps member pictures in a map from member number to owned block, beside a change counter that
 * Replace bumps and stamps on the slot, so ChangedSince can list the slots changed after a
 * remembered count.
 */
#include "host/services/member_pictures.h"

#include "win/win_memory.h"

namespace host {

MemberPictures::~MemberPictures() {
  for (const auto& [number, block] : blocks_) GlobalFree(block);
}

HGLOBAL MemberPictures::Block(MoaLong number) const {
  const auto found = blocks_.find(number);
  return found == blocks_.end() ? 0 : found->second;
}

MoaLong MemberPictures::HolderOf(HGLOBAL block) const {
  for (const auto& [number, held] : blocks_) {
    if (held == block) return number;
  }
  return 0;
}

std::vector<MoaLong> MemberPictures::Numbers() const {
  std::vector<MoaLong> numbers;
  numbers.reserve(blocks_.size());
  for (const auto& [number, block] : blocks_) numbers.push_back(number);
  return numbers;
}

void MemberPictures::Replace(MoaLong number, HGLOBAL block) {
  const auto found = blocks_.find(number);
  if (found != blocks_.end()) {
    // Giving a slot its own block again is no change; freeing it here would leave the slot holding
    // a freed block.
    if (found->second == block) return;
    GlobalFree(found->second);
    blocks_.erase(found);
  } else if (block == 0) {
    return;  // already empty: nothing changes
  }
  if (block != 0) blocks_.emplace(number, block);
  // Example: with changes_ at 4, replacing slot 7 stamps it 5; ChangedSince(4) then lists 7, and
  // ChangedSince(5) returns empty at once.
  changed_at_.insert_or_assign(number, ++changes_);
}

std::vector<MoaLong> MemberPictures::ChangedSince(std::uint64_t since) const {
  std::vector<MoaLong> numbers;
  if (since >= changes_) return numbers;
  for (const auto& [number, at] : changed_at_) {
    if (at > since) numbers.push_back(number);
  }
  return numbers;
}

}  // namespace host
