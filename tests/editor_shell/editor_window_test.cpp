// The real quade.exe, driven as a user drives it: open, type, save, close and start again, with the prompts
// answered and a save that fails. Each test runs a copy of the editor in a scratch folder with settings of its own.

#include <windows.h>

#include <Scintilla.h>
#include <commctrl.h>
#include <gtest/gtest.h>
#include <tlhelp32.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/ascii.h"
#include "base/handle.h"
#include "editor/commands/command_table.h"
#include "tests/harness/desktop.h"
#include "tests/harness/scratch.h"

namespace {

using quade::Command;
using quade::Control;
using quade::Id;

constexpr int kSave = Id(Command::SaveFile), kClose = Id(Command::CloseFile);

LRESULT Sci(HWND view, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  DWORD_PTR result = 0;
  SendMessageTimeoutA(view, message, wParam, lParam, SMTO_BLOCK, 5000, &result);
  return static_cast<LRESULT>(result);
}

// The system's words for an error, as any program gets them.
std::string SystemText(DWORD error) {
  char text[512] = {};
  DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, text,
                                sizeof text, nullptr);
  std::string message(text, length);
  while (!message.empty() && static_cast<unsigned char>(message.back()) <= ' ') message.pop_back();
  return message;
}

class EditorWindow : public testing::Test {
 protected:
  void SetUp() override {
    CreateDirectoryA(scratch_.Path("app").c_str(), nullptr);
    for (const char* file : {"quade.exe", "scilexer.dll", "tilebar.dll", "huebox.dll", "kvr.dll"})
      ASSERT_TRUE(CopyFileA(test::InstallPath(std::string("bin\\") + file).c_str(),
                            scratch_.Path(std::string("app\\") + file).c_str(), FALSE))
          << file;
    scratch_.Write("app\\QUADE.INI",
                   "[Editor options]\r\nAskBeforeExit=0\r\nReloadFilesAtStartup=1\r\nBackupEditorFiles=1\r\n");
  }

  // Starts the editor in the scratch folder, so that a relative name is resolved there.
  void Start(const std::string& arguments = "") {
    editor_ =
        std::make_unique<test::Program>("\"" + scratch_.Path("app\\quade.exe") + "\" " + arguments, scratch_.folder());
    main_ = editor_->WaitForWindow("QUADE");
    ASSERT_NE(main_, nullptr);
  }

  // The view of the document whose text has this length.
  HWND WaitForView(LRESULT length) {
    HWND view = nullptr;
    EXPECT_TRUE(test::WaitUntil([&] {
      view = test::FindControl(main_, "Scintilla");
      return view && Sci(view, SCI_GETLENGTH) == length;
    })) << "no view of "
        << length << " bytes";
    return view;
  }

  // Keys reach the view through its message queue, as the keyboard's would once translated; the caret goes to
  // the end first.
  void Type(HWND view, const char* text) {
    Sci(view, SCI_DOCUMENTEND);
    for (const char* c = text; *c; ++c) PostMessageA(view, WM_CHAR, static_cast<unsigned char>(*c), 1);
    ASSERT_TRUE(test::WaitUntil([&] { return Sci(view, SCI_GETMODIFY) != 0; }));
  }

  // Opens another file in the running editor, as a second instance hands it over.
  HWND OpenDocument(const std::string& name) {
    test::Program second("\"" + scratch_.Path("app\\quade.exe") + "\" " + name, scratch_.folder());
    EXPECT_TRUE(second.WaitForExit());
    return main_;
  }

  HWND WaitForBox(std::string_view caption) {
    return test::WaitForWindow({test::kDialogClass, caption, editor_->id()});
  }

  void Answer(HWND box, int button) {
    ASSERT_NE(box, nullptr);
    test::PressButton(test::FindControl(box, button));
    ASSERT_TRUE(test::WaitUntilClosed(box));
  }

  void Quit() {
    PostMessageA(main_, WM_CLOSE, 0, 0);
    std::optional<uint32_t> code = editor_->WaitForExit();
    ASSERT_TRUE(code);
    EXPECT_EQ(*code, 0u);
  }

  test::Scratch scratch_;
  std::unique_ptr<test::Program> editor_;
  HWND main_ = nullptr;
};

TEST_F(EditorWindow, OpensTypesSavesAndComesBackAfterARestart) {
  const std::string original("A\0B\r\n", 5);
  scratch_.Write("doc.k", original);
  Start("doc.k");
  HWND view = WaitForView(5);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(test::TextOf(GetParent(view)), scratch_.Path("doc.k"));
  Type(view, "x");
  test::PostCommand(main_, kSave);
  ASSERT_TRUE(test::WaitUntil([&] { return Sci(view, SCI_GETMODIFY) == 0; }));
  EXPECT_EQ(scratch_.Read("doc.k"), original + "x");
  EXPECT_EQ(scratch_.Read("doc.k.bak"), original);

  Sci(view, SCI_MARKERADD, 1, 0);
  Sci(view, SCI_GOTOPOS, 2);
  Quit();
  EXPECT_EQ(scratch_.Read("app\\quade.lfs"), scratch_.Path("doc.k") + "|2|1|1\n");

  Start();
  view = WaitForView(6);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(Sci(view, SCI_GETCURRENTPOS), 2);
  EXPECT_EQ(Sci(view, SCI_MARKERNEXT, 0, 1), 1);
  EXPECT_EQ(Sci(view, SCI_GETMODIFY), 0);
  Quit();
}

TEST_F(EditorWindow, CancelAtTheSavePromptKeepsTheDocumentAndNoClosesIt) {
  scratch_.Write("doc.k", "old\r\n");
  Start("doc.k");
  HWND view = WaitForView(5);
  ASSERT_NE(view, nullptr);
  Type(view, "new");

  test::PostCommand(main_, kClose);
  Answer(WaitForBox(" QUADE"), IDCANCEL);
  EXPECT_TRUE(IsWindow(view));
  EXPECT_NE(Sci(view, SCI_GETMODIFY), 0);

  test::PostCommand(main_, kClose);
  Answer(WaitForBox(" QUADE"), IDNO);
  EXPECT_TRUE(test::WaitUntil([&] { return !IsWindow(view); }));
  EXPECT_EQ(scratch_.Read("doc.k"), "old\r\n");
  Quit();
}

