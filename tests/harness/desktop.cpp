#include "tests/harness/desktop.h"

#include <gtest/gtest.h>
#include <windowsx.h>

#include <iterator>
#include <vector>

#include "base/ascii.h"

namespace test {
namespace {

constexpr DWORD kPatienceMs = 60'000;
constexpr DWORD kPollMs = 20;

void DispatchMessages() {
  for (MSG message; PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE);) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

// The first window below `parent`, or the first top-level one for null, that passes the test.
HWND FirstWindow(HWND parent, const std::function<bool(HWND)>& matches) {
  std::vector<HWND> windows;
  const WNDENUMPROC collect = [](HWND window, LPARAM list) CALLBACK -> BOOL {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
  };
  const auto list = reinterpret_cast<LPARAM>(&windows);
  parent ? EnumChildWindows(parent, collect, list) : EnumWindows(collect, list);
  for (const HWND window : windows) {
    if (matches(window)) return window;
  }
  return nullptr;
}

bool HasClass(HWND window, std::string_view name) {
  return name.empty() || base::EqualsIgnoringCase(ClassOf(window), name);
}

void SendKey(int key, bool down) {
  const bool extended = (key >= VK_PRIOR && key <= VK_DOWN) || key == VK_INSERT || key == VK_DELETE;
  keybd_event(key, MapVirtualKeyA(key, MAPVK_VK_TO_VSC),
              (extended ? KEYEVENTF_EXTENDEDKEY : 0) | (down ? 0 : KEYEVENTF_KEYUP), 0);
}

void SendButton(Button button, bool down) {
  const DWORD left = down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
  const DWORD right = down ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP;
  mouse_event(button == Button::Left ? left : right, 0, 0, 0, 0);
}

}  // namespace

bool WaitUntil(const std::function<bool()>& condition) {
  const DWORD start = GetTickCount();
  for (DispatchMessages(); !condition(); DispatchMessages()) {
    if (GetTickCount() - start > kPatienceMs) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, kPollMs, QS_ALLINPUT);
  }
  return true;
}

HWND FindTopWindow(const WindowQuery& query) {
  return FirstWindow(nullptr, [&](HWND window) {
    DWORD owner;
    GetWindowThreadProcessId(window, &owner);
    return owner == query.processId && IsWindowVisible(window) && HasClass(window, query.className) &&
           (query.titlePart.empty() || base::Contains(TextOf(window), query.titlePart));
  });
}

HWND WaitForWindow(const WindowQuery& query) {
  HWND window = nullptr;
  EXPECT_TRUE(WaitUntil([&] { return (window = FindTopWindow(query)) != nullptr; }))
      << "no window of class '" << query.className << "' with '" << query.titlePart << "' in its title";
  return window;
}

bool WaitUntilClosed(HWND window) {
  return WaitUntil([&] { return !IsWindow(window); });
}

Program::Program(std::string commandLine, const std::string& folder) {
  STARTUPINFOA startup = {.cb = sizeof startup};
  PROCESS_INFORMATION child;
  if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      folder.empty() ? nullptr : folder.c_str(), &startup, &child)) {
    ADD_FAILURE() << "cannot start " << commandLine;
    return;
  }
  CloseHandle(child.hThread);
  process_ = base::Handle(child.hProcess);
  id_ = child.dwProcessId;
}

Program::~Program() {
  if (process_ && TerminateProcess(process_.get(), 1)) WaitForSingleObject(process_.get(), kPatienceMs);
}

HWND Program::WaitForWindow(std::string_view className, std::string_view titlePart) const {
  return process_ ? test::WaitForWindow({className, titlePart, id_}) : nullptr;
}

std::optional<uint32_t> Program::WaitForExit() const {
  DWORD exitCode;
  if (!process_ || !WaitUntil([&] { return WaitForSingleObject(process_.get(), 0) == WAIT_OBJECT_0; }) ||
      !GetExitCodeProcess(process_.get(), &exitCode)) {
    return std::nullopt;
  }
  return exitCode;
}

