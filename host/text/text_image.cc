#include "host/text/text_image.h"

namespace text {

const char* TextStatusName(TextStatus status) {
  switch (status) {
    case TextStatus::kOk:
      return "ok";
    case TextStatus::kSizeOutOfRange:
      return "the font size is outside 1 to 1000";
    case TextStatus::kBoxWidthOutOfRange:
      return "the box width is outside 0 to 16384";
    case TextStatus::kLineHeightOutOfRange:
      return "the line height is outside 0 to 16384";
    case TextStatus::kTooLarge:
      return "the text would be a picture larger than 16384 pixels a side or 16M pixels";
    case TextStatus::kNoFont:
      return "no font file could be read";
  }
  return "unknown";
}

}  // namespace text