TEST_F(EditorWindow, AFailedSaveKeepsTheDocumentOpenAndTheFileWhole) {
  std::string path = scratch_.Write("locked.k", "old\r\n");
  SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY);
  Start("locked.k");
  HWND view = WaitForView(5);
  ASSERT_NE(view, nullptr);
  Type(view, "new");

  test::PostCommand(main_, kClose);
  Answer(WaitForBox(" QUADE"), IDYES);
  HWND box = WaitForBox(" SaveFile Error");
  ASSERT_NE(box, nullptr);
  // The box gives the system's reason in words, not its number.
  const std::string text = test::TextOf(test::FindControl(box, 0xFFFF));
  EXPECT_NE(text.find(scratch_.Path("locked.k") + ": " + SystemText(ERROR_ACCESS_DENIED)), std::string::npos) << text;
  Answer(box, IDOK);
  EXPECT_TRUE(IsWindow(view));
  EXPECT_NE(Sci(view, SCI_GETMODIFY), 0);
  EXPECT_EQ(scratch_.Read("locked.k"), "old\r\n");

  test::PostCommand(main_, kClose);
  Answer(WaitForBox(" QUADE"), IDNO);
  SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  Quit();
}

TEST_F(EditorWindow, ASecondInstanceHandsItsFileToTheFirst) {
  scratch_.Write("one.k", "1\r\n");
  scratch_.Write("two.k", "a\r\nb\r\nc\r\n");
  Start("one.k");
  ASSERT_NE(WaitForView(3), nullptr);
  test::Program second("\"" + scratch_.Path("app\\quade.exe") + "\" two.k 3", scratch_.folder());
  std::optional<uint32_t> code = second.WaitForExit();
  ASSERT_TRUE(code);
  EXPECT_EQ(*code, 0u);
  HWND view = WaitForView(9);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(test::TextOf(GetParent(view)), scratch_.Path("two.k"));
  EXPECT_EQ(Sci(view, SCI_LINEFROMPOSITION, Sci(view, SCI_GETCURRENTPOS)), 2);
  Quit();
}

}  // namespace

namespace {

TEST_F(EditorWindow, OptionWindowsOpenAndOkStoresTheirWholeSection) {
  scratch_.Write("app\\QUADE.INI", "[Editor options]\r\nAskBeforeExit=0\r\nTabSize=12\r\n");
  scratch_.Write("doc.k", "x\r\n");
  Start("doc.k");
  ASSERT_NE(WaitForView(3), nullptr);
  const struct {
    int command;
    const char *className, *section, *key;
  } windows[] = {{Id(Command::EditorOptions), "Editor_Options", "Editor options", "ShowTabFileModifiedIcons"},
                 {Id(Command::CompilerOptions), "Compiler_Options", "Compiler options", "BeepOnCompletion"},
                 {Id(Command::FoldingOptions), "Folding_Options", "Folding options", "FoldingSymbol"},
                 {Id(Command::PrintingOptions), "Printing_Options", "Printing options", "ColorMode"},
                 {Id(Command::ColorOptions), "Color_Options", "Color options", "DefaultFontName"}};
  for (const auto& w : windows) {
    test::PostCommand(main_, w.command);
    HWND window = test::WaitForWindow({w.className, "", editor_->id()});
    ASSERT_NE(window, nullptr) << w.className;
    // Printing Options is modeless; the others disable the main window while they are open.
    EXPECT_EQ(IsWindowEnabled(main_) != 0, std::string_view(w.className) == "Printing_Options") << w.className;
    // The colour window's Apply keeps it open; Close ends it.
    if (std::string_view(w.className) == "Color_Options") {
      test::PressButton(test::FindControl(window, IDOK));
      ASSERT_TRUE(test::WaitUntil([&] {
        char value[64] = {};
        return GetPrivateProfileStringA(w.section, w.key, "", value, sizeof value,
                                        scratch_.Path("app\\QUADE.INI").c_str()) > 0;
      }));
      Answer(window, IDCANCEL);
    } else {
      Answer(window, IDOK);
    }
    EXPECT_TRUE(IsWindowEnabled(main_));
    char value[64] = {};
    GetPrivateProfileStringA(w.section, w.key, "", value, sizeof value, scratch_.Path("app\\QUADE.INI").c_str());
    EXPECT_STRNE(value, "") << w.section;
  }
  // A tab size that no list item shows stays as it was stored.
  char tab[16] = {};
  GetPrivateProfileStringA("Editor options", "TabSize", "", tab, sizeof tab, scratch_.Path("app\\QUADE.INI").c_str());
  EXPECT_STREQ(tab, "12");
  Quit();
}

}  // namespace

