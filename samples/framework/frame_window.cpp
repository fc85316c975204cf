/*
 * Runs the main window. LoadFrame creates it with the object as creation parameter, and Procedure
 * finds the object again for each message and passes it to Handle. Commands and the state of menu
 * items are settled by the application, while size and focus are passed on to the view. Once the
 * window is gone, the message loop is told to quit.
 */
#include "samples/framework/frame_window.h"

#include <utility>

#include "samples/framework/application.h"
#include "samples/framework/view.h"
#include "samples/framework/window_object.h"

namespace framework {
namespace {

constexpr char kFrameClass[] = "KovaSampleFrame";

}  // namespace

FrameWindow::~FrameWindow() {
  if (window_) DestroyWindow(window_);
}

bool FrameWindow::LoadFrame(int resource) {
  const HINSTANCE instance = GetModuleHandleA(nullptr);
  WNDCLASSA frameClass{};
  frameClass.lpfnWndProc = Procedure;
  frameClass.hInstance = instance;
  frameClass.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(resource));
  frameClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  frameClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1);
  frameClass.lpszClassName = kFrameClass;
  // The result is not checked: a second registration of the name fails, and the class already
  // there serves.
  RegisterClassA(&frameClass);
  accelerators_ = LoadAcceleratorsA(instance, MAKEINTRESOURCEA(resource));
  const HMENU menu = LoadMenuA(instance, MAKEINTRESOURCEA(resource));
  // WM_CREATE is handled inside this call, so a -1 from OnCreate makes it answer null and
  // LoadFrame false.
  return CreateWindowExA(0, kFrameClass, Application::Instance().title().c_str(), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                         CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, menu, instance,
                         this) != nullptr;
}

void FrameWindow::SetView(View* view) {
  view_ = view;
  FitView();
}

void FrameWindow::ShowTitle(const std::string& documentTitle) const {
  SetWindowTextA(window_, (documentTitle + " - " + Application::Instance().title()).c_str());
}

void FrameWindow::FitView() const {
  // WM_SIZE arrives while the frame is being made, before SetView has supplied a view.
  if (!view_ || !view_->window()) return;
  RECT client;
  GetClientRect(window_, &client);
  // A client rectangle starts at 0, 0, so its right and bottom are the width and height.
  MoveWindow(view_->window(), 0, 0, client.right, client.bottom, TRUE);
}

LRESULT CALLBACK FrameWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  FrameWindow* frame = ObjectOf<FrameWindow>(window, message, lParam);
  // A top-level window gets WM_GETMINMAXINFO before WM_NCCREATE, when no object is tied to it yet.
  if (!frame) return DefWindowProcA(window, message, wParam, lParam);
  // Set from the first message on, since Handle and OnCreate may need the handle before
  // CreateWindowExA has returned it.
  frame->window_ = window;
  return frame->Handle(message, wParam, lParam);
}

LRESULT FrameWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  Application& application = Application::Instance();
  switch (message) {
    case WM_CREATE:
      return OnCreate(reinterpret_cast<CREATESTRUCTA*>(lParam));
    case WM_SIZE:
      // A minimized frame keeps its view's size, so that the view need not lay out an empty window.
      if (wParam != SIZE_MINIMIZED) FitView();
      return 0;
    case WM_SETFOCUS:
      if (view_ && view_->window()) SetFocus(view_->window());
      return 0;
    case WM_INITMENUPOPUP: {
      // A command that nothing handles is shown greyed, as users of such programs expect.
      const auto popup = reinterpret_cast<HMENU>(wParam);
      for (int position = 0, count = GetMenuItemCount(popup); position < count; ++position) {
        const UINT id = GetMenuItemID(popup, position);
        // A separator has the id 0 and an item that opens a submenu answers -1; neither is a
        // command to ask about.
        if (id == 0 || id == static_cast<UINT>(-1)) continue;
        EnableMenuItem(popup, position, MF_BYPOSITION | (application.Handles(id) ? MF_ENABLED : MF_GRAYED));
      }
      return 0;
    }
    case WM_COMMAND:
      if (application.OnCommand(LOWORD(wParam))) return 0;
      break;
    case WM_CLOSE:
      DestroyWindow(window_);
      return 0;
    case WM_NCDESTROY: {
      // Clearing window_ keeps the destructor from destroying the window again. The default
      // handling still needs the handle, so this case uses the saved copy instead of falling
      // through to the last line.
      const HWND window = std::exchange(window_, nullptr);
      PostQuitMessage(0);
      return DefWindowProcA(window, message, wParam, lParam);
    }
  }
  return DefWindowProcA(window_, message, wParam, lParam);
}

}  // namespace framework
