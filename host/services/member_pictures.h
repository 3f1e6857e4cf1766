// The pictures of cast library 1, one global block per slot. The store owns every block it
// holds and frees it when the slot is given another or when the store goes away.
#pragma once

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

 private:
  std::map<MoaLong, HGLOBAL> blocks_;
};

}  // namespace host
