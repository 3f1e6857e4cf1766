#include "host/stage/video_layer.h"

#include <algorithm>
#include <cstddef>

namespace stage {

StageSpan VideoPart(const VideoLayer& video, int stageWidth, int stageHeight) {
  const host::Image* image = video.pixels;
  if (image == nullptr || !host::IsWholeImage(*image)) return {};
  return VisiblePart(video.area, std::min(stageWidth, image->width),
                     std::min(stageHeight, image->height));
}

}  // namespace stage
