// The C++ object behind a window. The window's creation parameter names it, and it stays with the window until
// the window's last message.

#pragma once

#include <windows.h>

namespace framework {

// The object of the window for this message, or null before WM_NCCREATE and after WM_NCDESTROY.
template <typename T>
T* ObjectOf(HWND window, UINT message, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    SetWindowLongPtrA(window, GWLP_USERDATA,
                      reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams));
  }
  auto* object = reinterpret_cast<T*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (message == WM_NCDESTROY) SetWindowLongPtrA(window, GWLP_USERDATA, 0);
  return object;
}

}  // namespace framework
