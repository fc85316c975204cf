#include "samples/common/gl_mirror.h"

#include <GL/gl.h>

namespace {

constexpr char kMirrorClass[] = "KovaSampleMirror";

bool IsMouseMessage(UINT message) {
  return message >= WM_MOUSEFIRST && message <= WM_MOUSELAST && message != WM_MOUSEWHEEL;
}

}  // namespace

GLMirror::~GLMirror() {
  if (window_) DestroyWindow(window_);
}

bool GLMirror::Create(HWND view, std::function<void()> drawFrame) {
  const HINSTANCE instance = GetModuleHandleA(nullptr);
  WNDCLASSA mirrorClass{};
  mirrorClass.lpfnWndProc = Procedure;
  mirrorClass.hInstance = instance;
  mirrorClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  mirrorClass.lpszClassName = kMirrorClass;
  RegisterClassA(&mirrorClass);
  view_ = view;
  drawFrame_ = std::move(drawFrame);
  RECT client;
  GetClientRect(view, &client);
  window_ = CreateWindowExA(0, kMirrorClass, "", WS_CHILD | WS_VISIBLE, 0, 0, client.right, client.bottom, view,
                            nullptr, instance, this);
  return window_ != nullptr;
}

void GLMirror::Fit(int width, int height) const {
  if (window_) MoveWindow(window_, 0, 0, width, height, FALSE);
  if (window_) RequestPaint();
}

LRESULT CALLBACK GLMirror::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* mirror = static_cast<GLMirror*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(mirror));
  }
  auto* mirror = reinterpret_cast<GLMirror*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (!mirror) return DefWindowProcA(window, message, wParam, lParam);
  // The mirror lies at the view's origin, so client coordinates pass through unchanged.
  if (IsMouseMessage(message)) return SendMessageA(mirror->view_, message, wParam, lParam);
  switch (message) {
    case WM_PAINT:
      mirror->Paint();
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_NCDESTROY:
      SetWindowLongPtrA(window, GWLP_USERDATA, 0);
      mirror->window_ = nullptr;
      break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

// The frame is read from the buffer the view draws into. A double-buffered view has swapped by then, but the
// systems that need a mirror swap by copying the back buffer out, and so leave it whole.
void GLMirror::Paint() {
  PAINTSTRUCT paint;
  const HDC dc = BeginPaint(window_, &paint);
  RECT client;
  GetClientRect(window_, &client);
  const int width = client.right;
  const int height = client.bottom;
  if (!drawFrame_) {
    FillRect(dc, &client, reinterpret_cast<HBRUSH>(GetClassLongPtrA(view_, GCLP_HBRBACKGROUND)));
  } else if (width > 0 && height > 0 && wglGetCurrentContext()) {
    // Such a system makes the surface anew when the view changes size and moves the context over to it only at
    // the next flush; a frame drawn before that would go to the old surface and read back as black.
    glFlush();
    drawFrame_();
    pixels_.resize(static_cast<size_t>(width) * height);
    GLint readBuffer = GL_FRONT;
    GLint drawBuffer = GL_FRONT;
    glGetIntegerv(GL_READ_BUFFER, &readBuffer);
    glGetIntegerv(GL_DRAW_BUFFER, &drawBuffer);
    glReadBuffer(static_cast<GLenum>(drawBuffer));
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_BGRA_EXT, GL_UNSIGNED_BYTE, pixels_.data());
    glReadBuffer(static_cast<GLenum>(readBuffer));
    // OpenGL's rows run upwards from the bottom, as a bottom-up DIB's do.
    BITMAPINFO image{};
    image.bmiHeader.biSize = sizeof image.bmiHeader;
    image.bmiHeader.biWidth = width;
    image.bmiHeader.biHeight = height;
    image.bmiHeader.biPlanes = 1;
    image.bmiHeader.biBitCount = 32;
    image.bmiHeader.biCompression = BI_RGB;
    SetDIBitsToDevice(dc, 0, 0, width, height, 0, 0, 0, height, pixels_.data(), &image, DIB_RGB_COLORS);
  }
  EndPaint(window_, &paint);
}

Showing WhereDrawingGoes(HWND window, HDC dc) {
  RECT client;
  GetClientRect(window, &client);
  const POINT middle = {client.right / 2, client.bottom / 2};
  if (!IsWindowVisible(window) || client.right == 0 || client.bottom == 0 || !PtVisible(dc, middle.x, middle.y))
    return Showing::Unknown;
  return GetPixel(dc, middle.x, middle.y) == CLR_INVALID ? Showing::OffScreen : Showing::OnScreen;
}
