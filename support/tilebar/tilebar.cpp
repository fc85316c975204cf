// The splitter's window procedure. The control itself shows only where the panes leave it bare, and that is the bar.

#include "support/tilebar/tilebar.h"

#include <windowsx.h>

#include <algorithm>
#include <new>

namespace tilebar {
namespace {

class Splitter {
 public:
  explicit Splitter(HWND window) : window_(window) {}
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  RECT ClientRect() const;
  int FittingHeight(int wanted) const;
  void LayOut() const;
  void ShowLowerPane(bool shown);
  void Paint() const;
  void DragTo(int y);

  HWND window_;
  HWND upper_ = nullptr;
  HWND lower_ = nullptr;
  // Never clamped here: owners add the change of the window's height to it, and would drift.
  int upperHeight_ = 0;
  bool lowerShown_ = true;
  int grip_ = 0;  // how far below the bar's top the drag took hold of it
};

RECT Splitter::ClientRect() const {
  RECT area;
  GetClientRect(window_, &area);
  return area;
}

int Splitter::FittingHeight(int wanted) const {
  return std::clamp(wanted, 0, std::max<int>(ClientRect().bottom - kBarHeight, 0));
}

void Splitter::LayOut() const {
  RECT area = ClientRect();
  MapWindowRect(window_, GetParent(window_), &area);
  const auto place = [&](HWND pane, int top, int height, UINT visibility) {
    if (!pane) return;
    SetWindowPos(pane, nullptr, area.left, top, height > 0 ? area.right - area.left : 0, std::max(height, 0),
                 SWP_NOZORDER | SWP_NOACTIVATE | visibility);
  };
  if (lowerShown_) {
    const int barTop = area.top + FittingHeight(upperHeight_);
    place(upper_, area.top, barTop - area.top, 0);
    place(lower_, barTop + kBarHeight, area.bottom - barTop - kBarHeight, SWP_SHOWWINDOW);
  } else {
    // With no size the pane stays out of sight even if its owner shows it.
    place(lower_, area.bottom, 0, SWP_HIDEWINDOW);
    place(upper_, area.top, area.bottom - area.top, 0);
  }
  InvalidateRect(window_, nullptr, FALSE);
}

void Splitter::ShowLowerPane(bool shown) {
  lowerShown_ = shown;
  LayOut();
}

void Splitter::Paint() const {
  PAINTSTRUCT paint;
  FillRect(BeginPaint(window_, &paint), &paint.rcPaint, GetSysColorBrush(COLOR_BTNFACE));
  EndPaint(window_, &paint);
}

void Splitter::DragTo(int y) {
  upperHeight_ = FittingHeight(y - grip_);
  LayOut();
}

LRESULT Splitter::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case kSetPanes:
      upper_ = reinterpret_cast<HWND>(wParam);
      lower_ = reinterpret_cast<HWND>(lParam);
      SetWindowPos(window_, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
      LayOut();
      return 0;
    case kSetStacked:
      return 0;
    case kSetUpperHeight:
      upperHeight_ = lParam;
      LayOut();
      return 0;
    case kGetUpperHeight:
      return upperHeight_;
    case kHideLowerPane:
    case kShowLowerPane:
      ShowLowerPane(message == kShowLowerPane);
      return 0;
    case WM_CREATE:
      // Without this the control would paint over the panes.
      SetWindowLongA(window_, GWL_STYLE, GetWindowLongA(window_, GWL_STYLE) | WS_CLIPSIBLINGS);
      return 0;
    case WM_MOVE:
    case WM_SIZE:
      LayOut();
      return 0;
    case WM_PAINT:
      Paint();
      return 0;
    case WM_LBUTTONDOWN:
      grip_ = GET_Y_LPARAM(lParam) - FittingHeight(upperHeight_);
      if (lowerShown_) SetCapture(window_);
      return 0;
    case WM_MOUSEMOVE:
      if (GetCapture() == window_) DragTo(GET_Y_LPARAM(lParam));
      return 0;
    case WM_LBUTTONUP:
      if (GetCapture() == window_) ReleaseCapture();
      return 0;
    default:
      return DefWindowProcA(window_, message, wParam, lParam);
  }
}

LRESULT CALLBACK SplitterProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* splitter = reinterpret_cast<Splitter*>(GetWindowLongPtrA(window, 0));
  if (message == WM_NCCREATE) {
    splitter = new (std::nothrow) Splitter(window);
    if (!splitter) return FALSE;
    SetWindowLongPtrA(window, 0, reinterpret_cast<LONG_PTR>(splitter));
  } else if (message == WM_NCDESTROY) {
    SetWindowLongPtrA(window, 0, 0);
    delete splitter;
    splitter = nullptr;
  }
  return splitter ? splitter->Handle(message, wParam, lParam) : DefWindowProcA(window, message, wParam, lParam);
}

bool RegisterSplitterClass(HINSTANCE library) {
  const WNDCLASSA windowClass = {.style = CS_GLOBALCLASS,
                                 .lpfnWndProc = SplitterProc,
                                 .cbWndExtra = sizeof(LONG_PTR),  // the splitter object's address
                                 .hInstance = library,
                                 .hCursor = LoadCursorA(nullptr, IDC_SIZENS),
                                 .lpszClassName = kClassName};
  return RegisterClassA(&windowClass) != 0;
}

}  // namespace
}  // namespace tilebar

// Importers call this after loading the library, by when its work is done.
extern "C" void StartLibrary() {}

extern "C" BOOL WINAPI DllMain(HINSTANCE library, DWORD reason, void*) {
  if (reason == DLL_PROCESS_ATTACH) return tilebar::RegisterSplitterClass(library);
  if (reason == DLL_PROCESS_DETACH) UnregisterClassA(tilebar::kClassName, library);
  return TRUE;
}
