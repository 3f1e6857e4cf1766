// Reading a whole file the player was given, safely whatever the path names: only a regular
// file is read, and only when it is no larger than the limit the caller sets for that kind of
// file. A folder, a device, a FIFO or a socket is refused by name before any byte is read,
// since reading one may never end or may wait for a writer forever.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/host_result.h"

namespace host {

// The largest movie script the player reads: far beyond any script written by hand.
inline constexpr std::uint64_t kMaxScriptFileBytes = std::uint64_t{16} << 20;
// The largest picture file: the largest picture the readers accept (67,108,864 pixels of four
// bytes) with a megabyte to spare for headers and palettes.
inline constexpr std::uint64_t kMaxPictureFileBytes = (std::uint64_t{256} << 20) + (1 << 20);

// Reads the file at `path` into `bytes`. On failure answers "<path>: <reason>" and
// leaves `bytes` as it was. The reasons: the file cannot be opened (the system's reason), it is
// a folder, a device, a FIFO, a socket or another special file, or it holds more than
// `max_bytes` (checked before reading, and again while reading, for a file that grows).
// `kind` names the file in the message about its size ("a movie script").
Status ReadLimitedFile(const std::string& path, std::uint64_t max_bytes, const char* kind,
                       std::vector<std::uint8_t>* bytes);

// "16 MiB", "257 MiB", "1,234 bytes": a size as the messages and the README give it.
std::string DescribeSize(std::uint64_t bytes);

}  // namespace host
