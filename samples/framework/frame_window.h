// The main window: the menu, icon and accelerators of one resource, with the view filling its client area.
// Commands go to the application.

#pragma once

#include <windows.h>

#include <string>

namespace framework {

class View;

class FrameWindow {
 public:
  FrameWindow() = default;
  FrameWindow(const FrameWindow&) = delete;
  FrameWindow& operator=(const FrameWindow&) = delete;
  virtual ~FrameWindow();

  bool LoadFrame(int resource);
  HWND window() const { return window_; }
  HACCEL accelerators() const { return accelerators_; }
  void SetView(View* view);
  // "Untitled - Prism4", or the file's name in its place.
  void ShowTitle(const std::string& documentTitle) const;

 protected:
  // Called as the window is made; -1 refuses it.
  virtual int OnCreate(CREATESTRUCTA*) { return 0; }

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  void FitView() const;

  HWND window_ = nullptr;
  HACCEL accelerators_ = nullptr;
  View* view_ = nullptr;
};

}  // namespace framework
