// How scripts here write a colour: a list [red, green, blue] of integers 0 to 255, as the
// player has no rgb() values. Members and sprites read and give colours so.
#pragma once

#include <cstddef>

#include "host/stage/stage_color.h"
#include "host/values/value.h"

namespace host::lingo {

Value RgbList(const stage::StageColor& color);

// What ReadRgbList gives for a value that is no list of three.
inline constexpr std::size_t kNotRgbList = static_cast<std::size_t>(-1);

// Reads `value` as [red, green, blue]: true with `color` set; else false with `bad` the index,
// from 0, of the first element that is no integer 0 to 255, or kNotRgbList.
bool ReadRgbList(const MoaMmValue& value, stage::StageColor* color, std::size_t* bad);

}  // namespace host::lingo
