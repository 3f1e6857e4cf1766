#include "shell/dll_globals.h"

#include <new>

std::int32_t DllgXtraInterfaceCount = 0;

void* Dll_MBNew(MoaUlong bytes, IMoaCalloc* allocator) {
  for (;;) {
    if (void* block = allocator->NRAlloc(bytes)) return block;
    std::new_handler handler = std::get_new_handler();
    if (handler == nullptr) return nullptr;
    handler();
  }
}

void Dll_MBDelete(void* block, IMoaCalloc* allocator) { allocator->NRFree(block); }
