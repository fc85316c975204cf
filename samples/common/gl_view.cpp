#include "samples/common/gl_view.h"

#include <GL/gl.h>

#include <functional>
#include <string>

#include "samples/framework/application.h"

void GLView::PreCreateWindow(CREATESTRUCTA& create) {
  create.style |= WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  View::PreCreateWindow(create);
}

int GLView::OnCreate(CREATESTRUCTA* create) {
  if (View::OnCreate(create) == -1) return -1;
  dc_ = GetDC(window());
  if (ChooseViewPixelFormat(dc_)) CreateViewContext(dc_);
  // A view without OpenGL is still a window; it just draws nothing.
  return 0;
}

void GLView::OnDestroy() {
  if (wglGetCurrentContext()) wglMakeCurrent(nullptr, nullptr);
  if (context_) {
    wglDeleteContext(context_);
    context_ = nullptr;
  }
  View::OnDestroy();
}

void GLView::OnSize(UINT type, int width, int height) {
  mirror_.Fit(width, height);
  View::OnSize(type, width, height);
}

void GLView::Paint() {
  if (mirror_.active()) {
    ValidateRect(window(), nullptr);
    mirror_.RequestPaint();
    return;
  }
  OnPaint();
  if (!context_ || showing_ != Showing::Unknown) return;
  showing_ = WhereDrawingGoes(window(), dc_);
  if (showing_ != Showing::OffScreen) return;
  // A view without a scene leaves its buffers as they come, so the mirror shows the background in their place.
  std::function<void()> drawFrame;
  if (paintsScene_) drawFrame = [this] { OnPaint(); };
  if (mirror_.Create(window(), std::move(drawFrame))) mirror_.RequestPaint();
}

bool GLView::ChooseViewPixelFormat(HDC dc) {
  PIXELFORMATDESCRIPTOR format{};
  format.nSize = sizeof format;
  format.nVersion = 1;
  format.dwFlags = flags_;
  format.iPixelType = PFD_TYPE_RGBA;
  format.cColorBits = 32;
  format.cRedBits = 8;
  format.cRedShift = 16;
  format.cGreenBits = 8;
  format.cGreenShift = 8;
  format.cBlueBits = 8;
  format.cBlueShift = 0;
  format.cAccumBits = 64;
  format.cAccumRedBits = 16;
  format.cAccumGreenBits = 16;
  format.cAccumBlueBits = 16;
  format.cDepthBits = 32;
  format.cStencilBits = 8;
  format.iLayerType = PFD_MAIN_PLANE;
  pixelFormat_ = ChoosePixelFormat(dc, &format);
  if (pixelFormat_ == 0) {
    pixelFormat_ = 1;
    if (DescribePixelFormat(dc, pixelFormat_, sizeof format, &format) == 0) {
      ReportLastError("DescribePixelFormat");
      return false;
    }
  }
  if (!SetPixelFormat(dc, pixelFormat_, &format)) {
    ReportLastError("SetPixelFormat");
    return false;
  }
  return true;
}

bool GLView::CreateViewContext(HDC dc) {
  context_ = wglCreateContext(dc);
  if (!context_ || !wglMakeCurrent(dc, context_)) {
    // One text serves both calls: the program has always reported them alike.
    ReportLastError("wglCreateContext");
    return false;
  }
  // A view that asked for one buffer but was given the fall-back format, which may have two, would draw into a
  // back buffer that it never swaps; drawing into the front one shows what it draws.
  PIXELFORMATDESCRIPTOR format{};
  if (!(flags_ & PFD_DOUBLEBUFFER) && DescribePixelFormat(dc, pixelFormat_, sizeof format, &format) &&
      (format.dwFlags & PFD_DOUBLEBUFFER))
    glDrawBuffer(GL_FRONT);
  return true;
}

void GLView::ReportLastError(std::string_view call) const {
  if (reportFailures_) ShowLastError(call);
}

void ShowLastError(std::string_view call) {
  const DWORD code = GetLastError();
  framework::ShowMessage(std::string(call) + " returned error code " + std::to_string(static_cast<int>(code)) + ".");
}

double AspectOf(int width, int height) {
  return height == 0 ? static_cast<double>(width) : static_cast<double>(width) / height;
}
