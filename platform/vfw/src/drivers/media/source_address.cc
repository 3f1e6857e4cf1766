#include "source_address.h"

#include <string_view>

extern "C" {
#include <libavformat/avformat.h>
}

namespace vfw::media {
namespace {

// image2 would play a sequence at 25 frames a second; a capture card's usual rate is 30.
constexpr const char* kSequenceFramesPerSecond = "30";

bool StripPrefix(std::string_view prefix, std::string_view text, std::string* rest) {
  if (!text.starts_with(prefix)) return false;
  *rest = std::string(text.substr(prefix.size()));
  return true;
}

}  // namespace

SourceAddress ParseSource(const std::string& source) {
  SourceAddress address;
  address.source = source;
  if (StripPrefix("lavfi:", source, &address.url)) {
    address.input_format = "lavfi";
  } else if (StripPrefix("v4l2:", source, &address.url)) {
    address.input_format = "video4linux2";
    address.live = true;
  } else if (av_filename_number_test(source.c_str())) {
    // Probing would find image2 as well, but only from the file name's extension; naming it
    // keeps a sequence a sequence whatever its pictures are called.
    address.input_format = "image2";
    address.url = source;
    address.options.emplace_back("framerate", kSequenceFramesPerSecond);
  } else {
    address.url = source;
  }
  return address;
}

}  // namespace vfw::media
