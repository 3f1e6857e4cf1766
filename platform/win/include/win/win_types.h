// Basic types and constants of the Windows services this platform stands in for.
// Handles are 32-bit values issued by a process-wide handle table, so records that carry a
// handle keep a 32-bit field for it whatever the pointer size.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(VELANTOR_WIN_BUILD)
#define VELANTOR_WIN_API extern "C" __attribute__((visibility("default")))
#else
#define VELANTOR_WIN_API extern "C"
#endif

using BOOL = std::int32_t;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using UINT = std::uint32_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using LONG_PTR = std::intptr_t;
using SIZE_T = std::size_t;

inline constexpr BOOL TRUE = 1;
inline constexpr BOOL FALSE = 0;

using HWND = std::uint32_t;
using HDC = std::uint32_t;
using HGLOBAL = std::uint32_t;
using HANDLE = std::uint32_t;

struct RECT {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
};
static_assert(sizeof(RECT) == 16);

struct POINT {
  LONG x;
  LONG y;
};

struct MSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  POINT pt;
};
