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
    if (found->second == block) return;
    GlobalFree(found->second);
    blocks_.erase(found);
  }
  if (block != 0) blocks_.emplace(number, block);
}

}  // namespace host