HWND FindControl(HWND parent, int id) {
  return parent ? FirstWindow(parent, [&](HWND window) { return GetDlgCtrlID(window) == id; }) : nullptr;
}

HWND FindControl(HWND parent, std::string_view className, std::optional<std::string_view> text) {
  const auto matches = [&](HWND window) { return HasClass(window, className) && (!text || TextOf(window) == *text); };
  return parent ? FirstWindow(parent, matches) : nullptr;
}

std::string ClassOf(HWND window) {
  char name[256];
  return std::string(name, GetClassNameA(window, name, std::size(name)));
}

// GetWindowText and SetWindowText do not reach the controls of another process; their messages do.
std::string TextOf(HWND window) {
  std::string text(SendMessageA(window, WM_GETTEXTLENGTH, 0, 0) + 1, '\0');
  text.resize(SendMessageA(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data())));
  return text;
}

void SetText(HWND window, const std::string& text) {
  EXPECT_TRUE(IsWindow(window)) << "no window to take the text " << text;
  SendMessageA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

RECT PlaceOf(HWND control) {
  RECT place = {};
  GetWindowRect(control, &place);
  MapWindowRect(nullptr, GetParent(control), &place);
  return place;
}

HWND FocusOf(HWND window) {
  GUITHREADINFO thread = {.cbSize = sizeof thread};
  GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &thread);
  return thread.hwndFocus;
}

void PostCommand(HWND window, int id) { EXPECT_TRUE(window && PostMessageA(window, WM_COMMAND, id, 0)) << id; }

void PressButton(HWND button) { EXPECT_TRUE(button && PostMessageA(button, BM_CLICK, 0, 0)) << "no such button"; }

void ChooseItem(HWND list, const std::string& text) {
  const bool combo = HasClass(list, "ComboBox");
  const LRESULT index =
      SendMessageA(list, combo ? CB_FINDSTRINGEXACT : LB_FINDSTRINGEXACT, -1, reinterpret_cast<LPARAM>(text.c_str()));
  ASSERT_TRUE(list && index >= 0) << "no item " << text;
  SendMessageA(list, combo ? CB_SETCURSEL : LB_SETCURSEL, index, 0);
  // A list box and a combo box report a new selection with the same code.
  static_assert(CBN_SELCHANGE == LBN_SELCHANGE);
  FORWARD_WM_COMMAND(GetParent(list), GetDlgCtrlID(list), list, CBN_SELCHANGE, SendMessageA);
}

void Activate(HWND window) {
  EXPECT_TRUE(WaitUntil([&] {
    if (GetForegroundWindow() != window) SetForegroundWindow(window);
    return GetForegroundWindow() == window && FocusOf(window);
  })) << "cannot activate "
      << TextOf(window);
}

void PressKeys(std::initializer_list<int> keys) {
  for (const int key : keys) SendKey(key, true);
  for (auto key = std::rbegin(keys); key != std::rend(keys); ++key) SendKey(*key, false);
}

void TypeText(std::string_view text) {
  constexpr int kShifted = 0x100;
  for (const char c : text) {
    const int key = c == '\n' ? VK_RETURN : VkKeyScanA(c);
    key& kShifted ? PressKeys({VK_SHIFT, LOBYTE(key)}) : PressKeys({LOBYTE(key)});
  }
}

void MoveMouse(HWND window, POINT point) {
  ClientToScreen(window, &point);
  SetCursorPos(point.x, point.y);
}

void Click(HWND window, POINT point, Button button) {
  MoveMouse(window, point);
  SendButton(button, true);
  SendButton(button, false);
}

void Drag(HWND window, POINT from, POINT to, Button button) {
  MoveMouse(window, from);
  SendButton(button, true);
  MoveMouse(window, to);
  SendButton(button, false);
}

COLORREF PixelAt(HWND window, POINT point) {
  ClientToScreen(window, &point);
  const HDC screen = GetDC(nullptr);
  const COLORREF color = GetPixel(screen, point.x, point.y);
  ReleaseDC(nullptr, screen);
  return color;
}

}  // namespace test
