#include "masking/refinement_settings.h"

namespace velantor {

std::int32_t closeHoles = 0;
std::int32_t growShrink = 0;
std::int32_t makeOutline = 0;
std::int32_t makesmooth = 0;

}  // namespace velantor
