// Reads a score file (TOML; docs/score.md). Every mistake the file can hold is answered as
// "FILE:LINE: what is wrong", naming the first one: unknown keys, values of the wrong type, a
// channel outside 1..1000, a span or label past the last frame, spans of one channel that
// overlap. Whether a named script exists and is a behaviour is the player's to check, as it
// knows the scripts. Any thread.
#pragma once

#include <string>
#include <string_view>

#include "host/host_result.h"
#include "host/score/score.h"

namespace host::score {

// The largest score file read: a hand-written score is a few kilobytes.
inline constexpr std::size_t kMaxScoreFileBytes = 4 * 1024 * 1024;

// `file` is only the name the errors give.
Result<Score> ParseScore(std::string_view text, const std::string& file);
// Reads and parses the file at `path`.
Result<Score> ReadScore(const std::string& path);

}  // namespace host::score