namespace {

int DocumentCount(HWND main) {
  HWND client = test::FindControl(main, Id(Control::MdiClient));
  int count = 0;
  for (HWND child = GetWindow(client, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (test::ClassOf(child) == "QUADE32") ++count;
  return count;
}

TEST_F(EditorWindow, CloseAllAsksEachDocumentOnceAndSparesOnlyTheCancelledOne) {
  scratch_.Write("one.k", "1\r\n");
  scratch_.Write("two.k", "22\r\n");
  Start("one.k");
  HWND one = WaitForView(3);
  ASSERT_NE(one, nullptr);
  ASSERT_NE(OpenDocument("two.k"), nullptr);
  HWND two = WaitForView(4);
  ASSERT_NE(two, nullptr);
  Type(one, "a");
  Type(two, "b");

  // File > Close All Files stops at the first Cancel.
  test::PostCommand(main_, Id(Command::CloseAllFiles));
  Answer(WaitForBox(" QUADE"), IDCANCEL);
  EXPECT_EQ(DocumentCount(main_), 2);

  // Window > Close All asks the rest after a Cancel: the active one is spared, the other closes.
  test::PostCommand(main_, Id(Command::CloseAll));
  Answer(WaitForBox(" QUADE"), IDCANCEL);
  Answer(WaitForBox(" QUADE"), IDNO);
  ASSERT_TRUE(test::WaitUntil([&] { return DocumentCount(main_) == 1; }));
  EXPECT_TRUE(IsWindow(two));
  EXPECT_FALSE(IsWindow(one));
  EXPECT_EQ(scratch_.Read("one.k"), "1\r\n");
  test::PostCommand(main_, kClose);
  Answer(WaitForBox(" QUADE"), IDNO);
  Quit();
}

}  // namespace

namespace {

TEST_F(EditorWindow, ATabsCloseBoxClosesItsOwnDocumentNotTheActiveOne) {
  CreateDirectoryA(scratch_.Path("a").c_str(), nullptr);
  CreateDirectoryA(scratch_.Path("b").c_str(), nullptr);
  scratch_.Write("a\\main.k", "1\r\n");
  scratch_.Write("b\\main.k", "22\r\n");
  Start("a\\main.k");
  HWND first = WaitForView(3);
  ASSERT_NE(first, nullptr);
  OpenDocument("b\\main.k");
  HWND second = WaitForView(4);
  ASSERT_NE(second, nullptr);

  // Both tabs read main.k; the first one's close box is clicked while the second document is active.
  HWND tabs = test::FindControl(main_, Id(Control::Tabs));
  // The rectangle is asked for in the editor's own memory, since a message does not carry a pointer across.
  RECT tab{};
  HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ, FALSE, editor_->id());
  ASSERT_NE(process, nullptr);
  void* remote = VirtualAllocEx(process, nullptr, sizeof tab, MEM_COMMIT, PAGE_READWRITE);
  ASSERT_NE(remote, nullptr);
  ASSERT_TRUE(SendMessageA(tabs, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(remote)));
  ReadProcessMemory(process, remote, &tab, sizeof tab, nullptr);
  VirtualFreeEx(process, remote, 0, MEM_RELEASE);
  CloseHandle(process);
  LPARAM box = MAKELPARAM(tab.right - 11, (tab.top + tab.bottom) / 2);
  PostMessageA(tabs, WM_LBUTTONDOWN, MK_LBUTTON, box);
  PostMessageA(tabs, WM_LBUTTONUP, 0, box);
  ASSERT_TRUE(test::WaitUntil([&] { return !IsWindow(first); }));
  EXPECT_TRUE(IsWindow(second));
  EXPECT_EQ(test::TextOf(GetParent(second)), scratch_.Path("b\\main.k"));
  Quit();
}

}  // namespace

namespace {

// An option window of the editor, opened by its command; null and a failed test when it does not appear.
HWND OpenOptionWindow(HWND main, DWORD process, int command, const char* className) {
  test::PostCommand(main, command);
  return test::WaitForWindow({className, "", process});
}

bool IsChecked(HWND window, int id) { return SendMessageA(test::FindControl(window, id), BM_GETCHECK, 0, 0) != 0; }

TEST_F(EditorWindow, CompilerSwitchesAreHeldForTheProgramAndShownWhenTheWindowOpensAgain) {
  scratch_.Write("doc.k", "x\r\n");
  Start("doc.k");
  ASSERT_NE(WaitForView(3), nullptr);
  constexpr int kOptimise = 5232, kClean = 5234, kLibrary = 5222;
  HWND window = OpenOptionWindow(main_, editor_->id(), Id(Command::CompilerOptions), "Compiler_Options");
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(IsChecked(window, kOptimise));
  test::PressButton(test::FindControl(window, kOptimise));
  test::PressButton(test::FindControl(window, kClean));
  ASSERT_TRUE(test::WaitUntil([&] { return IsChecked(window, kOptimise) && IsChecked(window, kClean); }));
  Answer(window, IDOK);

  window = OpenOptionWindow(main_, editor_->id(), Id(Command::CompilerOptions), "Compiler_Options");
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(IsChecked(window, kOptimise));
  EXPECT_TRUE(IsChecked(window, kClean));
  EXPECT_FALSE(IsChecked(window, kLibrary));
  // Cancel keeps what the switches were.
  test::PressButton(test::FindControl(window, kOptimise));
  Answer(window, IDCANCEL);
  window = OpenOptionWindow(main_, editor_->id(), Id(Command::CompilerOptions), "Compiler_Options");
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(IsChecked(window, kOptimise));
  Answer(window, IDCANCEL);
  // The switches belong to the program, not to the settings.
  EXPECT_EQ(scratch_.Read("app\\QUADE.INI").find("-o"), std::string::npos);
  Quit();
}

TEST_F(EditorWindow, OptionWindowsApplyToTheActiveView) {
  scratch_.Write("app\\QUADE.INI",
                 "[Editor options]\r\nAskBeforeExit=0\r\nLineNumbers=0\r\n[Folding options]\r\nFoldingLevel=1\r\n");
  scratch_.Write("doc.k", "FUNCTION Main()\r\n  PRINT 1\r\nEND FUNCTION\r\n");
  Start("doc.k");
  HWND view = WaitForView(42);
  ASSERT_NE(view, nullptr);

  EXPECT_EQ(Sci(view, SCI_GETMARGINWIDTHN, 0), 0);
  HWND window = OpenOptionWindow(main_, editor_->id(), Id(Command::EditorOptions), "Editor_Options");
  ASSERT_NE(window, nullptr);
  test::PressButton(test::FindControl(window, 5105));
  ASSERT_TRUE(test::WaitUntil([&] { return IsChecked(window, 5105); }));
  Answer(window, IDOK);
  EXPECT_EQ(Sci(view, SCI_GETMARGINWIDTHN, 0), 50);

  // Folding "None" flattens the folds of the view at once.
  ASSERT_TRUE(test::WaitUntil([&] { return (Sci(view, SCI_GETFOLDLEVEL, 0) & SC_FOLDLEVELHEADERFLAG) != 0; }));
  window = OpenOptionWindow(main_, editor_->id(), Id(Command::FoldingOptions), "Folding_Options");
  ASSERT_NE(window, nullptr);
  test::PressButton(test::FindControl(window, 5400));
  ASSERT_TRUE(test::WaitUntil([&] { return IsChecked(window, 5400); }));
  Answer(window, IDOK);
  EXPECT_EQ(Sci(view, SCI_GETFOLDLEVEL, 0), SC_FOLDLEVELBASE);

  // A size picked for the editor's default style is stored and shown by the view.
  window = OpenOptionWindow(main_, editor_->id(), Id(Command::ColorOptions), "Color_Options");
  ASSERT_NE(window, nullptr);
  test::ChooseItem(test::FindControl(window, 5506), "14");
  test::PressButton(test::FindControl(window, IDOK));
  ASSERT_TRUE(test::WaitUntil([&] { return Sci(view, SCI_STYLEGETSIZE, STYLE_DEFAULT) == 14; }));
  char size[16] = {};
  GetPrivateProfileStringA("Color options", "DefaultFontSize", "", size, sizeof size,
                           scratch_.Path("app\\QUADE.INI").c_str());
  EXPECT_STREQ(size, "14");
  Answer(window, IDCANCEL);
  Quit();
}

int CALLBACK AddFace(const LOGFONTA* font, const TEXTMETRICA* metrics, DWORD, LPARAM found) {
  // Set, the bit means variable pitch.
  (*reinterpret_cast<std::map<std::string, bool>*>(found))[font->lfFaceName] =
      !(metrics->tmPitchAndFamily & TMPF_FIXED_PITCH);
  return TRUE;
}

// The faces installed here, by whether they are fixed-width.
std::map<std::string, bool> InstalledFaces() {
  std::map<std::string, bool> faces;
  LOGFONTA all{};
  all.lfCharSet = DEFAULT_CHARSET;
  HDC screen = GetDC(nullptr);
  EnumFontFamiliesExA(screen, &all, AddFace, reinterpret_cast<LPARAM>(&faces), 0);
  ReleaseDC(nullptr, screen);
  return faces;
}

// A drop-down list shows its selected item's text as its own.
std::string SelectedText(HWND combo) {
  return SendMessageA(combo, CB_GETCURSEL, 0, 0) == CB_ERR ? std::string() : test::TextOf(combo);
}

// The font of a style of a view in another process, read through a buffer in that process.
std::string StyleFont(DWORD process, HWND view, int style) {
  HANDLE editor = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ, FALSE, process);
  if (!editor) return {};
  char font[256] = {};
  void* remote = VirtualAllocEx(editor, nullptr, sizeof font, MEM_COMMIT, PAGE_READWRITE);
  if (remote && Sci(view, SCI_STYLEGETFONT, style, reinterpret_cast<LPARAM>(remote)) > 0)
    ReadProcessMemory(editor, remote, font, sizeof font - 1, nullptr);
  if (remote) VirtualFreeEx(editor, remote, 0, MEM_RELEASE);
  CloseHandle(editor);
  return font;
}

TEST_F(EditorWindow, AFaceThatIsNotInstalledGivesWayToAFixedWidthOneWhichTheWindowNames) {
  const std::map<std::string, bool> faces = InstalledFaces();
  ASSERT_FALSE(faces.contains("No Such Face"));
  scratch_.Write("app\\QUADE.INI",
                 "[Editor options]\r\nAskBeforeExit=0\r\n[Color options]\r\nDefaultFontName=No Such Face\r\n");
  scratch_.Write("doc.k", "x\r\n");
  Start("doc.k");
  HWND view = WaitForView(3);
  ASSERT_NE(view, nullptr);
  const std::string drawn = StyleFont(editor_->id(), view, STYLE_DEFAULT);
  ASSERT_TRUE(faces.contains(drawn)) << drawn;
  EXPECT_TRUE(faces.at(drawn)) << drawn << " is not fixed-width";
  HWND window = OpenOptionWindow(main_, editor_->id(), Id(Command::ColorOptions), "Color_Options");
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(SelectedText(test::FindControl(window, 5504)), drawn);
  Answer(window, IDCANCEL);
  Quit();
}

TEST_F(EditorWindow, MonospacedListsFewerFontsAndTheStyleKeepsAFontTheListLacks) {
  const std::map<std::string, bool> faces = InstalledFaces();
  auto proportional =
      std::find_if(faces.begin(), faces.end(), [](const auto& face) { return !face.second && face.first[0] != '@'; });
  ASSERT_NE(proportional, faces.end());
  const std::string face = proportional->first;
  scratch_.Write("app\\QUADE.INI",
                 "[Editor options]\r\nAskBeforeExit=0\r\n[Color options]\r\nDefaultFontName=" + face + "\r\n");
  Start();
  HWND window = OpenOptionWindow(main_, editor_->id(), Id(Command::ColorOptions), "Color_Options");
  ASSERT_NE(window, nullptr);
  HWND fonts = test::FindControl(window, 5504);
  LRESULT all = SendMessageA(fonts, CB_GETCOUNT, 0, 0);
  EXPECT_GT(all, 0);
  EXPECT_EQ(SelectedText(fonts), face);
  test::PressButton(test::FindControl(window, 5517));
  ASSERT_TRUE(test::WaitUntil([&] { return SendMessageA(fonts, CB_GETCOUNT, 0, 0) < all; }));
  EXPECT_EQ(SendMessageA(fonts, CB_GETCURSEL, 0, 0), CB_ERR);
  test::PressButton(test::FindControl(window, IDOK));
  // The section is written key by key, so the file is read only once its last key is there, and read again
  // should it be caught while it is rewritten.
  auto read = [&](const char* key) {
    char value[64] = {};
    GetPrivateProfileStringA("Color options", key, "", value, sizeof value, scratch_.Path("app\\QUADE.INI").c_str());
    return std::string(value);
  };
  ASSERT_TRUE(test::WaitUntil([&] { return !read("AlwaysUseDefaultFontSize").empty(); }));
  std::string stored;
  ASSERT_TRUE(test::WaitUntil([&] { return !(stored = read("DefaultFontName")).empty(); }));
  EXPECT_EQ(stored, face);
  Answer(window, IDCANCEL);
  Quit();
}

// The font the option windows give their controls: the icon-title face at 9 points.
HFONT OptionWindowFont() {
  LOGFONTA font{}, icon{};
  GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
  if (!SystemParametersInfoA(SPI_GETICONTITLELOGFONT, sizeof icon, &icon, 0)) return nullptr;
  memcpy(font.lfFaceName, icon.lfFaceName, sizeof font.lfFaceName);
  HDC screen = GetDC(nullptr);
  font.lfHeight = -(9 * GetDeviceCaps(screen, LOGPIXELSY)) / 72;
  ReleaseDC(nullptr, screen);
  font.lfWidth = 0;
  font.lfWeight = icon.lfWeight;
  font.lfItalic = icon.lfItalic;
  font.lfUnderline = icon.lfUnderline;
  return CreateFontIndirectA(&font);
}

// What is wrong with the layout of a window: a text that does not fit its control or runs up to the next control
// of its row, two controls on top of each other, a list that hides some of its items.
std::vector<std::string> LayoutFaults(HWND window) {
  std::vector<std::string> faults;
  HDC screen = GetDC(nullptr);
  HFONT font = OptionWindowFont();
  HGDIOBJ previous = SelectObject(screen, font);
  struct Placed {
    std::string name;
    RECT place;
    LONG textEnd;  // where its text ends, or its left side when it has none of its own
  };
  std::vector<Placed> placed;
  std::vector<RECT> groups;
  for (HWND c = GetWindow(window, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
    if ((GetWindowLongA(c, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX &&
        _stricmp(test::ClassOf(c).c_str(), "Button") == 0)
      groups.push_back(test::PlaceOf(c));
  for (HWND c = GetWindow(window, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    const std::string cls = test::ClassOf(c), text = test::TextOf(c);
    const LONG style = GetWindowLongA(c, GWL_STYLE);
    const RECT place = test::PlaceOf(c);
    std::string name = cls;
    name.append(" \"").append(text).append("\"");
    const LONG kind = style & BS_TYPEMASK;
    const bool button = _stricmp(cls.c_str(), "Button") == 0;
    // A group box holds others, and the arrows of a number sit on their edit by design.
    if ((button && kind == BS_GROUPBOX) || _stricmp(cls.c_str(), "msctls_updown32") == 0) continue;
    const bool marked = button && kind != BS_PUSHBUTTON && kind != BS_DEFPUSHBUTTON;
    const bool label = _stricmp(cls.c_str(), "Static") == 0 && !(style & (SS_CENTER | SS_RIGHT)) && !text.empty();
    LONG textEnd = place.left;
    if (marked || label) {
      RECT needed{0, 0, 0, 0};
      DrawTextA(screen, text.c_str(), -1, &needed, DT_CALCRECT | DT_SINGLELINE);
      const int mark = marked ? GetSystemMetrics(SM_CXMENUCHECK) + 4 : 0;
      textEnd = place.left + mark + needed.right;
      if (textEnd > place.right)
        faults.push_back(name + " needs " + std::to_string(textEnd - place.left) + " pixels, has " +
                         std::to_string(place.right - place.left));
    }
    constexpr LONG kGap = 10;
    for (const RECT& group : groups)
      if (PtInRect(&group, {place.left, place.top}) && textEnd + kGap / 2 > group.right)
        faults.push_back(name + " runs up to the edge of its group");
    if (_stricmp(cls.c_str(), "ListBox") == 0) {
      RECT client;
      GetClientRect(c, &client);
      const LRESULT rows = SendMessageA(c, LB_GETCOUNT, 0, 0) * SendMessageA(c, LB_GETITEMHEIGHT, 0, 0);
      if (rows > client.bottom) faults.push_back(name + " hides some of its items");
    }
    for (const Placed& other : placed) {
      RECT both;
      if (IntersectRect(&both, &place, &other.place)) faults.push_back(name + " lies over " + other.name);
      const bool sameRow = place.top < other.place.bottom && other.place.top < place.bottom;
      if (sameRow && other.place.left > place.left && other.place.left < textEnd + kGap)
        faults.push_back(name + " runs up to " + other.name);
      if (sameRow && place.left > other.place.left && place.left < other.textEnd + kGap)
        faults.push_back(other.name + " runs up to " + name);
    }
    placed.push_back({name, place, textEnd});
  }
  SelectObject(screen, previous);
  DeleteObject(font);
  ReleaseDC(nullptr, screen);
  return faults;
}

TEST_F(EditorWindow, EveryOptionWindowGivesEachControlRoomOfItsOwn) {
  Start();
  const struct {
    Command command;
    const char* className;
  } windows[] = {{Command::EditorOptions, "Editor_Options"},
                 {Command::CompilerOptions, "Compiler_Options"},
                 {Command::FoldingOptions, "Folding_Options"},
                 {Command::PrintingOptions, "Printing_Options"},
                 {Command::ColorOptions, "Color_Options"}};
  for (const auto& w : windows) {
    HWND window = OpenOptionWindow(main_, editor_->id(), Id(w.command), w.className);
    ASSERT_NE(window, nullptr) << w.className;
    for (const std::string& fault : LayoutFaults(window)) ADD_FAILURE() << w.className << ": " << fault;
    Answer(window, IDCANCEL);
  }
  Quit();
}

TEST_F(EditorWindow, TheConsoleIsDrawnInItsOwnColours) {
  // RGB(200, 30, 30): not white, so the console keeps a blank line to fill.
  scratch_.Write("app\\QUADE.INI",
                 "[Editor options]\r\nAskBeforeExit=0\r\n[Color options]\r\nConsoleBackColor=1973960\r\n");
  Start();
  test::PostCommand(main_, Id(Command::ShowConsole));
  HWND list = test::FindControl(main_, Id(Control::ConsoleList));
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(test::WaitUntil([&] { return IsWindowVisible(list) && test::PlaceOf(list).bottom > 20; }));
  EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 1);
  EXPECT_TRUE(test::WaitUntil([&] { return test::PixelAt(list, {30, 4}) == RGB(200, 30, 30); }));
  RECT client;
  GetClientRect(list, &client);
  EXPECT_TRUE(test::WaitUntil([&] { return test::PixelAt(list, {30, client.bottom - 3}) == RGB(200, 30, 30); }));
  Quit();
}

}  // namespace

namespace {

struct ClassCount {
  const char* className;
  DWORD process;
  int found = 0;
};

BOOL CALLBACK CountWindow(HWND window, LPARAM data) {
  auto& c = *reinterpret_cast<ClassCount*>(data);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner == c.process && IsWindowVisible(window) && test::ClassOf(window) == c.className) ++c.found;
  return TRUE;
}

int WindowsOfClass(const char* className, DWORD process) {
  ClassCount count{className, process};
  EnumWindows(CountWindow, reinterpret_cast<LPARAM>(&count));
  return count.found;
}

TEST_F(EditorWindow, PrintingOptionsIsOneModelessWindow) {
  scratch_.Write("app\\QUADE.INI", "[Editor options]\r\nAskBeforeExit=0\r\n");
  Start();
  HWND window = OpenOptionWindow(main_, editor_->id(), Id(Command::PrintingOptions), "Printing_Options");
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(IsWindowEnabled(main_));
  // Asking again brings the open window forward instead of making a second one; the main window still works.
  test::PostCommand(main_, Id(Command::PrintingOptions));
  HWND editorOptions = OpenOptionWindow(main_, editor_->id(), Id(Command::EditorOptions), "Editor_Options");
  ASSERT_NE(editorOptions, nullptr);
  Answer(editorOptions, IDCANCEL);
  EXPECT_EQ(WindowsOfClass("Printing_Options", editor_->id()), 1);
  test::PressButton(test::FindControl(window, 605));
  ASSERT_TRUE(test::WaitUntil([&] { return IsChecked(window, 605); }));
  Answer(window, IDOK);
  char mode[16] = {};
  GetPrivateProfileStringA("Printing options", "ColorMode", "", mode, sizeof mode,
                           scratch_.Path("app\\QUADE.INI").c_str());
  EXPECT_STREQ(mode, "3");
  Quit();
}

}  // namespace

namespace {

TEST_F(EditorWindow, TheCaptionNamesTheActiveMaximizedDocument) {
  scratch_.Write("one.k", "1\r\n");
  scratch_.Write("two.k", "22\r\n");
  Start("one.k");
  HWND one = WaitForView(3);
  ASSERT_NE(one, nullptr);
  OpenDocument("two.k");
  ASSERT_NE(WaitForView(4), nullptr);
  auto captionEnds = [&](const std::string& name) {
    std::string caption = test::TextOf(main_);
    return caption.size() > name.size() + 1 &&
           caption.compare(caption.size() - name.size() - 1, name.size(), name) == 0;
  };
  EXPECT_TRUE(test::WaitUntil([&] { return captionEnds(scratch_.Path("two.k")); })) << test::TextOf(main_);
  SendMessageA(test::FindControl(main_, Id(Control::MdiClient)), WM_MDIACTIVATE,
               reinterpret_cast<WPARAM>(GetParent(one)), 0);
  EXPECT_TRUE(test::WaitUntil([&] { return captionEnds(scratch_.Path("one.k")); })) << test::TextOf(main_);
  Quit();
}

}  // namespace

namespace {

// Puts a line into the console, selects it and double-clicks it, as the user does on a message.
void JumpFromConsole(HWND main, const std::string& line) {
  HWND list = test::FindControl(main, Id(Control::ConsoleList));
  ASSERT_NE(list, nullptr);
  LRESULT index = SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
  ASSERT_GE(index, 0);
  SendMessageA(list, LB_SETCURSEL, index, 0);
  PostMessageA(GetParent(list), WM_COMMAND, MAKEWPARAM(Id(Control::ConsoleList), LBN_DBLCLK),
               reinterpret_cast<LPARAM>(list));
}

TEST_F(EditorWindow, AConsoleLineLeadsToItsPlace) {
  scratch_.Write("a.k", "abc\r\ndefg\r\nhij\r\n");
  scratch_.Write("other.k", "1\r\n2\r\n");
  Start("a.k");
  HWND view = WaitForView(16);
  ASSERT_NE(view, nullptr);
  const struct {
    std::string line;
    LRESULT position;
  } cases[] = {
      {scratch_.Path("a.k") + "(2): Syntax Error(3)", 7},       // line 2, column 3
      {scratch_.Path("A.K") + "(-1): Match found at(12)", 12},  // a character position; the path in other case
      {"a.k(3): Undeclared(2)", 11},                            // a bare name of the active file: its line start
  };
  for (const auto& c : cases) {
    JumpFromConsole(main_, c.line);
    EXPECT_TRUE(test::WaitUntil([&] { return Sci(view, SCI_GETCURRENTPOS) == c.position; }))
        << c.line << ": " << Sci(view, SCI_GETCURRENTPOS);
  }
  // A file that is not open is opened there.
  JumpFromConsole(main_, scratch_.Path("other.k") + "(2): Error(1)");
  HWND other = WaitForView(6);
  ASSERT_NE(other, nullptr);
  EXPECT_TRUE(test::WaitUntil([&] { return Sci(other, SCI_GETCURRENTPOS) == 3; }));
  Quit();
}

}  // namespace

namespace {

LRESULT CaretLine(HWND view) { return Sci(view, SCI_LINEFROMPOSITION, Sci(view, SCI_GETCURRENTPOS)); }

// The frame hands the command of Ctrl+G and of Search > Go to Line to the engine, whose window takes the line.
// Keys with modifiers do not survive the injection under the hidden display, so the test sends the command that
// the accelerator table makes of the key.
TEST_F(EditorWindow, GoToLineOpensItsWindowAndMovesTheCaret) {
  scratch_.Write("doc.k", "a\r\nb\r\nc\r\n");
  Start("doc.k");
  HWND view = WaitForView(9);
  ASSERT_NE(view, nullptr);
  test::PostCommand(main_, Id(Command::GotoLine));
  HWND window = test::WaitForWindow({"GotoLine", "", editor_->id()});
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(IsWindowEnabled(main_));
  // The window shows before its controls are made.
  HWND field = nullptr;
  ASSERT_TRUE(test::WaitUntil([&] { return (field = test::FindControl(window, 100)) != nullptr; }));
  test::SetText(field, "3");
  test::PressButton(test::FindControl(window, IDOK));
  ASSERT_TRUE(test::WaitUntilClosed(window));
  EXPECT_EQ(CaretLine(view), 2);
  EXPECT_TRUE(IsWindowEnabled(main_));
  Quit();
}

// The window list of the Window menu and a maximized document's buttons on the menu bar are the frame's own
// commands: the default frame procedure acts on them.
TEST_F(EditorWindow, TheWindowListAndAMaximizedDocumentsButtonsReachTheirDocument) {
  scratch_.Write("app\\QUADE.INI", "[Editor options]\r\nAskBeforeExit=0\r\nMaximizeEditWindows=1\r\n");
  scratch_.Write("one.k", "1\r\n");
  scratch_.Write("two.k", "22\r\n");
  Start("one.k");
  HWND one = WaitForView(3);
  ASSERT_NE(one, nullptr);
  OpenDocument("two.k");
  HWND two = WaitForView(4);
  ASSERT_NE(two, nullptr);
  HWND client = test::FindControl(main_, Id(Control::MdiClient));
  auto active = [&] { return reinterpret_cast<HWND>(SendMessageA(client, WM_MDIGETACTIVE, 0, 0)); };
  ASSERT_TRUE(test::WaitUntil([&] { return active() == GetParent(two); }));

  // The documents are listed in the order they were made.
  test::PostCommand(main_, Id(Control::FirstDocument));
  EXPECT_TRUE(test::WaitUntil([&] { return active() == GetParent(one); }));
  test::PostCommand(main_, Id(Control::FirstDocument) + 1);
  EXPECT_TRUE(test::WaitUntil([&] { return active() == GetParent(two); }));

  // The newly active document is maximized a moment after it is activated.
  ASSERT_TRUE(test::WaitUntil([&] { return IsZoomed(GetParent(two)) != 0; }));
  test::PostCommand(main_, SC_RESTORE);
  EXPECT_TRUE(test::WaitUntil([&] { return !IsZoomed(GetParent(two)); }));
  Quit();
}

TEST_F(EditorWindow, InsertLinePutsAnEmptyLineBelowTheCaretsLine) {
  scratch_.Write("doc.k", "ab\r\ncd\r\n");
  Start("doc.k");
  HWND view = WaitForView(8);
  ASSERT_NE(view, nullptr);
  Sci(view, SCI_GOTOPOS, 1);
  test::PostCommand(main_, Id(Command::InsertLine));
  ASSERT_TRUE(test::WaitUntil([&] { return Sci(view, SCI_GETLENGTH) == 10; }));
  EXPECT_EQ(test::TextOf(view), "ab\r\n\r\ncd\r\n");
  EXPECT_EQ(CaretLine(view), 1);
  EXPECT_EQ(Sci(view, SCI_GETCURRENTPOS), 4);
  test::PostCommand(main_, Id(Command::CloseFile));
  Answer(WaitForBox(" QUADE"), IDNO);
  Quit();
}

// Block Indent and Block Unindent shift the selected lines by one step; Insert Breakpoint opens a line below the
// caret's with a break into the debugger and a bookmark on it.
TEST_F(EditorWindow, TheBlockAndBreakpointCommandsEditTheView) {
  scratch_.Write("app\\QUADE.INI", "[Editor options]\r\nAskBeforeExit=0\r\nUseTabs=0\r\nTabSize=2\r\nIndentSize=2\r\n");
  scratch_.Write("doc.k", "a\r\nb\r\nc\r\n");
  Start("doc.k");
  HWND view = WaitForView(9);
  ASSERT_NE(view, nullptr);
  Sci(view, SCI_SETSEL, 0, 4);
  test::PostCommand(main_, Id(Command::BlockIndent));
  EXPECT_TRUE(test::WaitUntil([&] { return test::TextOf(view) == "  a\r\n  b\r\nc\r\n"; })) << test::TextOf(view);
  test::PostCommand(main_, Id(Command::BlockUnindent));
  EXPECT_TRUE(test::WaitUntil([&] { return test::TextOf(view) == "a\r\nb\r\nc\r\n"; })) << test::TextOf(view);

  Sci(view, SCI_GOTOPOS, 6);  // before "c"
  test::PostCommand(main_, Id(Command::InsertBreakpoint));
  EXPECT_TRUE(test::WaitUntil([&] { return test::TextOf(view) == "a\r\nb\r\nc\r\nASM    int 3\r\n"; }))
      << test::TextOf(view);
  EXPECT_EQ(Sci(view, SCI_MARKERNEXT, 0, 1), 3);
  EXPECT_EQ(Sci(view, SCI_MARKERNEXT, 4, 1), -1);
  test::PostCommand(main_, Id(Command::CloseFile));
  Answer(WaitForBox(" QUADE"), IDNO);
  Quit();
}

// The live processes that this one started, by their names.
std::multiset<std::string> ChildrenOf(DWORD parent) {
  std::multiset<std::string> names;
  base::Handle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  PROCESSENTRY32 entry{sizeof entry};
  for (BOOL more = Process32First(snapshot.get(), &entry); more; more = Process32Next(snapshot.get(), &entry))
    if (entry.th32ParentProcessID == parent) names.insert(base::ToLower(entry.szExeFile));
  return names;
}

// Explore opens the current folder in the explorer, Explorer Search the document's folder.
TEST_F(EditorWindow, ExploreAndExplorerSearchStartTheExplorer) {
  scratch_.Write("doc.k", "x\r\n");
  Start("doc.k");
  ASSERT_NE(WaitForView(3), nullptr);
  size_t explorers = 0;
  for (Command command : {Command::Explore, Command::ExplorerSearch}) {
    test::PostCommand(main_, Id(command));
    EXPECT_TRUE(test::WaitUntil([&] { return ChildrenOf(editor_->id()).count("explorer.exe") > explorers; }))
        << Id(command);
    explorers = ChildrenOf(editor_->id()).count("explorer.exe");
  }
  Quit();
}

}  // namespace

namespace {

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST_F(EditorWindow, SwitchingAndClosingKeepDocumentsMaximizedAndUncoveredAreaIsRepainted) {
  scratch_.Write("one.k", "1\r\n");
  scratch_.Write("two.k", "22\r\n");
  Start("one.k");
  HWND one = WaitForView(3);
  ASSERT_NE(one, nullptr);
  OpenDocument("two.k");
  HWND two = WaitForView(4);
  ASSERT_NE(two, nullptr);
  auto maximizedAndNamed = [&](HWND view, const char* name) {
    return IsZoomed(GetParent(view)) && EndsWith(test::TextOf(main_), scratch_.Path(name) + "]");
  };
  ASSERT_TRUE(test::WaitUntil([&] { return maximizedAndNamed(two, "two.k"); })) << test::TextOf(main_);

  // Switch Window, Ctrl+W, goes to the other document and leaves it maximized; the frame's caption follows.
  const int kSwitchWindow = Id(Command::SwitchWindow);
  test::PostCommand(main_, kSwitchWindow);
  EXPECT_TRUE(test::WaitUntil([&] { return maximizedAndNamed(one, "one.k"); })) << test::TextOf(main_);
  // Closing it leaves the other one maximized.
  test::PostCommand(main_, kClose);
  ASSERT_TRUE(test::WaitUntil([&] { return !IsWindow(one); }));
  EXPECT_TRUE(test::WaitUntil([&] { return maximizedAndNamed(two, "two.k"); })) << test::TextOf(main_);

  // What no document covers shows the area's own background: beside a document that was restored from maximized
  // size, and everywhere once the last one is closed.
  HWND client = test::FindControl(main_, Id(Control::MdiClient));
  auto backgroundOutside = [&](RECT covered) {
    RECT area;
    GetClientRect(client, &area);
    for (int x = 5; x < area.right - 5; x += 37) {
      for (int y = 5; y < area.bottom - 5; y += 29) {
        if (PtInRect(&covered, {x, y})) continue;
        if (test::PixelAt(client, {x, y}) != GetSysColor(COLOR_APPWORKSPACE)) return false;
      }
    }
    return true;
  };
  SendMessageA(client, WM_MDIRESTORE, reinterpret_cast<WPARAM>(GetParent(two)), 0);
  ASSERT_TRUE(test::WaitUntil([&] { return !IsZoomed(GetParent(two)); }));
  RECT document = test::PlaceOf(GetParent(two));
  InflateRect(&document, 2, 2);
  EXPECT_TRUE(test::WaitUntil([&] { return backgroundOutside(document); })) << "the maximized picture stays";
  test::PostCommand(main_, kClose);
  ASSERT_TRUE(test::WaitUntil([&] { return !IsWindow(two); }));
  EXPECT_TRUE(test::WaitUntil([&] { return backgroundOutside({}); })) << "the last document's picture stays";

  // With one document there is nowhere to switch to: it stays as it was.
  OpenDocument("one.k");
  one = WaitForView(3);
  ASSERT_NE(one, nullptr);
  ASSERT_TRUE(test::WaitUntil([&] { return maximizedAndNamed(one, "one.k"); })) << test::TextOf(main_);
  test::PostCommand(main_, kSwitchWindow);
  // Show Console, only to know that the switch was handled before it.
  test::PostCommand(main_, Id(Command::ShowConsole));
  ASSERT_TRUE(test::WaitUntil([&] { return IsWindowVisible(test::FindControl(main_, Id(Control::ConsoleList))); }));
  EXPECT_TRUE(maximizedAndNamed(one, "one.k")) << test::TextOf(main_);
  test::PostCommand(main_, kClose);
  ASSERT_TRUE(test::WaitUntil([&] { return !IsWindow(one); }));
  EXPECT_TRUE(test::WaitUntil([&] { return backgroundOutside({}); })) << "the last document's picture stays";
  Quit();
}

}  // namespace

// The character map runs its own loop; Escape closes it like its close box, and the editor takes keys again.
TEST_F(EditorWindow, EscapeClosesTheCharacterMap) {
  scratch_.Write("c.k", "x\r\n");
  Start("c.k");
  ASSERT_NE(WaitForView(3), nullptr);
  test::PostCommand(main_, Id(Command::CharMap));
  HWND map = test::WaitForWindow({"", " ANSI Character Map for ", editor_->id()});
  ASSERT_NE(map, nullptr);
  EXPECT_FALSE(IsWindowEnabled(main_));
  test::Activate(map);
  test::PressKeys({VK_ESCAPE});
  EXPECT_TRUE(test::WaitUntilClosed(map));
  EXPECT_TRUE(IsWindowEnabled(main_));
  Quit();
}

namespace {

struct BoxSearch {
  DWORD process;
  std::vector<HWND> found;
};

BOOL CALLBACK CollectBox(HWND window, LPARAM data) {
  auto& search = *reinterpret_cast<BoxSearch*>(data);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner == search.process && IsWindowVisible(window) && test::ClassOf(window) == test::kDialogClass)
    search.found.push_back(window);
  return TRUE;
}

// The dialog windows the process shows.
std::vector<HWND> VisibleBoxes(DWORD process) {
  BoxSearch search{process, {}};
  EnumWindows(CollectBox, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::string BoxTextOf(HWND box) { return box ? test::TextOf(test::FindControl(box, 0xFFFF)) : std::string(); }

TEST_F(EditorWindow, ASecondCloseWhileAQuestionIsOpenWaitsForItsAnswer) {
  scratch_.Write("app\\quade.lfs", "");
  scratch_.Write("doc.k", "old\r\n");
  Start("doc.k");
  HWND view = WaitForView(5);
  ASSERT_NE(view, nullptr);
  Type(view, "x");
  PostMessageA(main_, WM_CLOSE, 0, 0);
  HWND box = WaitForBox(" QUADE");
  ASSERT_NE(box, nullptr);
  // The session ends and the task bar closes the window while the user still reads the question.
  PostMessageA(main_, WM_QUERYENDSESSION, 0, 0);
  PostMessageA(main_, WM_CLOSE, 0, 0);
  Sleep(1500);
  EXPECT_EQ(VisibleBoxes(editor_->id()).size(), 1u);
  Answer(box, IDYES);
  std::optional<uint32_t> code = editor_->WaitForExit();
  ASSERT_TRUE(code);
  EXPECT_EQ(*code, 0u);
  EXPECT_EQ(scratch_.Read("doc.k"), "old\r\nx");
}

// The system's question before a file is replaced, whatever its caption.
HWND WaitForReplaceQuestion(DWORD process) {
  HWND found = nullptr;
  EXPECT_TRUE(test::WaitUntil([&] {
    for (HWND box : VisibleBoxes(process))
      if (BoxTextOf(box).find("already exists") != std::string::npos) found = box;
    return found != nullptr;
  }));
  return found;
}

// Save File As with a name typed into the system's dialog.
void SaveAs(HWND main, DWORD process, const std::string& path) {
  test::PostCommand(main, Id(Command::SaveFileAs));
  HWND dialog = test::WaitForWindow({test::kDialogClass, "Save As", process});
  ASSERT_NE(dialog, nullptr);
  test::SetText(test::FindControl(dialog, "Edit"), path);
  test::PressButton(test::FindControl(dialog, "Button", "&Save"));
}

TEST_F(EditorWindow, SaveAsRefusesAnOpenDocumentsFileAndAFailedSaveKeepsTheOlderBackup) {
  scratch_.Write("app\\quade.lfs", "");
  scratch_.Write("one.k", "one\r\n");
  scratch_.Write("two.k", "two\r\n");
  const std::string locked = scratch_.Write("locked.k", "locked\r\n");
  scratch_.Write("locked.k.bak", "older\r\n");
  SetFileAttributesA(locked.c_str(), FILE_ATTRIBUTE_READONLY);
  Start("one.k");
  HWND one = WaitForView(5);
  ASSERT_NE(one, nullptr);
  OpenDocument("two.k");
  HWND two = WaitForView(5);
  ASSERT_NE(two, nullptr);

  SaveAs(main_, editor_->id(), scratch_.Path("one.k"));
  Answer(WaitForReplaceQuestion(editor_->id()), IDYES);
  HWND box = WaitForBox(" SaveFile Error");
  EXPECT_NE(BoxTextOf(box).find("open in another document"), std::string::npos) << BoxTextOf(box);
  Answer(box, IDOK);
  EXPECT_EQ(scratch_.Read("one.k"), "one\r\n");
  EXPECT_EQ(test::TextOf(GetParent(two)), scratch_.Path("two.k"));

  SaveAs(main_, editor_->id(), locked);
  Answer(WaitForReplaceQuestion(editor_->id()), IDYES);
  Answer(WaitForBox(" SaveFile Error"), IDOK);
  EXPECT_EQ(scratch_.Read("locked.k"), "locked\r\n");
  EXPECT_EQ(scratch_.Read("locked.k.bak"), "older\r\n");
  SetFileAttributesA(locked.c_str(), FILE_ATTRIBUTE_NORMAL);
  Quit();
}

TEST_F(EditorWindow, AFileNamedByItsShortNameIsTheDocumentAlreadyOpen) {
  scratch_.Write("app\\quade.lfs", "");
  scratch_.Write("a long name.k", "abc\r\n");
  Start("\"a long name.k\"");
  HWND view = WaitForView(5);
  ASSERT_NE(view, nullptr);
  char shortName[MAX_PATH] = {};
  ASSERT_NE(GetShortPathNameA(scratch_.Path("a long name.k").c_str(), shortName, MAX_PATH), 0u);
  ASSERT_NE(std::string(shortName), scratch_.Path("a long name.k"));
  Type(view, "x");
  test::Program second("\"" + scratch_.Path("app\\quade.exe") + "\" " + shortName, scratch_.folder());
  // The open document is asked about, since it holds changes, rather than a second one made.
  Answer(WaitForBox("Reload existing file"), IDNO);
  ASSERT_TRUE(second.WaitForExit());
  EXPECT_EQ(DocumentCount(main_), 1);
  EXPECT_EQ(test::TextOf(GetParent(view)), scratch_.Path("a long name.k"));
  test::PostCommand(main_, kClose);
  Answer(WaitForBox(" QUADE"), IDNO);
  Quit();
}

}  // namespace
