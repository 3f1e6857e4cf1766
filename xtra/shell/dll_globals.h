// Library-wide glue: the count of live interface objects and the allocation helpers that go
// through the host's allocator.
#pragma once

#include <cstdint>

#include "moa/moa_unknown.h"

// Interface objects of either class that exist. The library may unload only at 0.
extern std::int32_t DllgXtraInterfaceCount;

// A block from the host allocator; while that fails and a new-handler is installed, the
// handler runs and the allocation is tried again. Null when there is no memory.
void* Dll_MBNew(MoaUlong bytes, IMoaCalloc* allocator);
void Dll_MBDelete(void* block, IMoaCalloc* allocator);
