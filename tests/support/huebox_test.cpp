// The colour combo box on a desktop of its own: its messages, the colour dialog, drawing and clean-up.

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "support/huebox/imports.h"

namespace {

constexpr UINT kSetAutomatic = WM_USER + 100, kSetCustom = WM_USER + 101, kGetAutomatic = WM_USER + 200,
               kGetCustom = WM_USER + 201, kGetSelected = WM_USER + 202;
constexpr COLORREF kAutomatic = RGB(10, 20, 30), kCustom = RGB(200, 100, 50);

class Huebox : public testing::Test {
 protected:
  void SetUp() override {
    huebox::dll::HueboxEntry();
    parent_ = CreateWindowExA(0, "STATIC", "huebox", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 300, nullptr, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(parent_, nullptr);
    const uint32_t made =
        huebox::dll::CreateHuebox(reinterpret_cast<uint32_t>(parent_), 77, 10, 10, 200, 250, kAutomatic, kCustom);
    box_ = reinterpret_cast<HWND>(made);
    ASSERT_NE(box_, nullptr);
  }
  void TearDown() override {
    if (parent_) DestroyWindow(parent_);
  }

  LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return SendMessageA(box_, message, wParam, lParam);
  }

  // Draws one item into a bitmap of 100 by 16 pixels that starts white, and gives the pixel at (x, y).
  struct Drawn {
    LRESULT result;
    COLORREF swatch, background, text;
  };
  Drawn Draw(int item, UINT action, UINT state) {
    HDC screen = GetDC(nullptr);
    HDC context = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 100, 16);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(context, bitmap);
    RECT all = {0, 0, 100, 16};
    FillRect(context, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    DRAWITEMSTRUCT request = {ODT_COMBOBOX, 77, static_cast<UINT>(item), action, state, box_, context, all, 0};
    Drawn drawn;
    drawn.result = Send(WM_DRAWITEM, 77, reinterpret_cast<LPARAM>(&request));
    drawn.swatch = GetPixel(context, 13, 8);
    drawn.background = GetPixel(context, 90, 8);
    drawn.text = GetPixel(context, 26, 8);
    SelectObject(context, old);
    DeleteObject(bitmap);
    DeleteDC(context);
    return drawn;
  }

