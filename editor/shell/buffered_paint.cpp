// Flicker-free painting for the system's controls: the control draws itself into a bitmap, which is then copied
// to the screen in one piece, and erasing is skipped. Also the switch that turns a control's visual styles off.

#include <windows.h>

#include <map>

#include "editor/shell/bars.h"
#include "editor/shell/frame_parts.h"
#include "editor/shell/state.h"

namespace quade {
namespace {

struct Buffered {
  WNDPROC previous = nullptr;
  COLORREF fill = CLR_NONE;
};

// By control; a control is removed when it is destroyed.
std::map<HWND, Buffered>& Controls() {
  static std::map<HWND, Buffered> controls;
  return controls;
}

LRESULT CALLBACK BufferedPaintProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto found = Controls().find(window);
  if (found == Controls().end()) return DefWindowProcA(window, message, wParam, lParam);
  Buffered control = found->second;
  switch (message) {
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      PaintBuffered(window, control.fill);
      return 1;
    case WM_NCDESTROY:
      SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(control.previous));
      Controls().erase(window);
      break;
    default:
      break;
  }
  return CallWindowProcA(control.previous, window, message, wParam, lParam);
}

}  // namespace

void PaintBuffered(HWND window, COLORREF fill) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  int width = paint.rcPaint.right, height = paint.rcPaint.bottom;
  if (width > 0 && height > 0) {
    HDC memory = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, width, height);
    HGDIOBJ old = SelectObject(memory, bitmap);
    if (fill != CLR_NONE) {
      HBRUSH brush = CreateSolidBrush(fill);
      FillRect(memory, &paint.rcPaint, brush);
      DeleteObject(brush);
    }
    // The control's own procedure draws into the bitmap.
    SendMessageA(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT);
    BitBlt(dc, 0, 0, width, height, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
  }
  EndPaint(window, &paint);
}

void InstallBufferedPaint(HWND control, COLORREF fill) {
  if (!control || Controls().contains(control)) return;
  Buffered& entry = Controls()[control];
  entry.fill = fill;
  entry.previous = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(BufferedPaintProc)));
}

void SetWindowThemeOff(HWND window) {
  // Loaded by name, since systems without visual styles have no such library.
  HMODULE themes = LoadLibraryA("uxtheme.dll");
  if (!themes) return;
  using SetTheme = HRESULT(WINAPI*)(HWND, LPCWSTR, LPCWSTR);
  if (auto set = reinterpret_cast<SetTheme>(reinterpret_cast<void*>(GetProcAddress(themes, "SetWindowTheme"))))
    set(window, L" ", L" ");
  FreeLibrary(themes);
}

}  // namespace quade
