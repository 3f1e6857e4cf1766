// DrawDib handles. Drawing itself comes with the stage surface; a handle is what a caller
// opens once and closes when done.
#include <memory>

#include "handle_table.h"
#include "vfw/vfw_drawdib.h"

namespace {

struct DrawDibContext {
  static constexpr winsys::HandleKind kHandleKind = winsys::HandleKind::kDrawDib;
};

}  // namespace

HDRAWDIB DrawDibOpen() {
  return winsys::Handles().Add(DrawDibContext::kHandleKind, std::make_shared<DrawDibContext>());
}

BOOL DrawDibClose(HDRAWDIB handle) {
  return winsys::RemoveHandleObject<DrawDibContext>(handle) != nullptr ? TRUE : FALSE;
}
