// What the tests of windows take for granted of scripts/desktop.

#include <windows.h>

#include <gtest/gtest.h>

namespace {

TEST(Desktop, AWindowTakesTheFocusAndTypedKeys) {
  const HWND edit = CreateWindowA("EDIT", "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 50, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(edit, nullptr);
  SetForegroundWindow(edit);
  keybd_event('K', 0, 0, 0);
  keybd_event('K', 0, KEYEVENTF_KEYUP, 0);
  for (MSG message; GetWindowTextLengthA(edit) == 0 && GetMessageA(&message, nullptr, 0, 0);) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  char text[4];
  GetWindowTextA(edit, text, sizeof text);
  EXPECT_STREQ(text, "k");
  DestroyWindow(edit);
}

}  // namespace
