/*
 * Shows a modal dialog over its owner and answers the id of the command that closed it. DoModal
 * passes the object along as the creation parameter; Procedure gets it back in WM_INITDIALOG,
 * centers the window and lets OnInitDialog set it up.
 */
#include "samples/framework/dialog.h"

#include <algorithm>

namespace framework {
namespace {

// A dialog opens in the middle of its owner, kept on the screen, rather than at the owner's corner.
void CenterOver(HWND dialog, HWND owner) {
  RECT box, over;
  if (!owner || !GetWindowRect(dialog, &box) || !GetWindowRect(owner, &over)) return;
  const int width = box.right - box.left;
  const int height = box.bottom - box.top;
  RECT screen;
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &screen, 0);
  // An owner from 100 to 900 and a box 300 wide give (100 + 900 - 300) / 2 = 350. The inner max
  // keeps the upper bound from falling below the lower one, which std::clamp forbids, when the box
  // is larger than the work area.
  const int x =
      std::clamp((over.left + over.right - width) / 2, screen.left, std::max(screen.left, screen.right - width));
  const int y =
      std::clamp((over.top + over.bottom - height) / 2, screen.top, std::max(screen.top, screen.bottom - height));
  SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

INT_PTR Dialog::DoModal() {
  return DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(resource_), owner_, Procedure,
                         reinterpret_cast<LPARAM>(this));
}

INT_PTR CALLBACK Dialog::Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      SetWindowLongPtrA(dialog, DWLP_USER, lParam);
      CenterOver(dialog, GetWindow(dialog, GW_OWNER));
      return reinterpret_cast<Dialog*>(lParam)->OnInitDialog(dialog);
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
      }
      break;
  }
  return FALSE;
}

}  // namespace framework
