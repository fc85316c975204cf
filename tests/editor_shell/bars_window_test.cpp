// The real quade.exe's bars: the toolbar in each icon set, the status bar following the caret, and a tab dragged
// to another place. Each test runs a copy of the editor in a scratch folder with settings of its own.

#include <windows.h>

#include <Scintilla.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "editor/commands/command_table.h"
#include "tests/harness/desktop.h"
#include "tests/harness/scratch.h"

namespace {

using quade::Command;
using quade::Control;
using quade::Id;

constexpr int kClientId = Id(Control::MdiClient), kToolbarId = Id(Control::Toolbar),
              kFinderId = Id(Control::FunctionFinder), kTabsId = Id(Control::Tabs), kStatusId = Id(Control::Status);

DWORD_PTR Send(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  DWORD_PTR result = 0;
  SendMessageTimeoutA(window, message, wParam, lParam, SMTO_BLOCK, 5000, &result);
  return result;
}

// Memory in the editor's process, for the messages whose answer a pointer receives.
class RemoteBuffer {
 public:
  RemoteBuffer(DWORD processId, size_t size) : size_(size) {
    process_ = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ, FALSE, processId);
    if (process_) address_ = VirtualAllocEx(process_, nullptr, size, MEM_COMMIT, PAGE_READWRITE);
  }
  ~RemoteBuffer() {
    if (address_) VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
    if (process_) CloseHandle(process_);
  }
  RemoteBuffer(const RemoteBuffer&) = delete;
  RemoteBuffer& operator=(const RemoteBuffer&) = delete;

  LPARAM address() const { return reinterpret_cast<LPARAM>(address_); }
  template <typename T>
  T Read() const {
    T value{};
    ReadProcessMemory(process_, address_, &value, std::min(sizeof value, size_), nullptr);
    return value;
  }

 private:
  HANDLE process_ = nullptr;
  void* address_ = nullptr;
  size_t size_;
};

class EditorBars : public testing::Test {
 protected:
  void SetUp() override {
    CreateDirectoryA(scratch_.Path("app").c_str(), nullptr);
    for (const char* file : {"quade.exe", "scilexer.dll", "tilebar.dll", "huebox.dll", "kvr.dll"})
      ASSERT_TRUE(CopyFileA(test::InstallPath(std::string("bin\\") + file).c_str(),
                            scratch_.Path(std::string("app\\") + file).c_str(), FALSE))
          << file;
  }

  void Start(const std::string& settings, const std::string& arguments) {
    scratch_.Write("app\\QUADE.INI", "[Editor options]\r\nAskBeforeExit=0\r\n" + settings);
    editor_ =
        std::make_unique<test::Program>("\"" + scratch_.Path("app\\quade.exe") + "\" " + arguments, scratch_.folder());
    main_ = editor_->WaitForWindow("QUADE");
    ASSERT_NE(main_, nullptr);
  }

  // Opens another file in the running editor, as a second instance hands it over.
  void Open(const std::string& name) {
    test::Program second("\"" + scratch_.Path("app\\quade.exe") + "\" " + name, scratch_.folder());
    EXPECT_TRUE(second.WaitForExit());
  }

  HWND ActiveDocument() { return reinterpret_cast<HWND>(Send(test::FindControl(main_, kClientId), WM_MDIGETACTIVE)); }
  std::string ActiveName() {
    std::string path = test::TextOf(ActiveDocument());
    return path.substr(path.rfind('\\') + 1);
  }

  RECT TabRect(int index) {
    RemoteBuffer rect(editor_->id(), sizeof(RECT));
    Send(test::FindControl(main_, kTabsId), TCM_GETITEMRECT, index, rect.address());
    return rect.Read<RECT>();
  }

  std::string StatusPart(int part) {
    char text[256] = {};
    RemoteBuffer remote(editor_->id(), sizeof text);
    Send(test::FindControl(main_, kStatusId), SB_GETTEXTA, part, remote.address());
    auto read = remote.Read<std::array<char, 256>>();
    return read.data();
  }

  void Quit() {
    PostMessageA(main_, WM_CLOSE, 0, 0);
    EXPECT_TRUE(editor_->WaitForExit());
  }

  test::Scratch scratch_;
  std::unique_ptr<test::Program> editor_;
  HWND main_ = nullptr;
};

