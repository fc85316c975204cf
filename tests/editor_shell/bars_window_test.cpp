// The real quade.exe's bars: the toolbar in each icon set, the status bar following the caret, and a tab dragged
// to another place. Each test runs a copy of the editor in a scratch folder with settings of its own.

#include <windows.h>

#include <Scintilla.h>
#include <commctrl.h>
#include <gtest/gtest.h>
#include <tlhelp32.h>

#include <algorithm>
#include <array>
#include <memory>
#include <set>
#include <string>

#include "base/handle.h"
#include "editor/commands/command_table.h"
#include "tests/harness/desktop.h"
#include "tests/harness/scratch.h"

namespace {

using quade::Command;
using quade::Control;
using quade::Id;

constexpr int kClientId = Id(Control::MdiClient), kToolbarId = Id(Control::Toolbar),
              kFinderId = Id(Control::FunctionFinder), kTabsId = Id(Control::Tabs), kStatusId = Id(Control::Status),
              kBrowserId = Id(Control::Browser);

// Sends to the editor but gives up after five seconds, so that a hung editor fails a check instead
// of stopping the whole run. The result is then still 0, the same as a real answer of 0.
DWORD_PTR Send(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  DWORD_PTR result = 0;
  SendMessageTimeoutA(window, message, wParam, lParam, SMTO_BLOCK, 5000, &result);
  return result;
}

// Memory in the editor's process, for the messages whose answer a pointer receives.
class RemoteBuffer {
 public:
  RemoteBuffer(DWORD processId, size_t size) : size_(size) {
    // These rights allow allocating and reading but not writing. Whoever has to fill the buffer
    // first opens a handle of its own, as Seen does for the tabs.
    process_ = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ, FALSE, processId);
    // The system hands out committed memory filled with zeros, so a message that writes nothing
    // reads back as zeros or as an empty string.
    if (process_) address_ = VirtualAllocEx(process_, nullptr, size, MEM_COMMIT, PAGE_READWRITE);
  }
  ~RemoteBuffer() {
    // The memory is released through the process handle, so it has to go before the handle is
    // closed.
    if (address_) VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
    if (process_) CloseHandle(process_);
  }
  // A copy would release the same memory and close the same handle a second time.
  RemoteBuffer(const RemoteBuffer&) = delete;
  RemoteBuffer& operator=(const RemoteBuffer&) = delete;

  LPARAM address() const { return reinterpret_cast<LPARAM>(address_); }
  template <typename T>
  T Read() const {
    T value{};
    // Takes the smaller of the two sizes, so a read neither runs past the remote memory nor
    // overfills the value.
    ReadProcessMemory(process_, address_, &value, std::min(sizeof value, size_), nullptr);
    return value;
  }

 private:
  HANDLE process_ = nullptr;
  void* address_ = nullptr;
  size_t size_;
};

// SetUp only lays out the folder. A test then calls Start with its own settings, opens further
// files with Open, and ends with Quit.
class EditorBars : public testing::Test {
 protected:
  void SetUp() override {
    CreateDirectoryA(scratch_.Path("app").c_str(), nullptr);
    for (const char* file : {"quade.exe", "scilexer.dll", "tilebar.dll", "huebox.dll", "kvr.dll"})
      ASSERT_TRUE(CopyFileA(test::InstallPath(std::string("bin\\") + file).c_str(),
                            scratch_.Path(std::string("app\\") + file).c_str(), FALSE))
          << file;
  }

