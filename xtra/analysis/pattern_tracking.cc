// TrackPattern: where the block of the remembered frame under findRect lies in the current
// frame, searched within lookRect. Answers [point(x, y), score]; see pattern_search.h.
#include "analysis/pattern_tracking.h"

#include <algorithm>
#include <limits>

#include "capture/frame_store.h"
#include "shell/lingo_values.h"
#include "shell/script_interface.h"

namespace velantor {
namespace {

MoaLong HeldTo32Bits(std::int64_t value) {
  return static_cast<MoaLong>(std::clamp<std::int64_t>(value, std::numeric_limits<MoaLong>::min(),
                                                       std::numeric_limits<MoaLong>::max()));
}

}  // namespace

std::uint32_t IntegerSquareRoot(std::uint32_t n) {
  // Digit by digit in base 4: no floating point, exact for every 32-bit value.
  std::uint32_t root = 0;
  std::uint32_t bit = 1u << 30;
  while (bit > n) bit >>= 2;
  while (bit != 0) {
    if (n >= root + bit) {
      n -= root + bit;
      root = (root >> 1) + bit;
    } else {
      root >>= 1;
    }
    bit >>= 2;
  }
  return root;
}

PatternAnswer AnswerFor(const PatternMatch& match, const PatternBounds& find, std::int32_t height) {
  // Every division drops its fraction. The line is the middle of the find rect moved by the
  // block's displacement, counted downwards as scripts count lines.
  const std::int64_t midY = (find.top + find.bottom) / 2;
  const std::int64_t x = match.bestX + find.Width() / 2;
  const std::int64_t y = height + 2 * (midY - height / 2) - find.Height() / 2 - match.bestY;
  PatternAnswer answer;
  answer.point.h = HeldTo32Bits(x);
  answer.point.v = HeldTo32Bits(y);
  answer.score = static_cast<MoaLong>(IntegerSquareRoot(match.fineScore));
  return answer;
}

}  // namespace velantor

MoaError CKorvaneScript_IMoaMmXScript::TrackPattern(MoaMmCallInfo* callPtr) {
  using namespace velantor;
  DoStep(callPtr);
  // An argument that is no rect reads as the empty rect(0, 0, 0, 0).
  MoaRect findRect{0, 0, 0, 0};
  MoaRect lookRect{0, 0, 0, 0};
  ArgToRect(pObj, callPtr, 1, &findRect);
  ArgToRect(pObj, callPtr, 2, &lookRect);
  ResultList result(pObj, callPtr);

  // The rects and the answer follow the store's geometry even when there is no frame to
  // search: the answer is then the find rect's own place.
  const FrameStore& store = LibraryFrameStore();
  const PatternBounds find = LimitToFrame(findRect, store.width, store.height);
  const PatternBounds look = LimitToFrame(lookRect, store.width, store.height);
  const PatternMatch match = SearchPattern(store.Remembered(), store.Current(), find, look);
  const PatternAnswer answer = AnswerFor(match, find, store.height);
  result.AppendPoint(answer.point);
  result.AppendInteger(answer.score);
  return kMoaErr_NoErr;
}
