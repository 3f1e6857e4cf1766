// The pictures of cast library 1, one global block per slot. The store owns every block it
// holds and frees it when the slot is given another or when the store goes away.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "moa/moa_types.h"
#include "win/win_types.h"

namespace host {

class MemberPictures {
 public:
  static constexpr MoaLong kFirstMember = 1;
  static constexpr MoaLong kLastMember = 32000;
  static bool IsMemberNumber(MoaLong number) {
    return number >= kFirstMember && number <= kLastMember;
  }

  MemberPictures() = default;
  ~MemberPictures();
  MemberPictures(const MemberPictures&) = delete;
  MemberPictures& operator=(const MemberPictures&) = delete;

  // The slot's block, still owned by the store; 0 when the slot holds no picture.
  HGLOBAL Block(MoaLong number) const;
  // The member whose slot holds block, or 0 when none does.
  MoaLong HolderOf(HGLOBAL block) const;
  // The numbers of the slots that hold a picture, ascending.
  std::vector<MoaLong> Numbers() const;
  // Takes ownership of block (0 empties the slot) and frees the block the slot held, unless it
  // is the same one.
  void Replace(MoaLong number, HGLOBAL block);

  // How many times a slot has changed, counting from 0: a reader that remembers it learns
  // with one comparison whether anything changed since, without reading any picture.
  std::uint64_t changes() const { return changes_; }
  // The slots that changed (filled, replaced or emptied) after the count was `since`,
  // ascending.
  std::vector<MoaLong> ChangedSince(std::uint64_t since) const;

 private:
  std::map<MoaLong, HGLOBAL> blocks_;
  std::uint64_t changes_ = 0;
  // The count each slot's last change brought it to.
  std::map<MoaLong, std::uint64_t> changed_at_;
};

}  // namespace host