  // The settings follow straight after the [Editor options] header, so plain lines belong to that
  // section, and a caller who needs another section writes its header into the string.
  // AskBeforeExit is off because Quit counts on WM_CLOSE alone to end the editor.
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
    // The second instance ends once it has passed the name on. The document may appear a little
    // later, so callers still wait for it.
    EXPECT_TRUE(second.WaitForExit());
  }

  HWND ActiveDocument() { return reinterpret_cast<HWND>(Send(test::FindControl(main_, kClientId), WM_MDIGETACTIVE)); }
  std::string ActiveName() {
    std::string path = test::TextOf(ActiveDocument());
    // A title without a backslash is returned whole, because rfind then gives npos and npos + 1 is
    // 0.
    return path.substr(path.rfind('\\') + 1);
  }

  // The tab control writes the RECT through the pointer it is given, and that pointer must be
  // valid in the editor's process, hence the remote buffer. The result is in the tab control's
  // client coordinates.
  RECT TabRect(int index) {
    RemoteBuffer rect(editor_->id(), sizeof(RECT));
    Send(test::FindControl(main_, kTabsId), TCM_GETITEMRECT, index, rect.address());
    return rect.Read<RECT>();
  }

  // Reads one part of the status bar by its index: 0 is the date, 1 the caret's line and column, 2
  // the counts of lines and characters.
  std::string StatusPart(int part) {
    char text[256] = {};
    RemoteBuffer remote(editor_->id(), sizeof text);
    Send(test::FindControl(main_, kStatusId), SB_GETTEXTA, part, remote.address());
    auto read = remote.Read<std::array<char, 256>>();
    return read.data();
  }

  void Quit() {
    // Posted and not sent, so the test does not sit inside the editor's closing.
    PostMessageA(main_, WM_CLOSE, 0, 0);
    EXPECT_TRUE(editor_->WaitForExit());
  }

  // Members are destroyed in reverse order, so the editor object goes before the scratch folder it
  // runs in.
  test::Scratch scratch_;
  std::unique_ptr<test::Program> editor_;
  HWND main_ = nullptr;
};

// Input as the mouse gives it, so that the moves carry the state of the button.
void Mouse(DWORD flags, HWND window = nullptr, POINT point = {}) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = flags;
  // Without a window only the button flags are sent, and the press or release happens wherever the
  // last move left the cursor.
  if (window) {
    ClientToScreen(window, &point);
    // Absolute moves span the primary screen as 0 to 65535. On a screen 1920 wide, x = 960 becomes
    // 960 * 65535 / 1919, which is 32785.
    input.mi.dx = MulDiv(point.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = MulDiv(point.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    input.mi.dwFlags |= MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  }
  SendInput(1, &input, sizeof input);
  // Gives the editor time to handle this step before the next one, since SendInput only queues the
  // input.
  Sleep(200);
}

// Packs the middle of the rectangle as mouse messages carry it, x in the low word and y in the
// high word.
LPARAM Centre(const RECT& r) { return MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2); }

TEST_F(EditorBars, EachIconSetGivesItsButtonsAndTheLargeOneHidesTheFinder) {
  // The setting 7 lies outside the known choices and has to give the same buttons as the strips.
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
    // The editor must be gone before the next case starts one, or the new instance would hand over
    // to the running one and its settings would not count.
    Quit();
  }
}

TEST_F(EditorBars, TheStatusBarAndTheButtonsFollowTheCaretAlsoWithoutAChange) {
  // Seven characters: two letters, the line break's two, a tab and two more letters. With a tab
  // size of 4 the tab fills columns 1 to 4, so the caret after "cd" stands at column 7.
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
  // The typed character replaces the whole selection, which leaves one line of one character.
  PostMessageA(view, WM_CHAR, 'x', 1);
  EXPECT_TRUE(test::WaitUntil([&] { return Send(toolbar, TB_ISBUTTONENABLED, Id(Command::SaveFile)) != 0; }));
  EXPECT_TRUE(test::WaitUntil([&] { return StatusPart(2) == " lines: 1  characters: 1"; })) << StatusPart(2);
  // Marks the text as saved, so that closing the document raises no question about the change.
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
  // Both places are measured before the drag, while b.k is still second and c.k third.
  RECT second = TabRect(1), third = TabRect(2);
  LONG y = (second.top + second.bottom) / 2;
  Mouse(0, tabs, {(second.left + second.right) / 2, y});
  Mouse(MOUSEEVENTF_LEFTDOWN);
  // Four pixels inside the third tab is far enough to leave the drag rectangle around the press,
  // but it is only the start of the drag.
  Mouse(0, tabs, {third.left + 4, y});
  Mouse(0, tabs, {(third.left + third.right) / 2, y});
  Mouse(MOUSEEVENTF_LEFTUP);
  // The order is now a.k, c.k, b.k: the selection went along with the dragged tab to index 2.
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
  // The close box begins 19 pixels from the tab's right edge, its width of 16 plus the gap of 3,
  // and lies centred in the height. The point is 3 pixels into the box and halfway down it.
  POINT box{tab.right - 19 + 3, tab.top + (tab.bottom - tab.top - 16) / 2 + 8};
  // The bounds are loose, so the check rests on a clearly red pixel and not on one exact colour.
  auto red = [&] {
    COLORREF c = test::PixelAt(tabs, box);
    return GetRValue(c) > 180 && GetGValue(c) < 100;
  };
  EXPECT_FALSE(red());
  Mouse(0, tabs, box);
  EXPECT_TRUE(test::WaitUntil(red));
  // Still on the same tab but off the box, so the light must go out on leaving the box and not
  // only on leaving the tab.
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
  // Measured with setting 0, as the height that each later step is compared with.
  const int smallHeight = height(toolbar);
  const struct {
    int radio, buttons;
    bool finder, large;
  } steps[] = {{5140, 21, false, true}, {5138, 29, true, false}, {5139, 29, true, false}};
  // The large set comes first, so the toolbar has to grow and then shrink back. The window handles
  // are taken once, before the loop, so the bars must change in place and not be made anew.
  for (const auto& step : steps) {
    test::PostCommand(main_, Id(Command::EditorOptions));
    // The process id keeps the search to this editor's own options window.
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
    // The tab strip's top equals the toolbar's height only if the strip begins where the toolbar
    // ends.
    EXPECT_EQ(test::PlaceOf(tabs).top, height(toolbar)) << step.radio;
  }
  Quit();
}

}  // namespace

