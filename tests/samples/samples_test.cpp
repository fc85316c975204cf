// The OpenGL samples, driven as a user would: their frame, menus, About box and files.

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "base/file.h"
#include "samples/framework/command_ids.h"
#include "tests/harness/desktop.h"
#include "tests/harness/scratch.h"

namespace {

constexpr char kFrameClass[] = "KovaSampleFrame";

std::string ProgramPath(int digit) {
  const char* install = getenv("KVRDIR");
  return std::string(install ? install : "") + "\\programs\\Prism" + std::to_string(digit) + ".exe";
}

std::string Quoted(const std::string& text) { return '"' + text + '"'; }

TEST(Samples, EachStartsUntitledAndEndsByItsMenu) {
  for (int digit = 1; digit <= 4; ++digit) {
    const std::string name = "Prism" + std::to_string(digit);
    test::Program program(Quoted(ProgramPath(digit)));
    const HWND frame = program.WaitForWindow(kFrameClass, "Untitled - " + name);
    ASSERT_NE(frame, nullptr) << name;
    EXPECT_NE(test::FindControl(frame, "KovaSampleView"), nullptr) << name;
    test::PostCommand(frame, ID_APP_EXIT);
    EXPECT_EQ(program.WaitForExit(), 0u) << name;
  }
}

TEST(Samples, TheAboutBoxShowsTheVersionAndClosesWithEscapeOrOk) {
  test::Program program(Quoted(ProgramPath(3)));
  const HWND frame = program.WaitForWindow(kFrameClass, "Prism3");
  ASSERT_NE(frame, nullptr);
  for (const bool byEscape : {true, false}) {
    test::PostCommand(frame, ID_APP_ABOUT);
    const HWND about = program.WaitForWindow(test::kDialogClass, "About Prism3");
    ASSERT_NE(about, nullptr);
    EXPECT_NE(test::FindControl(about, "Static", "Prism3 Version 1.0"), nullptr);
    if (byEscape) {
      test::Activate(about);
      test::PressKeys({VK_ESCAPE});
    } else {
      test::PressButton(test::FindControl(about, "Button", "OK"));
    }
    EXPECT_TRUE(test::WaitUntilClosed(about)) << (byEscape ? "Escape" : "OK");
  }
}

// The samples store nothing in their files, so saving must leave an opened file as it was.
TEST(Samples, OpeningAndSavingAFileKeepsItsBytesAndRecordsIt) {
  const test::Scratch scratch;
  const std::string path = scratch.Path("pose.prsm");
  ASSERT_TRUE(base::WriteWholeFile(path, "a pose"));
  {
    test::Program program(Quoted(ProgramPath(4)) + " " + Quoted(path));
    const HWND frame = program.WaitForWindow(kFrameClass, "pose.prsm - Prism4");
    ASSERT_NE(frame, nullptr);
    test::PostCommand(frame, ID_FILE_SAVE);
    test::PostCommand(frame, ID_APP_EXIT);
    EXPECT_EQ(program.WaitForExit(), 0u);
  }
  EXPECT_EQ(base::ReadWholeFile(path), "a pose");

  test::Program again(Quoted(ProgramPath(4)));
  const HWND frame = again.WaitForWindow(kFrameClass, "Untitled - Prism4");
  ASSERT_NE(frame, nullptr);
  test::PostCommand(frame, ID_FILE_MRU_FILE1);
  EXPECT_TRUE(test::WaitUntil([&] { return test::TextOf(frame) == "pose.prsm - Prism4"; })) << test::TextOf(frame);
}

TEST(Samples, TheViewFollowsTheFramesSize) {
  test::Program program(Quoted(ProgramPath(2)));
  const HWND frame = program.WaitForWindow(kFrameClass, "Prism2");
  ASSERT_NE(frame, nullptr);
  const HWND view = test::FindControl(frame, "KovaSampleView");
  for (const SIZE size : {SIZE{640, 480}, SIZE{300, 500}}) {
    SetWindowPos(frame, nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOMOVE);
    RECT client;
    GetClientRect(frame, &client);
    EXPECT_TRUE(test::WaitUntil([&] {
      const RECT place = test::PlaceOf(view);
      return place.right - place.left == client.right && place.bottom - place.top == client.bottom;
    })) << size.cx
        << " x " << size.cy;
  }
}

}  // namespace
