// The splitter control, loaded and driven as the editor does.

#include "support/tilebar/tilebar.h"

#include <gtest/gtest.h>

#include <array>

#include "tests/harness/desktop.h"

namespace tilebar {
namespace {

using Edges = std::array<int, 4>;

Edges EdgesOf(HWND window) {
  const RECT place = test::PlaceOf(window);
  return {place.left, place.top, place.right, place.bottom};
}

// A splitter of 300 x 200 at (10, 20), whose lower pane has the window colour.
class Tilebar : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(LoadLibraryA(kLibraryName), nullptr);
    frame_ = CreateWindowA("#32770", "", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 50, 50, 400, 400, nullptr, nullptr,
                           nullptr, nullptr);
    upper_ = Child("BUTTON", WS_VISIBLE);
    lower_ = Child("EDIT", 0);
    splitter_ = Child(kClassName, WS_VISIBLE);
    ASSERT_NE(splitter_, nullptr);
    Send(kSetStacked, 1);
    SendMessageA(splitter_, kSetPanes, reinterpret_cast<WPARAM>(upper_), reinterpret_cast<LPARAM>(lower_));
    Send(kSetUpperHeight, 120);
  }
  void TearDown() override { DestroyWindow(frame_); }

  HWND Child(const char* className, DWORD style) const {
    return CreateWindowA(className, "", WS_CHILD | style, 10, 20, 300, 200, frame_, nullptr, GetModuleHandleA(nullptr),
                         nullptr);
  }
  LRESULT Send(UINT message, LPARAM value = 0) const { return SendMessageA(splitter_, message, 0, value); }

  HWND frame_, upper_, lower_, splitter_;
};

TEST_F(Tilebar, PanesFollowTheControlWithoutBecomingItsChildren) {
  EXPECT_EQ(EdgesOf(upper_), (Edges{10, 20, 310, 140}));
  EXPECT_EQ(EdgesOf(lower_), (Edges{10, 140 + kBarHeight, 310, 220}));
  EXPECT_EQ(GetParent(upper_), frame_);

  MoveWindow(splitter_, 0, 50, 300, 200, TRUE);
  EXPECT_EQ(EdgesOf(upper_), (Edges{0, 50, 300, 170}));
  MoveWindow(splitter_, 0, 50, 350, 300, TRUE);
  EXPECT_EQ(EdgesOf(lower_), (Edges{0, 170 + kBarHeight, 350, 350}));
}

TEST_F(Tilebar, KeepsAHeightThatDoesNotFit) {
  Send(kSetUpperHeight, -40);
  EXPECT_EQ(Send(kGetUpperHeight), -40);
  EXPECT_EQ(EdgesOf(lower_), (Edges{10, 20 + kBarHeight, 310, 220}));

  Send(kSetUpperHeight, 250);
  EXPECT_EQ(EdgesOf(upper_), (Edges{10, 20, 310, 220 - kBarHeight}));
  MoveWindow(splitter_, 10, 20, 300, 350, TRUE);
  EXPECT_EQ(EdgesOf(upper_), (Edges{10, 20, 310, 270}));
}

TEST_F(Tilebar, AHiddenPaneStaysOutOfSightUntilAskedFor) {
  Send(kHideLowerPane);
  ShowWindow(lower_, SW_SHOW);
  const RECT hidden = test::PlaceOf(lower_);
  EXPECT_TRUE(IsRectEmpty(&hidden));
  EXPECT_EQ(EdgesOf(upper_), (Edges{10, 20, 310, 220}));
  EXPECT_EQ(Send(kGetUpperHeight), 120);

  Send(kHideLowerPane);
  Send(kShowLowerPane);
  EXPECT_TRUE(IsWindowVisible(lower_));
  EXPECT_EQ(EdgesOf(lower_), (Edges{10, 140 + kBarHeight, 310, 220}));
}

TEST_F(Tilebar, DraggingTheBarMovesTheBorder) {
  test::Activate(frame_);
  test::Drag(splitter_, {100, 122}, {100, 62});
  ASSERT_TRUE(test::WaitUntil([&] { return Send(kGetUpperHeight) == 60 && !GetCapture(); }));
  EXPECT_TRUE(test::WaitUntil([&] {
    return test::PixelAt(splitter_, {100, 62}) == GetSysColor(COLOR_BTNFACE) &&
           test::PixelAt(splitter_, {100, 100}) == GetSysColor(COLOR_WINDOW);
  }));
}

}  // namespace
}  // namespace tilebar
