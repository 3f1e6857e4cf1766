// Windows, their procedures and messages.
//
// Every window belongs to the thread that created it, and its procedure runs only on that
// thread. SendMessageA from the owning thread calls the procedure directly. From any other
// thread it queues the message for the owner and blocks until the owner has handled it, which
// happens while the owner is inside PeekMessageA or is itself blocked in a cross-thread
// SendMessageA; if the window is destroyed first, the blocked sender gets 0.
// A message to a handle that names no window is skipped and answers 0, which callers take as
// failure.
//
// When a thread exits, the senders still waiting on it get 0 at once, and then its remaining
// windows are destroyed as by DestroyWindow, their WM_DESTROY running on the exiting thread
// during its thread-local teardown; messages sent to them meanwhile answer 0.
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

// Registers a window class by name, for the whole process; names are compared exactly. Answers
// nonzero, or 0 for a missing name or procedure or a name already registered.
VELANTOR_WIN_API WORD RegisterClassA(const WNDCLASSA* windowClass);

// Creates a window of a registered class, owned by the calling thread. Sends WM_CREATE with
// lParam = createParam before it returns; a procedure answering -1 to it refuses the window,
// which is then destroyed as by DestroyWindow (so it also gets WM_DESTROY). Answers the new
// window, or 0 for an unknown class, a WS_CHILD window without a parent, a parent that is no
// window, a parent that another thread owns or that is being destroyed, or refusal: a window
// tree belongs to one thread. A negative width or height counts as 0. The title, styles and
// position are accepted and not used.
VELANTOR_WIN_API HWND CreateWindowExA(DWORD exStyle, const char* className, const char* windowName,
                                      DWORD style, int x, int y, int width, int height, HWND parent,
                                      void* createParam);

// Destroys a window and, first, its children: each gets WM_DESTROY, then its handle is dead,
// and so are its device contexts; senders still waiting on it get 0. Only the owning thread
// may destroy a window; FALSE otherwise, for a handle that names none, or for a window whose
// destruction has already begun (from inside its WM_DESTROY, say).
VELANTOR_WIN_API BOOL DestroyWindow(HWND hwnd);

// Any thread may call these and the functions below, except where said otherwise.
VELANTOR_WIN_API BOOL IsWindow(HWND hwnd);
// 0 for a top-level window or a handle that names none.
VELANTOR_WIN_API HWND GetParent(HWND hwnd);
// (0, 0, width, height); FALSE, writing nothing, for a handle that names no window.
VELANTOR_WIN_API BOOL GetClientRect(HWND hwnd, RECT* rect);

VELANTOR_WIN_API LRESULT SendMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
VELANTOR_WIN_API LRESULT DefWindowProcA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Handles every message that other threads have sent to the calling thread's windows, then
// reports whether a posted message is waiting. This platform has no posted messages, so it
// answers FALSE; hwnd, the filter and PM_NOREMOVE are accepted as given.
VELANTOR_WIN_API BOOL PeekMessageA(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax,
                                   UINT removeFlags);

// Only GWLP_USERDATA is kept, starting at 0; Set answers the previous value. Any other index,
// or a handle that names no window, answers 0 and keeps nothing.
VELANTOR_WIN_API LONG_PTR SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value);
VELANTOR_WIN_API LONG_PTR GetWindowLongPtrA(HWND hwnd, int index);

// A new device context for drawing into the window; 0 for a handle that names no window. A
// context lives until ReleaseDC or the death of its window.
VELANTOR_WIN_API HDC GetDC(HWND hwnd);
// 1 once the context is released; 0 when hdc is no live context of hwnd.
VELANTOR_WIN_API int ReleaseDC(HWND hwnd, HDC hdc);
// The window of a live device context, else 0.
VELANTOR_WIN_API HWND WindowFromDC(HDC hdc);