namespace {

// Every command of the table, chosen in the real editor, changes something that a user could see: a window
// opens, the text, the caret, a fold or a margin changes, a file or a setting is written, the clipboard is
// filled, a program starts. Only the rows that name menus, and the reserved keys, do nothing. Each command gets
// a small scene that gives it something to act on.
class CommandWalk : public EditorBars {
 protected:
  // The number behind each line is the offset of its first character, with \r\n counted as two.
  // Any change to the text moves these offsets and the positions below.
  static constexpr char kText[] =
      "FUNCTION Main ()\r\n"  // 0
      "  PRINT \"abc\"\r\n"   // 18
      "  x = abcdef\r\n"      // 33
      "END FUNCTION\r\n"      // 47
      "Main ()\r\n";          // 61
  // kPrint is the P of PRINT (18 plus 2 spaces), kAbc the a inside the quotes (20 plus PRINT, a
  // space and the quote), and kMainCall lies one character into the call on the last line (61 +
  // 1).
  static constexpr LPARAM kPrint = 20, kAbc = 27, kMainCall = 62;

  void SetUp() override {
    EditorBars::SetUp();
    scratch_.Write("doc.k", kText);
    scratch_.Write("other.k", "FUNCTION Other ()\r\nEND FUNCTION\r\n");
    // The outside tools are looked for by their titles first; these stand in for them, minimized.
    for (const char* title : {"Calculator", "dlgedit"}) {
      decoys_.push_back(CreateWindowExA(0, "STATIC", title, WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_MINIMIZE, 0, 0, 200,
                                        100, nullptr, nullptr, nullptr, nullptr));
    }
    // The first four settings join the [Editor options] section that Start opens. FoldingLevel
    // needs the header of its own section.
    Start("UseTabs=0\r\nTabSize=2\r\nIndentSize=2\r\nMaximizeEditWindows=1\r\n[Folding options]\r\nFoldingLevel=1\r\n",
          "doc.k");
    // A help file that stays open while the walk looks. The editor writes its own paths at start, so these go in
    // afterwards; it reads them at every request.
    const std::string help = scratch_.Write("help.bat", "@pause\r\n");
    for (const char* key : {"KVRHelp", "QUADEHelp", "GoAsmHelp", "GoBugHelp", "Win32Help", "WinKHelp", "RCHelp"})
      WritePrivateProfileStringA("Tools options", key, help.c_str(), scratch_.Path("app\\QUADE.INI").c_str());
  }

  void TearDown() override {
    // A window can be destroyed only by the thread that made it, which is this one.
    for (HWND decoy : decoys_) DestroyWindow(decoy);
  }

  HWND Client() { return test::FindControl(main_, kClientId); }
  // Looks inside the active document only, so with two documents open it answers the front one,
  // and null when none is open.
  HWND View() {
    HWND document = ActiveDocument();
    return document ? test::FindControl(document, "Scintilla") : nullptr;
  }
  HWND Console() { return test::FindControl(main_, Id(Control::ConsoleList)); }

