// Global memory blocks: the blocks that carry pictures between the host and an Xtra.
// Any thread may call these.
//
// A block never moves: every lock answers the same address, GMEM_MOVEABLE or not. A block of 0
// bytes is a real block: its lock answers an address of its own, not null, with no bytes to
// touch. Blocks are at most INT32_MAX bytes, the most a picture record's size fields describe;
// a larger request, like one the system cannot satisfy, answers 0.
#pragma once

#include "win/win_types.h"

inline constexpr UINT GMEM_FIXED = 0x0000;
inline constexpr UINT GMEM_MOVEABLE = 0x0002;
inline constexpr UINT GMEM_ZEROINIT = 0x0040;
inline constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
inline constexpr UINT GPTR = GMEM_FIXED | GMEM_ZEROINIT;

// A new block of `bytes` bytes (zero-filled with GMEM_ZEROINIT), or 0 when there is no memory.
VELANTOR_WIN_API HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes);
// The block's address, counting one more lock; null for a handle that names no block.
VELANTOR_WIN_API void* GlobalLock(HGLOBAL block);
// Counts one lock less; TRUE while locks remain, FALSE once none does or for a bad handle. An
// unlock with no lock left changes nothing.
VELANTOR_WIN_API BOOL GlobalUnlock(HGLOBAL block);
// Frees the block, locked or not; answers 0 on success, the handle itself when it names no
// block. Addresses its locks answered are dead from then on.
VELANTOR_WIN_API HGLOBAL GlobalFree(HGLOBAL block);
// The block whose locks answer `address`; 0 for any other address (also one inside a block).
VELANTOR_WIN_API HGLOBAL GlobalHandle(const void* address);
// The block's size in bytes; 0 for a handle that names no block.
VELANTOR_WIN_API SIZE_T GlobalSize(HGLOBAL block);
