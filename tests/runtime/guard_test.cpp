// A RETURN out of a function whose KstTry is still running: the program says so in a message box and ends.

#include <windows.h>

#include <gtest/gtest.h>

#include "tests/harness/desktop.h"
#include "tests/runtime/child_program.h"

namespace {

TEST(TryGuard, IllegalReturnShowsItsMessageAndEndsTheProgram) {
  test::Program program('"' + test::ChildPath() + "\" return");
  const HWND box = program.WaitForWindow(std::string(test::kDialogClass), "Illegal RETURN");
  ASSERT_TRUE(box);
  EXPECT_TRUE(test::FindControl(box, "Static", "Illegal RETURN or GOTO while executing KstTry()"));
  PostMessageA(box, WM_COMMAND, IDOK, 0);
  EXPECT_EQ(program.WaitForExit(), 0xE000001Eu);
}

}  // namespace
