// A plain window laid over an OpenGL view to show its frames through GDI, for systems that keep what OpenGL
// draws in a child window off the screen. Wine without its X compositing library is one: it renders a child
// window's OpenGL into an off-screen pixmap, and neither that nor any GDI drawing in the window reaches the
// display. A window above the view, being no OpenGL window itself, is still shown; each time it paints it has
// the view draw a frame, reads the frame back from OpenGL and copies it in. Mouse messages go on to the view.

#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <vector>

class GLMirror {
 public:
  GLMirror() = default;
  GLMirror(const GLMirror&) = delete;
  GLMirror& operator=(const GLMirror&) = delete;
  ~GLMirror();

  // `drawFrame` has the view draw one frame with its rendering context current; without one the mirror shows the
  // view's background.
  bool Create(HWND view, std::function<void()> drawFrame);
  bool active() const { return window_ != nullptr; }
  // Keeps the mirror over the whole of the view.
  void Fit(int width, int height) const;
  void RequestPaint() const { InvalidateRect(window_, nullptr, FALSE); }

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void Paint();

  HWND window_ = nullptr;
  HWND view_ = nullptr;
  std::function<void()> drawFrame_;
  std::vector<std::uint32_t> pixels_;
};

enum class Showing { Unknown, OnScreen, OffScreen };

// Whether what is drawn through `dc`, the device context of `window`, can be seen. A device context reads back
// what its window shows, so a point that is visible yet reads as no colour at all has no screen behind it.
// Unknown while the window is hidden, empty or covered at the point looked at.
Showing WhereDrawingGoes(HWND window, HDC dc);
