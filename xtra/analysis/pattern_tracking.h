// TrackPattern's answer to Lingo, made from what the search found (pattern_search.h).
#pragma once

#include <cstdint>

#include "analysis/pattern_search.h"
#include "moa/moa_types.h"

namespace velantor {

// The middle column of the found block and its line counted the way scripts expect, and the
// square root of the fine score (52,993 when the fine pass scored nothing). Values beyond
// 32 bits, possible only for a block that was never searched, are held at the nearest 32-bit
// value.
struct PatternAnswer {
  MoaPoint point;
  MoaLong score;
};
PatternAnswer AnswerFor(const PatternMatch& match, const PatternBounds& find, std::int32_t height);

// The largest r with r * r <= n.
std::uint32_t IntegerSquareRoot(std::uint32_t n);

}  // namespace velantor
