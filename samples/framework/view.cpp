/*
 * Turns the messages of a child window into calls of virtual handlers. Create ties the object to
 * its window, Procedure finds it again, and Handle unpacks the parameters for the handler. Handle
 * also records the message in current_, from which Default can hand it to the system without the
 * handler passing it on. Messages without a handler go straight to Default.
 */
#include "samples/framework/view.h"

#include <windowsx.h>

#include "samples/framework/document.h"
#include "samples/framework/window_object.h"

namespace framework {
namespace {

constexpr char kViewClass[] = "KovaSampleView";

// OpenGL keeps its pixel format on the device context, so every view holds one of its own for life.
void RegisterViewClass(HINSTANCE instance, WNDPROC procedure) {
  WNDCLASSA viewClass{};
  // The two redraw flags make a change of width or height repaint the whole view, not just the
  // newly uncovered strip.
  viewClass.style = CS_OWNDC | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
  viewClass.lpfnWndProc = procedure;
  viewClass.hInstance = instance;
  viewClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  viewClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  viewClass.lpszClassName = kViewClass;
  RegisterClassA(&viewClass);
}

// The coordinates are signed: with the mouse captured, a point 5 pixels left of the view has the
// low word 0xFFFB, which must read as -5 and not 65531.
POINT PointOf(LPARAM lParam) { return {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

}  // namespace

View::~View() {
  // A window destroyed along with its parent has already cleared window_ in WM_NCDESTROY.
  if (window_) DestroyWindow(window_);
}

bool View::Create(HWND parent, Document& document) {
  const HINSTANCE instance = GetModuleHandleA(nullptr);
  RegisterViewClass(instance, Procedure);
  // Set before the window is made, because handlers that run during creation may call document().
  document_ = &document;
  CREATESTRUCTA create{};
  create.hInstance = instance;
  create.hwndParent = parent;
  create.lpszClass = kViewClass;
  create.style = WS_CHILD | WS_VISIBLE;
  create.dwExStyle = WS_EX_CLIENTEDGE;
  PreCreateWindow(create);
  // The procedure finds this object from the creation parameter before WM_CREATE arrives.
  return CreateWindowExA(create.dwExStyle, create.lpszClass, create.lpszName, create.style, create.x, create.y,
                         create.cx, create.cy, create.hwndParent, create.hMenu, create.hInstance, this) != nullptr;
}

void View::OnPaint() {
  // BeginPaint marks the window as painted; without it the system would go on sending WM_PAINT.
  const PaintBracket paint(window_);
  OnDraw(paint.dc());
}

// The parameters come from the recorded message, so an override that hands changed arguments to
// View's own handler does not change what the system sees.
LRESULT View::Default() const { return DefWindowProcA(window_, current_.message, current_.wParam, current_.lParam); }

LRESULT CALLBACK View::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  View* view = ObjectOf<View>(window, message, lParam);
  if (!view) return DefWindowProcA(window, message, wParam, lParam);
  view->window_ = window;
  return view->Handle(message, wParam, lParam);
}

LRESULT View::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  // A handler may cause another message to be sent to this window before it returns. The outer
  // message is put back afterwards, so that a later Default() in the outer handler still refers to
  // its own message.
  const Message outer = current_;
  current_ = {message, wParam, lParam};
  LRESULT result = 0;
  switch (message) {
    case WM_CREATE:
      result = OnCreate(reinterpret_cast<CREATESTRUCTA*>(lParam));
      break;
    case WM_DESTROY:
      OnDestroy();
      break;
    case WM_NCDESTROY:
      // Default uses window_, so the handle is cleared only after it.
      result = Default();
      window_ = nullptr;
      break;
    case WM_SIZE:
      OnSize(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
      break;
    case WM_PAINT:
      Paint();
      break;
    case WM_LBUTTONDOWN:
      OnLButtonDown(static_cast<UINT>(wParam), PointOf(lParam));
      break;
    case WM_LBUTTONUP:
      OnLButtonUp(static_cast<UINT>(wParam), PointOf(lParam));
      break;
    case WM_RBUTTONDOWN:
      OnRButtonDown(static_cast<UINT>(wParam), PointOf(lParam));
      break;
    case WM_RBUTTONUP:
      OnRButtonUp(static_cast<UINT>(wParam), PointOf(lParam));
      break;
    case WM_MOUSEMOVE:
      OnMouseMove(static_cast<UINT>(wParam), PointOf(lParam));
      break;
    default:
      result = Default();
  }
  current_ = outer;
  return result;
}

}  // namespace framework