  HWND parent_ = nullptr;
  HWND box_ = nullptr;
};

TEST_F(Huebox, HoldsEighteenItemsAndNoSelection) {
  EXPECT_EQ(Send(CB_GETCOUNT), 18);
  EXPECT_EQ(Send(CB_GETCURSEL), CB_ERR);
  char text[32] = {};
  Send(CB_GETLBTEXT, 17, reinterpret_cast<LPARAM>(text));
  EXPECT_STREQ(text, "User-selected..");
  EXPECT_EQ(GetWindowLongA(box_, GWL_STYLE) & 0xFFFF, 0x0A13);
  EXPECT_EQ(GetDlgCtrlID(box_), 77);
}

TEST_F(Huebox, SetsAndAnswersItsTwoColours) {
  EXPECT_EQ(Send(kGetAutomatic), static_cast<LRESULT>(kAutomatic));
  EXPECT_EQ(Send(kGetCustom), static_cast<LRESULT>(kCustom));
  EXPECT_EQ(Send(kSetAutomatic, RGB(1, 2, 3)), 0);
  EXPECT_EQ(Send(kSetCustom, RGB(4, 5, 6)), 0);
  EXPECT_EQ(Send(kGetAutomatic), static_cast<LRESULT>(RGB(1, 2, 3)));
  EXPECT_EQ(Send(kGetCustom), static_cast<LRESULT>(RGB(4, 5, 6)));
}

TEST_F(Huebox, TurnsTheSelectedItemIntoItsColour) {
  const struct {
    int item;
    COLORREF expected;
  } cases[] = {{0, kAutomatic},         {1, RGB(0, 0, 0)},      {5, RGB(196, 0, 0)},      {7, RGB(128, 64, 0)},
               {8, RGB(196, 196, 196)}, {15, RGB(255, 255, 0)}, {16, RGB(255, 255, 255)}, {17, kCustom}};
  for (const auto& [item, expected] : cases) {
    Send(CB_SETCURSEL, item);
    // Only the custom item would ask, so a nonzero wParam changes nothing for the others.
    EXPECT_EQ(Send(kGetSelected, item == 17 ? 0 : 1), static_cast<LRESULT>(expected)) << item;
  }
  // With nothing selected the combo box itself answers, and it knows no such message.
  Send(CB_SETCURSEL, static_cast<WPARAM>(-1));
  EXPECT_EQ(Send(kGetSelected), 0);
}

// Closes the first colour dialog that this process shows, with the given button.
void CloseDialogWith(int button, std::atomic<bool>& seen) {
  for (int tries = 0; tries < 400 && !seen; ++tries) {
    Sleep(25);
    HWND dialog = FindWindowA("#32770", nullptr);
    DWORD process = 0;
    if (dialog) GetWindowThreadProcessId(dialog, &process);
    if (dialog && process == GetCurrentProcessId()) {
      seen = true;
      PostMessageA(dialog, WM_COMMAND, button, 0);
    }
  }
}

TEST_F(Huebox, AsksForTheCustomColourOnEveryRequest) {
  Send(CB_SETCURSEL, 17);
  for (const int button : {IDCANCEL, IDOK}) {
    std::atomic<bool> seen = false;
    std::thread closer(CloseDialogWith, button, std::ref(seen));
    const LRESULT answer = Send(kGetSelected, 1);
    closer.join();
    EXPECT_TRUE(seen) << button;
    // The dialog starts on the custom colour, so confirming it unchanged keeps that colour too.
    EXPECT_EQ(answer, static_cast<LRESULT>(kCustom)) << button;
  }
}

TEST_F(Huebox, DrawsSwatchTextAndHighlight) {
  const COLORREF window = GetSysColor(COLOR_WINDOW), highlight = GetSysColor(COLOR_HIGHLIGHT);
  Send(kSetAutomatic, RGB(0, 0, 255));
  Drawn automatic = Draw(0, ODA_DRAWENTIRE, 0);
  EXPECT_EQ(automatic.result, -1);
  EXPECT_EQ(automatic.swatch, RGB(0, 0, 255));
  EXPECT_EQ(automatic.background, window);

  // The swatch shows the custom colour current at drawing time.
  Send(kSetCustom, RGB(0, 255, 0));
  EXPECT_EQ(Draw(17, ODA_DRAWENTIRE, 0).swatch, RGB(0, 255, 0));

  Drawn selected = Draw(5, ODA_SELECT, ODS_SELECTED);
  EXPECT_EQ(selected.swatch, RGB(196, 0, 0));
  EXPECT_EQ(selected.background, highlight);
  Drawn field = Draw(5, ODA_DRAWENTIRE, ODS_SELECTED | ODS_COMBOBOXEDIT);
  EXPECT_EQ(field.background, window);

  // A focus change alone and the empty index draw nothing.
  Drawn focus = Draw(5, ODA_FOCUS, ODS_FOCUS);
  EXPECT_EQ(focus.result, -1);
  EXPECT_EQ(focus.background, RGB(255, 255, 255));
  Drawn none = Draw(-1, ODA_DRAWENTIRE, 0);
  EXPECT_EQ(none.result, 0);
  EXPECT_EQ(none.swatch, RGB(255, 255, 255));
}

TEST_F(Huebox, DrawsAnItemWhoseTextIsLong) {
  // An item added by the owner has no colour of its own, and a text far longer than any of ours.
  const std::string text = "  " + std::string(300, 'x') + "  ";
  ASSERT_EQ(Send(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())), 18);
  Drawn drawn = Draw(18, ODA_DRAWENTIRE, 0);
  EXPECT_EQ(drawn.result, -1);
  EXPECT_EQ(drawn.swatch, RGB(0, 0, 0));
}

TEST_F(Huebox, DestructionRemovesItsBlock) {
  ASSERT_NE(GetPropA(box_, "CBCOLORDATAPTR"), nullptr);
  const LONG_PTR subclassed = GetWindowLongPtrA(box_, GWLP_WNDPROC);
  // The clean-up runs on WM_DESTROY itself, so the window is still there to look at afterwards.
  EXPECT_EQ(Send(WM_DESTROY), 0);
  EXPECT_EQ(GetPropA(box_, "CBCOLORDATAPTR"), nullptr);
  EXPECT_NE(GetWindowLongPtrA(box_, GWLP_WNDPROC), subclassed);
  // Every later message goes to the combo box, which knows none of the control's own.
  EXPECT_EQ(Send(kGetAutomatic), 0);
  EXPECT_EQ(Send(CB_GETCOUNT), 18);
}

}  // namespace
