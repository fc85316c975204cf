// A RETURN out of a function whose KstTry is still running: the program says so in a message box and ends.

#include <windows.h>

#include <gtest/gtest.h>

#include "tests/harness/desktop.h"

namespace {

std::string ChildPath() {
  char path[MAX_PATH];
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder(path);
  folder.erase(folder.rfind('\\') + 1);
  return folder + "runtime_child.exe";
}

TEST(TryGuard, IllegalReturnShowsItsMessageAndEndsTheProgram) {
  test::Program program('"' + ChildPath() + "\" return");
  const HWND box = program.WaitForWindow(std::string(test::kDialogClass), "Illegal RETURN");
  ASSERT_TRUE(box);
  EXPECT_TRUE(test::FindControl(box, "Static", "Illegal RETURN or GOTO while executing KstTry()"));
  PostMessageA(box, WM_COMMAND, IDOK, 0);
  EXPECT_EQ(program.WaitForExit(), 0xE000001Eu);
}

}  // namespace
