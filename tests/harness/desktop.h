// Driving windows, of this process or of another, as a user would. For tests that run under scripts/desktop.
//
// Keys and clicks arrive some time after the call, so a test follows them with WaitUntil on what they should cause.

#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "base/handle.h"

namespace test {

// Dispatches this thread's messages until the condition holds. False if a minute goes by first.
[[nodiscard]] bool WaitUntil(const std::function<bool()>& condition);

// Which top-level window is meant. An empty text matches every window.
struct WindowQuery {
  std::string_view className;
  std::string_view titlePart;
  DWORD processId = GetCurrentProcessId();
};

constexpr std::string_view kDialogClass = "#32770";

// The topmost visible window that matches, or null.
HWND FindTopWindow(const WindowQuery& query);
// Null, and a failed test, if none appears.
HWND WaitForWindow(const WindowQuery& query);
[[nodiscard]] bool WaitUntilClosed(HWND window);

// A running program. It is ended, if it has not ended by itself, when the object goes.
class Program {
 public:
  // Fails the test if the program does not start. An empty folder means our own current one.
  explicit Program(std::string commandLine, const std::string& folder = "");
  ~Program();

  DWORD id() const { return id_; }
  HWND WaitForWindow(std::string_view className, std::string_view titlePart = "") const;
  // The exit code, or nothing if the program goes on running.
  std::optional<uint32_t> WaitForExit() const;

 private:
  base::Handle process_;
  DWORD id_ = 0;
};

// The first window at any depth below `parent` with that ID, or with that class and exactly that text; or null.
HWND FindControl(HWND parent, int id);
HWND FindControl(HWND parent, std::string_view className, std::optional<std::string_view> text = std::nullopt);

std::string ClassOf(HWND window);
std::string TextOf(HWND window);
void SetText(HWND window, const std::string& text);
// The window's rectangle in its parent's client coordinates.
RECT PlaceOf(HWND control);
// The window that has the focus in the thread of `window`.
HWND FocusOf(HWND window);

// These post their message, so they return even if it opens a modal window.
void PostCommand(HWND window, int id);
void PressButton(HWND button);

// Selects the item of a combo box or list box that has exactly this text and tells the parent, as a user's choice does.
void ChooseItem(HWND list, const std::string& text);

// Makes the window the one that gets the keys.
void Activate(HWND window);
// Presses the virtual keys in order and lets them go in reverse: PressKeys({VK_CONTROL, 'S'}).
void PressKeys(std::initializer_list<int> keys);
void TypeText(std::string_view text);

enum class Button { Left, Right };

// Points are in the window's client coordinates.
void MoveMouse(HWND window, POINT point);
void Click(HWND window, POINT point, Button button = Button::Left);
void Drag(HWND window, POINT from, POINT to, Button button = Button::Left);
// What the screen shows there, whichever window drew it.
COLORREF PixelAt(HWND window, POINT point);

}  // namespace test
