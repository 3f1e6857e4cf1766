#include "masking/refinement_planes.h"

#include <cstring>

#include "capture/frame_store.h"

namespace velantor {

RefinementPlanes FramePlanes(FrameStore& store) {
  RefinementPlanes planes;
  planes.mask = &store.mask_cells[0][0];
  planes.mask2 = &store.scratch_cells[0][0];
  planes.stride = kMaxFrameHeight;
  if (store.HasFrameGeometry()) {
    planes.width = store.width;
    planes.height = store.height;
  }
  return planes;
}

bool HasCells(const RefinementPlanes& planes) {
  return planes.mask != nullptr && planes.mask2 != nullptr && planes.width >= 1 &&
         planes.height >= 1 && planes.height <= planes.stride;
}

void CopyFrameCells(const RefinementPlanes& planes, const std::uint8_t* from, std::uint8_t* to) {
  for (std::int32_t x = 0; x < planes.width; ++x) {
    const std::int64_t column = std::int64_t{x} * planes.stride;
    std::memcpy(to + column, from + column, static_cast<std::size_t>(planes.height));
  }
}

}  // namespace velantor
