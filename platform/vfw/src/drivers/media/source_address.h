#pragma once

#include <string>
#include <utility>
#include <vector>

namespace vfw::media {

// How FFmpeg is to open a source named the way MakeMediaDriver takes it.
struct SourceAddress {
  // As the caller wrote it; every message names the source this way.
  std::string source;
  // FFmpeg's name for the input format, or empty to let FFmpeg recognise a file.
  std::string input_format;
  // What that input format opens: a path, a filter graph, a device.
  std::string url;
  // Options for the input format.
  std::vector<std::pair<std::string, std::string>> options;
  // A camera: frames read ahead while probing would be stale by the time they were delivered.
  bool live = false;
};

SourceAddress ParseSource(const std::string& source);

}  // namespace vfw::media
