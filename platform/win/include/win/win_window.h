// Windows, their procedures and messages.
//
// Every window belongs to the thread that created it, and its procedure runs only on that
// thread. SendMessageA from the owning thread calls the procedure directly. From any other
// thread it queues the message for the owner and blocks until the owner has handled it, which
// happens while the owner is inside PeekMessageA or is itself blocked in a cross-thread
// SendMessageA; if the window is destroyed first, the blocked sender gets 0.
// A message to a handle that names no window is skipped and answers 0, which callers take as
// failure.
#pragma once

#include "win/win_types.h"

using WNDPROC = LRESULT (*)(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

inline constexpr UINT WM_CREATE = 0x0001;
inline constexpr UINT WM_DESTROY = 0x0002;
inline constexpr UINT WM_USER = 0x0400;

inline constexpr DWORD WS_CHILD = 0x40000000u;
inline constexpr DWORD WS_VISIBLE = 0x10000000u;

inline constexpr UINT PM_NOREMOVE = 0x0000;
inline constexpr UINT PM_REMOVE = 0x0001;

inline constexpr int GWLP_USERDATA = -21;

struct WNDCLASSA {
  UINT style;
  WNDPROC lpfnWndProc;
  const char* lpszClassName;
};

// Registers a window class by name; answers nonzero, or 0 for a missing name or procedure or a
// name already registered.
VELANTOR_WIN_API WORD RegisterClassA(const WNDCLASSA* windowClass);

// Creates a window of a registered class, owned by the calling thread. Sends WM_CREATE with
// lParam = createParam before it returns; a procedure answering -1 to it refuses the window.
// Answers the new window, or 0 for an unknown class, a parent that is no window, or refusal.
VELANTOR_WIN_API HWND CreateWindowExA(DWORD exStyle, const char* className,
                                      const char* windowName, DWORD style, int x, int y,
                                      int width, int height, HWND parent, void* createParam);

// Destroys a window and, first, its children: each gets WM_DESTROY, then its handle is dead.
// Only the owning thread may destroy a window; FALSE otherwise or for a handle that names none.
VELANTOR_WIN_API BOOL DestroyWindow(HWND hwnd);

VELANTOR_WIN_API BOOL IsWindow(HWND hwnd);
VELANTOR_WIN_API HWND GetParent(HWND hwnd);
VELANTOR_WIN_API BOOL GetClientRect(HWND hwnd, RECT* rect);

VELANTOR_WIN_API LRESULT SendMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
VELANTOR_WIN_API LRESULT DefWindowProcA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Handles every message that other threads have sent to the calling thread's windows, then
// reports whether a posted message is waiting. This platform has no posted messages, so it
// answers FALSE; hwnd, the filter and PM_NOREMOVE are accepted as given.
VELANTOR_WIN_API BOOL PeekMessageA(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax,
                                   UINT removeFlags);

VELANTOR_WIN_API LONG_PTR SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value);
VELANTOR_WIN_API LONG_PTR GetWindowLongPtrA(HWND hwnd, int index);

// A device context for drawing into the window; 0 for a handle that names no window.
VELANTOR_WIN_API HDC GetDC(HWND hwnd);
VELANTOR_WIN_API int ReleaseDC(HWND hwnd, HDC hdc);
VELANTOR_WIN_API HWND WindowFromDC(HDC hdc);
