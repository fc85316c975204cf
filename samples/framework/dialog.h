// A modal dialog from a resource, closed by OK or Escape.

#pragma once

#include <windows.h>

namespace framework {

class Dialog {
 public:
  Dialog(int resource, HWND owner) : resource_(resource), owner_(owner) {}
  virtual ~Dialog() = default;

  // IDOK or IDCANCEL, or -1 when the dialog could not be shown.
  INT_PTR DoModal();

 protected:
  // True lets the system put the focus on the first control.
  virtual bool OnInitDialog(HWND) { return true; }

 private:
  static INT_PTR CALLBACK Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

  int resource_;
  HWND owner_;
};

}  // namespace framework
