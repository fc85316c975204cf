/*
 * Supplies the parts of small modal windows, from class and controls to position and message loop.
 * OwnedWindowDefault and RunDialogLoop work as a pair: destroying the window posts the quit
 * message that ends the loop. Both must run on one thread, since that message goes to the posting
 * thread's own queue.
 */
#include "editor/engine/owned_window.h"

namespace quade::engine {

HWND AddControl(HWND parent, const char* windowClass, const std::string& text, DWORD style, RECT place, int id,
                HFONT font, DWORD exStyle) {
  // The right and bottom of place serve as width and height: {10, 20, 80, 24} is 80 wide and 24
  // high.
  const HWND control = CreateWindowExA(
      exStyle, windowClass, text.c_str(), WS_CHILD | WS_VISIBLE | style, place.left, place.top, place.right,
      place.bottom, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
  SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
  return control;
}

POINT CentredOver(HWND owner, int width, int height) {
  RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  if (owner) GetWindowRect(owner, &area);
  return {(area.left + area.right - width) / 2, (area.top + area.bottom - height) / 2};
}

void RegisterOwnedClass(const char* name, WNDPROC procedure, UINT style) {
  WNDCLASSA windowClass{};
  windowClass.style = style;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = name;
  RegisterClassA(&windowClass);
}

LRESULT OwnedWindowDefault(HWND window, UINT message, WPARAM wParam, LPARAM lParam, HWND owner) {
  switch (message) {
    case WM_CLOSE:
      // The owner is enabled before the window goes; Windows could otherwise activate another
      // program's window instead of a disabled owner.
      if (owner) EnableWindow(owner, TRUE);
      DestroyWindow(window);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

void RunDialogLoop(HWND window) {
  // Read before the loop, because the window is gone once it ends.
  const HWND owner = GetWindow(window, GW_OWNER);
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    if (IsDialogMessageA(window, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  // An owner closed while this loop ran posted its quit before ours, and the two arrived as one; the owner's loop
  // must still see one, or the program would wait on without a window.
  if (owner && !IsWindow(owner)) PostQuitMessage(0);
}

}  // namespace quade::engine
