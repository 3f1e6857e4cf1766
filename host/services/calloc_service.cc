#include "host/services/calloc_service.h"

#include <cstdlib>

namespace host {

void* CallocService::NRAlloc(MoaUlong bytes) { return std::malloc(bytes == 0 ? 1 : bytes); }

void CallocService::NRFree(void* block) { std::free(block); }

}  // namespace host
