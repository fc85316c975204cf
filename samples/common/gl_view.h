// What the samples' views share: a window that OpenGL can draw in, with its pixel format and a rendering context
// that lives as long as the window and stays current on the program's one thread.

#pragma once

#include <windows.h>

#include <string_view>

#include "samples/common/gl_mirror.h"
#include "samples/framework/view.h"

// The pixel-format flags of the samples: single-buffered on a window, bitmap and GDI, or double-buffered.
constexpr DWORD kSingleBufferFlags =
    PFD_DRAW_TO_WINDOW | PFD_DRAW_TO_BITMAP | PFD_SUPPORT_GDI | PFD_SUPPORT_OPENGL | PFD_STEREO_DONTCARE;
constexpr DWORD kDoubleBufferFlags = PFD_DOUBLEBUFFER | PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_STEREO_DONTCARE;

class GLView : public framework::View {
 public:
  // With `reportFailures`, each failing step of the set-up shows the system's error code in a message box. A view
  // that paints no scene of its own shows the window's background instead.
  GLView(DWORD pixelFormatFlags, bool reportFailures, bool paintsScene = true)
      : flags_(pixelFormatFlags), reportFailures_(reportFailures), paintsScene_(paintsScene) {}

 protected:
  void PreCreateWindow(CREATESTRUCTA& create) override;
  int OnCreate(CREATESTRUCTA* create) override;
  void OnDestroy() override;
  void OnSize(UINT type, int width, int height) override;
  // Paints directly, and on the first paint that can tell, turns to a mirror if the drawing cannot be seen.
  void Paint() override;

  bool ChooseViewPixelFormat(HDC dc);
  bool CreateViewContext(HDC dc);
  void ReportLastError(std::string_view call) const;

  HDC dc_ = nullptr;
  HGLRC context_ = nullptr;
  int pixelFormat_ = 0;

 private:
  DWORD flags_;
  bool reportFailures_;
  bool paintsScene_;
  Showing showing_ = Showing::Unknown;
  GLMirror mirror_;
};

// Shows "CALL returned error code N." with the system's last error.
void ShowLastError(std::string_view call);

// The visible width of a view whose height is `height` units, for a window of w by h pixels. A window of height 0
// takes its width itself as its aspect.
double AspectOf(int width, int height);