// Input as the mouse gives it, so that the moves carry the state of the button.
void Mouse(DWORD flags, HWND window = nullptr, POINT point = {}) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = flags;
  if (window) {
    ClientToScreen(window, &point);
    input.mi.dx = MulDiv(point.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = MulDiv(point.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    input.mi.dwFlags |= MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  }
  SendInput(1, &input, sizeof input);
  Sleep(200);
}

LPARAM Centre(const RECT& r) { return MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2); }

TEST_F(EditorBars, EachIconSetGivesItsButtonsAndTheLargeOneHidesTheFinder) {
  const struct {
    const char* setting;
    int buttons;
    bool finder;
  } cases[] = {{"1", 29, true}, {"2", 21, false}, {"7", 29, true}};
  for (const auto& c : cases) {
    Start(std::string("MenuIconSetting=") + c.setting + "\r\n", "");
    HWND toolbar = test::FindControl(main_, kToolbarId);
    EXPECT_EQ(static_cast<int>(Send(toolbar, TB_BUTTONCOUNT)), c.buttons) << c.setting;
    EXPECT_EQ(IsWindowVisible(test::FindControl(main_, kFinderId)) != 0, c.finder) << c.setting;
    // With no document the document buttons are off and New stays on.
    EXPECT_FALSE(Send(toolbar, TB_ISBUTTONENABLED, Id(Command::SaveFile))) << c.setting;
    EXPECT_TRUE(Send(toolbar, TB_ISBUTTONENABLED, Id(Command::NewFile))) << c.setting;
    // New system colours make the menu bar anew.
    HMENU before = GetMenu(main_);
    PostMessageA(main_, WM_SYSCOLORCHANGE, 0, 0);
    EXPECT_TRUE(test::WaitUntil([&] { return GetMenu(main_) && GetMenu(main_) != before; })) << c.setting;
    Quit();
  }
}

TEST_F(EditorBars, TheStatusBarAndTheButtonsFollowTheCaretAlsoWithoutAChange) {
  scratch_.Write("two.k", "ab\r\n\tcd");
  Start("TabSize=4\r\n", "two.k");
  HWND view = nullptr;
  ASSERT_TRUE(test::WaitUntil([&] {
    view = test::FindControl(main_, "Scintilla");
    return view && Send(view, SCI_GETLENGTH) == 7;
  }));
  HWND toolbar = test::FindControl(main_, kToolbarId);
  // The caret moves, but the text stays as it was.
  Send(view, SCI_DOCUMENTEND);
  EXPECT_TRUE(test::WaitUntil([&] { return StatusPart(1) == " 2:7"; })) << StatusPart(1);
  EXPECT_EQ(StatusPart(2), " lines: 2  characters: 7");
  PostMessageA(view, WM_KEYDOWN, VK_UP, 0);
  EXPECT_TRUE(test::WaitUntil([&] { return StatusPart(1) == " 1:3"; })) << StatusPart(1);
  EXPECT_FALSE(Send(view, SCI_GETMODIFY));
  EXPECT_FALSE(Send(toolbar, TB_ISBUTTONENABLED, Id(Command::SaveFile)));
  EXPECT_FALSE(Send(toolbar, TB_ISBUTTONENABLED, Id(Command::Copy)));
  Send(view, SCI_SELECTALL);
  EXPECT_TRUE(test::WaitUntil([&] { return Send(toolbar, TB_ISBUTTONENABLED, Id(Command::Copy)) != 0; }));
  PostMessageA(view, WM_CHAR, 'x', 1);
  EXPECT_TRUE(test::WaitUntil([&] { return Send(toolbar, TB_ISBUTTONENABLED, Id(Command::SaveFile)) != 0; }));
  EXPECT_TRUE(test::WaitUntil([&] { return StatusPart(2) == " lines: 1  characters: 1"; })) << StatusPart(2);
  Send(view, SCI_SETSAVEPOINT);
  // Closing the last document empties the caret's and the size's parts and keeps the date.
  test::PostCommand(main_, Id(Command::CloseFile));
  EXPECT_TRUE(test::WaitUntil([&] { return StatusPart(1).empty() && StatusPart(2).empty(); })) << StatusPart(1);
  EXPECT_FALSE(StatusPart(0).empty());
  EXPECT_FALSE(Send(toolbar, TB_ISBUTTONENABLED, Id(Command::Copy)));
  Quit();
}

