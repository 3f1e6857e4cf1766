#include "host/stage/video_layer.h"

#include <algorithm>
#include <cstddef>

namespace stage {

StageSpan VideoPart(const VideoLayer& video, int stageWidth, int stageHeight) {
  const host::Image* image = video.pixels;
  if (image == nullptr || image->width <= 0 || image->height <= 0 ||
      image->rgb.size() !=
          static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height) * 3) {
    return {};
  }
  return VisiblePart(video.area, std::min(stageWidth, image->width),
                     std::min(stageHeight, image->height));
}

}  // namespace stage