  // The text goes through the editor's own memory: a string sent from another process reaches the view in
  // another encoding.
  void PutText(HWND view, const std::string& text) {
    base::Handle process(OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, editor_->id()));
    void* remote = VirtualAllocEx(process.get(), nullptr, text.size() + 1, MEM_COMMIT, PAGE_READWRITE);
    ASSERT_NE(remote, nullptr);
    // The terminating zero is copied too, because SCI_SETTEXT reads up to it.
    WriteProcessMemory(process.get(), remote, text.c_str(), text.size() + 1, nullptr);
    Send(view, SCI_SETTEXT, 0, reinterpret_cast<LPARAM>(remote));
    VirtualFreeEx(process.get(), remote, 0, MEM_RELEASE);
  }

  int Documents() {
    int count = 0;
    for (HWND child = GetWindow(Client(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
      count += test::ClassOf(child) == "QUADE32" ? 1 : 0;
    return count;
  }

  // Lists the visible top-level windows of the editor's process. EnumWindows passes only one value
  // to its callback, so a pair carries the process id in and the windows out. The main window is
  // among them, and callers leave it out themselves.
  std::vector<HWND> OwnWindows() {
    std::pair<DWORD, std::vector<HWND>> found{editor_->id(), {}};
    EnumWindows(
        [](HWND window, LPARAM data) CALLBACK -> BOOL {
          auto& [process, windows] = *reinterpret_cast<std::pair<DWORD, std::vector<HWND>>*>(data);
          DWORD owner = 0;
          GetWindowThreadProcessId(window, &owner);
          if (owner == process && IsWindowVisible(window)) windows.push_back(window);
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found.second;
  }

  // Lists the processes that name the editor as their parent, so a program started by a command
  // shows up even if it has no window.
  std::vector<PROCESSENTRY32> Children() {
    std::vector<PROCESSENTRY32> children;
    base::Handle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    // Process32First fails unless the structure's size is filled in first.
    PROCESSENTRY32 entry{sizeof entry};
    for (BOOL more = Process32First(snapshot.get(), &entry); more; more = Process32Next(snapshot.get(), &entry))
      if (entry.th32ParentProcessID == editor_->id()) children.push_back(entry);
    return children;
  }

  // Another program may hold the clipboard open, and that answers "(busy)". The bytes are copied
  // while the handle is locked, and the handle itself stays the clipboard's.
  std::string Clipboard() {
    std::string text;
    if (!OpenClipboard(nullptr)) return "(busy)";
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
      if (const char* bytes = static_cast<const char*>(GlobalLock(data))) text = bytes;
      GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
  }

  void SetClipboard(const std::string& text) {
    if (!OpenClipboard(nullptr)) return;
    EmptyClipboard();
    if (!text.empty()) {
      // The clipboard takes movable memory only. After SetClipboardData the system owns the block,
      // so it is not freed here.
      HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
      memcpy(GlobalLock(data), text.c_str(), text.size() + 1);
      GlobalUnlock(data);
      SetClipboardData(CF_TEXT, data);
    }
    CloseClipboard();
  }

  // Gives the edges as text with an i when minimized and a z when maximized, such as
  // "0,0,800,600z", so a change of state shows even where the edges would not tell.
  static std::string Place(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom) + (IsIconic(window) ? "i" : "") + (IsZoomed(window) ? "z" : "");
  }

  // What a user could see of the editor, read from outside it.
  std::string Seen() {
    // The state becomes one long labelled text, so comparing two moments is a plain string
    // comparison and a failed check can print what was there before.
    std::string seen =
        "main " + std::to_string(IsWindow(main_)) + std::to_string(IsWindowEnabled(main_)) + " " + Place(main_) + "\n";
    // Once the main window is gone, there are no controls left to ask.
    if (!IsWindow(main_)) return seen;
    for (HWND window : OwnWindows())
      if (window != main_) seen += "window " + test::ClassOf(window) + " " + test::TextOf(window) + "\n";
    for (const PROCESSENTRY32& child : Children()) seen += std::string("child ") + child.szExeFile + "\n";
    for (HWND child = GetWindow(Client(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
      if (test::ClassOf(child) == "QUADE32") seen += "document " + test::TextOf(child) + " " + Place(child) + "\n";
    seen += "active " + test::TextOf(ActiveDocument()) + "\n";
    if (HWND view = View()) {
      seen += "text " + test::TextOf(view) + "\n";
      // These cover the caret, the selection, the view options, the modified mark and an open
      // completion list, none of which shows in the text itself.
      for (UINT message :
           {SCI_GETCURRENTPOS, SCI_GETANCHOR, SCI_GETZOOM, SCI_GETVIEWWS, SCI_GETVIEWEOL, SCI_GETEDGEMODE,
            SCI_GETEDGECOLUMN, SCI_GETUSETABS, SCI_GETINDENTATIONGUIDES, SCI_GETMODIFY, SCI_AUTOCACTIVE})
        seen += std::to_string(Send(view, message)) + " ";
      seen += std::to_string(Send(view, SCI_GETMARGINWIDTHN, 0)) + " " +
              std::to_string(Send(view, SCI_GETMARGINWIDTHN, 2)) + "\nmarks";
      // The mask 1 means marker number 0, the bookmark. The search answers -1 when no line is
      // left, and Send's result is unsigned, so it is cast to let the loop end.
      for (auto line = static_cast<LRESULT>(Send(view, SCI_MARKERNEXT, 0, 1)); line >= 0;
           line = static_cast<LRESULT>(Send(view, SCI_MARKERNEXT, line + 1, 1)))
        seen += " " + std::to_string(line);
      seen += "\nlines";
      // Two digits for each line, visible and then expanded: " 11" for an ordinary line, " 10" for
      // the header of a closed fold, and a leading 0 for a line hidden inside it.
      for (DWORD_PTR line = 0, count = Send(view, SCI_GETLINECOUNT); line < count; ++line)
        seen += " " + std::to_string(Send(view, SCI_GETLINEVISIBLE, line)) +
                std::to_string(Send(view, SCI_GETFOLDEXPANDED, line));
      seen += "\n";
    }
    HWND tabs = test::FindControl(main_, kTabsId);
    for (DWORD_PTR tab = 0, count = Send(tabs, TCM_GETITEMCOUNT); tab < count; ++tab) {
      RemoteBuffer item(editor_->id(), sizeof(TCITEMA));
      TCITEMA request{};
      // The tab control reads the mask from the structure to learn what is wanted, so the request
      // has to be written into the editor's memory before the message goes out. Only lParam is
      // asked for, so no text buffer is needed.
      request.mask = TCIF_PARAM;
      HANDLE process = OpenProcess(PROCESS_VM_WRITE | PROCESS_VM_OPERATION, FALSE, editor_->id());
      WriteProcessMemory(process, reinterpret_cast<void*>(item.address()), &request, sizeof request, nullptr);
      CloseHandle(process);
      Send(tabs, TCM_GETITEMA, tab, item.address());
      seen += "tab " + std::to_string(item.Read<TCITEMA>().lParam) + "\n";
    }
    HWND browser = test::FindControl(main_, kBrowserId);
    seen += "console " + std::to_string(IsWindowVisible(Console())) + " " +
            std::to_string(Send(Console(), LB_GETCOUNT)) + " browser " + std::to_string(IsWindowVisible(browser)) +
            " " + std::to_string(Send(browser, TVM_GETCOUNT)) + " band " +
            std::to_string(IsWindowVisible(test::FindControl(main_, Id(Control::PanelFolder)))) + " focus " +
            test::ClassOf(test::FocusOf(main_)) + "\n";
    // The settings file goes in whole, so a command that only writes an option still counts as a
    // change.
    seen += "settings " + scratch_.Read("app\\QUADE.INI") + "\nclipboard " + Clipboard() + "\n";
    WIN32_FIND_DATAA found;
    base::FindHandle files(FindFirstFileA(scratch_.Path("*").c_str(), &found));
    // Size and write time are both taken, so saving a file at the same length still shows. Folders
    // inside the scratch folder appear by name, but their contents are not listed.
    for (BOOL more = files.get() != nullptr; more; more = FindNextFileA(files.get(), &found))
      seen += std::string("file ") + found.cFileName + " " + std::to_string(found.nFileSizeLow) + " " +
              std::to_string(found.ftLastWriteTime.dwLowDateTime) + "\n";
    for (HWND decoy : decoys_) seen += "decoy " + std::to_string(IsIconic(decoy)) + "\n";
    return seen;
  }

  // Waits until what is seen holds still, and answers it.
  std::string Settled() {
    // Two looks 300 milliseconds apart must agree. After 50 rounds the last look is returned even
    // if things are still moving, so the walk cannot hang here.
    std::string last = Seen();
    for (int i = 0; i < 50; ++i) {
      Sleep(300);
      std::string now = Seen();
      if (now == last) return now;
      last = now;
    }
    return last;
  }

  // Returns at the first difference and uses up the full time only when nothing happens. The
  // unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 gives 32.
  bool ChangesWithin(const std::string& before, DWORD milliseconds) {
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < milliseconds) {
      if (Seen() != before) return true;
      Sleep(50);
    }
    return false;
  }

  void Post(Command command) { test::PostCommand(main_, Id(command)); }
  void PostAndWait(Command command) {
    // Settling first keeps the tail of an earlier action from being taken for this command's
    // effect.
    const std::string before = Settled();
    Post(command);
    ChangesWithin(before, 20'000);
  }

  // Back to one unmodified document with the walk's text, nothing else open or running.
  void Reset() {
    // Boxes go first, since an open modal box would keep the main window from taking the commands
    // below.
    CloseStrays();
    for (const PROCESSENTRY32& child : Children()) {
      base::Handle process(OpenProcess(PROCESS_TERMINATE, FALSE, child.th32ProcessID));
      // The process may have ended by itself since the snapshot, and then there is no handle to
      // use.
      if (process) TerminateProcess(process.get(), 0);
    }
    const auto onlyTheWalksDocument = [&] {
      return Documents() == 1 && test::TextOf(ActiveDocument()) == scratch_.Path("doc.k");
    };
    // Closes the active document until only doc.k is left. The save point avoids a question about
    // changes, and the wait for a lower count keeps the next round from meeting the same document
    // again.
    for (HWND view = View(); view && !onlyTheWalksDocument(); view = View()) {
      Send(view, SCI_SETSAVEPOINT);
      const int count = Documents();
      Post(Command::CloseFile);
      EXPECT_TRUE(test::WaitUntil([&] { return Documents() < count; }));
    }
    // If doc.k was not open, the loop above has closed everything, and the file is opened afresh.
    if (Documents() == 0) Open("doc.k");
    ASSERT_TRUE(test::WaitUntil([&] { return View() != nullptr; }));
    HWND view = View();
    Send(view, SCI_AUTOCCANCEL);
    // Read again from the file, so that the folds and the functions are those of the text.
    scratch_.Write("doc.k", kText);
    Send(view, SCI_SETSAVEPOINT);
    Post(Command::ReloadFile);
    ASSERT_TRUE(test::WaitUntil([&] { return test::TextOf(view) == kText; }));
    CloseStrays();
    // The value -1 removes the markers of every number.
    Send(view, SCI_MARKERDELETEALL, static_cast<WPARAM>(-1));
    // Selects PRINT, so a command that needs a selection has one without a scene of its own.
    Send(view, SCI_SETSEL, kPrint, kPrint + 5);
    Send(Console(), LB_RESETCONTENT);
    // Hiding is posted only when the panel shows, so that each command starts with both panels
    // closed.
    if (IsWindowVisible(Console())) Post(Command::HideConsole);
    if (IsWindowVisible(test::FindControl(main_, kBrowserId))) Post(Command::HideBrowser);
    // An empty clipboard makes any copy visible.
    SetClipboard("");
    for (HWND decoy : decoys_) ShowWindow(decoy, SW_MINIMIZE);
  }

  // Answers every box and closes every window that a command left open.
  void CloseStrays() {
    // Closing one box can bring up another, so it goes round again until no window is left, ten
    // times at most.
    for (int round = 0; round < 10; ++round) {
      std::vector<HWND> strays;
      for (HWND window : OwnWindows())
        if (window != main_) strays.push_back(window);
      if (strays.empty()) break;
      for (HWND window : strays) {
        HWND button = nullptr;
        // The first button found is pressed, in this order: No turns down a question, Cancel
        // leaves a dialog without applying it, and OK is for a box that offers nothing else.
        for (int id : {IDNO, IDCANCEL, IDOK})
          if (!button) button = test::FindControl(window, id);
        if (button) {
          test::PressButton(button);
        } else {
          PostMessageA(window, WM_CLOSE, 0, 0);
        }
      }
      Sleep(500);
    }
  }

  // Gives the command something to act on.
  void Scene(Command command) {
    // Each case makes sure that the command has a difference to show. Commands without a case act
    // on what Reset leaves behind, one document with PRINT selected.
    HWND view = View();
    switch (command) {
      case Command::UpperCase:
        Send(view, SCI_SETSEL, kAbc, kAbc + 3);
        break;
      case Command::Undo:
        // Removes the selected PRINT, which gives Undo something to bring back.
        Send(view, SCI_DELETEBACK);
        break;
      case Command::Redo:
        Send(view, SCI_DELETEBACK);
        Send(view, SCI_UNDO);
        break;
      case Command::Paste:
        SetClipboard("zz");
        break;
      case Command::SaveFile:
        Send(view, SCI_DELETEBACK);
        break;
      case Command::ToggleFunction:
      case Command::ToggleFunctionBelow:
        Send(view, SCI_GOTOPOS, 0);
        break;
      case Command::ExpandAll:
        // With every fold closed, expanding has lines to show again.
        Send(view, SCI_FOLDALL, SC_FOLDACTION_CONTRACT);
        break;
      case Command::TabsToSpaces:
        PutText(view, "FUNCTION A ()\r\n\tPRINT 1\r\nEND FUNCTION\r\n");
        break;
      case Command::EolToCrLf:
        PutText(view, "a\nb\n");
        break;
      case Command::NextBookmark:
      case Command::PrevBookmark:
      case Command::DeleteBookmarks:
        // Puts a bookmark on the fourth line (lines count from 0) and the caret on the first, so a
        // jump to the bookmark moves the caret.
        Send(view, SCI_MARKERADD, 3, 0);
        Send(view, SCI_GOTOPOS, 0);
        break;
      case Command::GotoFunction:
      case Command::SearchWeb:
        Send(view, SCI_GOTOPOS, kMainCall);
        break;
      case Command::GotoLastPosition:
        Send(view, SCI_GOTOPOS, kMainCall);
        // Makes the jump from which GotoLastPosition can return.
        PostAndWait(Command::GotoFunction);
        break;
      case Command::Escape:
        PostAndWait(Command::FindInFiles);
        break;
      case Command::CompleteWord:
        // The caret stands right behind abc, which abcdef on the next line can complete.
        Send(view, SCI_GOTOPOS, kAbc + 3);
        break;
      case Command::AutoComplete:
        Send(view, SCI_GOTOPOS, kPrint + 5);
        break;
      case Command::BlockUncomment:
        PostAndWait(Command::BlockComment);
        break;
      case Command::ReloadFile:
        // Only the file on disk changes, so the view still shows the old text until the reload.
        scratch_.Write("doc.k", "changed outside\r\n");
        break;
      case Command::SwitchWindow:
        Open("other.k");
        EXPECT_TRUE(test::WaitUntil([&] { return Documents() == 2; }));
        break;
      case Command::ArrangeIcons:
        ShowWindow(ActiveDocument(), SW_MINIMIZE);
        // An icon away from its usual place gives the arranging something to move.
        SetWindowPos(ActiveDocument(), nullptr, 300, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        break;
      case Command::Cascade:
      case Command::TileHorizontal:
      case Command::TileVertical:
        // Starts from a maximized document, so laying the windows out has to change its place.
        Send(Client(), WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(ActiveDocument()));
        break;
      case Command::TabColor1:
        // Another colour is given first, so that choosing colour 1 is a change.
        PostAndWait(Command::TabColor2);
        break;
      case Command::Help:
        // A word of the help file whose page opens in the help viewer.
        CreateDirectoryA(scratch_.Path("kmal").c_str(), nullptr);
        scratch_.Write("kmal\\kmal.chm", "ITSF");
        PutText(view, "KmalStart\r\n");
        Send(view, SCI_GOTOPOS, 0);
        break;
      case Command::RestoreMainWindow:
        MoveWindow(main_, 10, 10, 600, 400, TRUE);
        break;
      case Command::HideConsole:
      case Command::CloseConsole:
        PostAndWait(Command::ShowConsole);
        break;
      case Command::HideBrowser:
      case Command::CloseBrowser:
      case Command::UpdateBrowser:
        PostAndWait(Command::ShowBrowser);
        // Emptying the tree lets the update show as a new count of items.
        if (command == Command::UpdateBrowser)
          Send(test::FindControl(main_, kBrowserId), TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
        break;
      case Command::JumpToError:
      case Command::CopyConsole:
      case Command::CopyConsoleLine:
      case Command::ClearConsole: {
        const std::string line = scratch_.Path("doc.k") + "(4): Error(2)";
        // The system itself carries the text of this standard list box message to the other
        // process, so no remote memory is needed, unlike in PutText.
        Send(Console(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
        // The line is selected so that the commands which work on one line have it.
        Send(Console(), LB_SETCURSEL, 0);
        break;
      }
      default:
        break;
    }
  }

  std::vector<HWND> decoys_;
};

TEST_F(CommandWalk, EveryCommandChangesWhatItShouldOrIsOnlyAMenu) {
  // What the table may leave without an action: the popups and submenus, a separator-like item, the reserved
  // keys and the tools option that has no window.
  const std::set<Command> kNoAction = {Command::ReservedCtrlShiftUp, Command::ReservedCtrlShiftDown,
                                       Command::ReservedCtrlAltUp, Command::ReservedCtrlAltDown, Command::ToolsOptions};
  const std::set<Command> kMenus = {Command::FileMenu,      Command::EditMenu,     Command::SearchMenu,
                                    Command::ViewMenu,      Command::RunMenu,      Command::WindowMenu,
                                    Command::OptionsMenu,   Command::ToolsMenu,    Command::HelpMenu,
                                    Command::CodeMenu,      Command::MacroMenu,    Command::CopyToClipboard,
                                    Command::ApplyTabColor, Command::TemplateCode, Command::SeparatorItem};
  // Rebuilds the Recent Files submenu and shows nothing else; the macro commands are seen through a replay below.
  const std::set<Command> kSeenElsewhere = {Command::RecentFiles, Command::MacroRecord, Command::MacroStop,
                                            Command::MacroPlay};
  std::vector<Command> walked;
  // Sorts the rows by handler. Rows without an action must be in the lists above, and the rest are
  // walked, except Exit, which would end the editor and so comes last.
  for (const quade::CommandRow& row : quade::CommandRows()) {
    if (row.handler == quade::Handler::MenuOnly) {
      EXPECT_TRUE(kMenus.contains(row.id)) << Id(row.id) << " is marked as a menu";
    } else if (row.handler == quade::Handler::NoAction) {
      EXPECT_TRUE(kNoAction.contains(row.id)) << Id(row.id) << " is marked as doing nothing";
    } else if (!kSeenElsewhere.contains(row.id) && row.id != Command::Exit) {
      walked.push_back(row.id);
    }
  }
  // The same check the other way round: a listed command that gains a handler of its own fails
  // here and has to leave its list.
  for (Command command : kMenus) EXPECT_EQ(quade::RowOf(command).handler, quade::Handler::MenuOnly) << Id(command);
  for (Command command : kNoAction) EXPECT_EQ(quade::RowOf(command).handler, quade::Handler::NoAction) << Id(command);

  for (Command command : walked) {
    // Every command starts from the same state, so one command's leftovers cannot pass for the
    // effect of the next.
    Reset();
    Scene(command);
    const std::string before = Settled();
    const quade::CommandRow& row = quade::RowOf(command);
    // Console commands go to the window that holds the list, all others to the main window.
    HWND target = row.handler == quade::Handler::Console ? GetParent(Console()) : main_;
    test::PostCommand(target, Id(command));
    EXPECT_TRUE(ChangesWithin(before, 20'000)) << Id(command) << " " << row.label << " changed nothing\n" << before;
  }

  // A macro recorded from typing plays back the same typing.
  Reset();
  HWND view = View();
  // Recording starts with the caret at the very beginning, so the typed q and the replayed one
  // stand together as "qq" at the start of the text.
  Send(view, SCI_GOTOPOS, 0);
  PostAndWait(Command::MacroRecord);
  PostMessageA(view, WM_CHAR, 'q', 1);
  ASSERT_TRUE(test::WaitUntil([&] { return test::TextOf(view).starts_with("q"); }));
  PostAndWait(Command::MacroStop);
  Post(Command::MacroPlay);
  EXPECT_TRUE(test::WaitUntil([&] { return test::TextOf(view).starts_with("qq"); })) << test::TextOf(view);

  // The macro left the document modified, so it is put back before Exit is tried.
  Reset();
  Send(View(), SCI_SETSAVEPOINT);
  Post(Command::Exit);
  EXPECT_TRUE(editor_->WaitForExit());
}

}  // namespace