TEST_F(EditorBars, ADraggedTabTradesPlacesAndItsDocumentStaysActive) {
  for (const char* name : {"a.k", "b.k", "c.k"}) scratch_.Write(name, name);
  Start("", "a.k");
  ASSERT_TRUE(test::WaitUntil([&] { return ActiveName() == "a.k"; }));
  Open("b.k");
  Open("c.k");
  ASSERT_TRUE(test::WaitUntil([&] { return ActiveName() == "c.k"; }));
  HWND tabs = test::FindControl(main_, kTabsId);

  // A drag is told from a click by the system's own test, which reads the mouse itself, so the mouse is moved
  // for real: the first move leaves the drag rectangle, the next one, over the third tab, trades the places.
  test::Activate(main_);
  RECT second = TabRect(1), third = TabRect(2);
  LONG y = (second.top + second.bottom) / 2;
  Mouse(0, tabs, {(second.left + second.right) / 2, y});
  Mouse(MOUSEEVENTF_LEFTDOWN);
  Mouse(0, tabs, {third.left + 4, y});
  Mouse(0, tabs, {(third.left + third.right) / 2, y});
  Mouse(MOUSEEVENTF_LEFTUP);
  EXPECT_TRUE(test::WaitUntil([&] { return Send(tabs, TCM_GETCURSEL) == 2; }));
  EXPECT_EQ(ActiveName(), "b.k");

  // The tab in the middle is now c.k's: a click on it brings c.k forward.
  PostMessageA(tabs, WM_LBUTTONDOWN, MK_LBUTTON, Centre(TabRect(1)));
  PostMessageA(tabs, WM_LBUTTONUP, 0, Centre(TabRect(1)));
  EXPECT_TRUE(test::WaitUntil([&] { return ActiveName() == "c.k"; })) << ActiveName();
  Quit();
}

TEST_F(EditorBars, ACloseBoxLightsUpUnderTheCursor) {
  for (const char* name : {"a.k", "b.k"}) scratch_.Write(name, name);
  Start("", "a.k");
  ASSERT_TRUE(test::WaitUntil([&] { return ActiveName() == "a.k"; }));
  Open("b.k");
  ASSERT_TRUE(test::WaitUntil([&] { return ActiveName() == "b.k"; }));
  test::Activate(main_);
  HWND tabs = test::FindControl(main_, kTabsId);
  // A point of the first tab's close box beside its cross, where the box's own colour shows.
  RECT tab = TabRect(0);
  POINT box{tab.right - 19 + 3, tab.top + (tab.bottom - tab.top - 16) / 2 + 8};
  auto red = [&] {
    COLORREF c = test::PixelAt(tabs, box);
    return GetRValue(c) > 180 && GetGValue(c) < 100;
  };
  EXPECT_FALSE(red());
  Mouse(0, tabs, box);
  EXPECT_TRUE(test::WaitUntil(red));
  Mouse(0, tabs, {tab.left + 10, box.y});
  EXPECT_TRUE(test::WaitUntil([&] { return !red(); }));
  Quit();
}

TEST_F(EditorBars, TheEditorOptionsSwitchTheIconSetAndTheLayoutFollows) {
  Start("MenuIconSetting=0\r\n", "");
  HWND toolbar = test::FindControl(main_, kToolbarId), tabs = test::FindControl(main_, kTabsId);
  auto height = [](HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return r.bottom - r.top;
  };
  const int smallHeight = height(toolbar);
  const struct {
    int radio, buttons;
    bool finder, large;
  } steps[] = {{5140, 21, false, true}, {5138, 29, true, false}, {5139, 29, true, false}};
  for (const auto& step : steps) {
    test::PostCommand(main_, Id(Command::EditorOptions));
    HWND window = test::WaitForWindow({"Editor_Options", "", editor_->id()});
    ASSERT_NE(window, nullptr);
    test::PressButton(test::FindControl(window, step.radio));
    test::PressButton(test::FindControl(window, IDOK));
    ASSERT_TRUE(test::WaitUntilClosed(window));
    EXPECT_TRUE(test::WaitUntil([&] { return static_cast<int>(Send(toolbar, TB_BUTTONCOUNT)) == step.buttons; }))
        << step.radio;
    EXPECT_EQ(IsWindowVisible(test::FindControl(main_, kFinderId)) != 0, step.finder) << step.radio;
    // The toolbar takes the height of its images, and the tab strip stays right below it.
    EXPECT_EQ(height(toolbar) > smallHeight, step.large) << step.radio;
    EXPECT_EQ(test::PlaceOf(tabs).top, height(toolbar)) << step.radio;
  }
  Quit();
}

}  // namespace
