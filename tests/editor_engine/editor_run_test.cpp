// The real quade.exe with the real toolchain, driven as a programmer would: a source with an error is
// compiled, the console's error line leads to the error, the error is mended, and the program is compiled,
// built and started from the editor until it leaves its mark on the disk.

#include <windows.h>

#include <Scintilla.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "base/file.h"
#include "editor/commands/command_table.h"
#include "tests/harness/desktop.h"
#include "tests/harness/scratch.h"

namespace {

using quade::Command;
using quade::Control;
using quade::Id;

constexpr int kCompile = Id(Command::Compile), kBuild = Id(Command::Build), kBuildDebug = Id(Command::BuildDebug),
              kExecute = Id(Command::Execute), kBuildStaticLibrary = Id(Command::StaticLibrary);
constexpr int kConsoleList = Id(Control::ConsoleList);
constexpr int kFind = Id(Command::Find), kReplace = Id(Command::Replace), kShowBrowser = Id(Command::ShowBrowser),
              kBrowser = Id(Control::Browser);
constexpr int kFindInFiles = Id(Command::FindInFiles), kFolderField = Id(Control::PanelFolder),
              kWordsField = Id(Control::PanelText), kSearchNow = Id(Control::PanelSearchNow),
              kClosePanel = Id(Control::PanelClose);
constexpr int kFindCombo = 1152, kReplaceCombo = 1153, kFromTop = 1028, kReplaceAll = 1025;

LRESULT Sci(HWND view, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  DWORD_PTR result = 0;
  SendMessageTimeoutA(view, message, wParam, lParam, SMTO_BLOCK, 5000, &result);
  return static_cast<LRESULT>(result);
}

// The console's lines, read as wide text: only that form crosses between processes whole.
std::vector<std::string> ConsoleLines(HWND list) {
  std::vector<std::string> lines;
  const auto count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    std::array<wchar_t, 2048> line{};
    if (SendMessageW(list, LB_GETTEXTLEN, i, 0) < static_cast<LRESULT>(line.size())) {
      SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(line.data()));
    }
    std::array<char, 4096> narrow{};
    WideCharToMultiByte(CP_ACP, 0, line.data(), -1, narrow.data(), narrow.size(), nullptr, nullptr);
    lines.emplace_back(narrow.data());
  }
  return lines;
}

// The index of the console's last line once it reads `finish`, or -1 if it never does.
int WaitForFinishedRun(HWND list, std::string_view finish = "> Execution finished.") {
  int last = -1;
  const bool finished = test::WaitUntil([&] {
    const std::vector<std::string> lines = ConsoleLines(list);
    last = static_cast<int>(lines.size()) - 1;
    return !lines.empty() && lines.back() == finish;
  });
  return finished ? last : -1;
}

class EditorRun : public testing::Test {
 protected:
  void SetUp() override {
    CreateDirectoryA(scratch_.Path("app").c_str(), nullptr);
    const std::string bin = test::InstallPath("bin") + "\\";
    for (const char* file : {"quade.exe", "scilexer.dll", "tilebar.dll"}) {
      ASSERT_TRUE(CopyFileA((bin + file).c_str(), scratch_.Path(std::string("app\\") + file).c_str(), FALSE)) << file;
    }
    scratch_.Write("app\\QUADE.INI",
                   "[Editor options]\r\nAskBeforeExit=0\r\nReloadFilesAtStartup=0\r\n"
                   "[Compiler options]\r\nKVRPath=" +
                       bin + "kova.exe\r\nDisplayResults=1\r\n");
  }

  void Start(const std::string& file) {
    editor_ = std::make_unique<test::Program>(
        "\"" + scratch_.Path("app\\quade.exe") + "\" \"" + scratch_.Path(file) + "\"", scratch_.folder());
    main_ = editor_->WaitForWindow("QUADE");
    ASSERT_NE(main_, nullptr);
  }

  HWND WaitForView(LRESULT length) {
    HWND view = nullptr;
    EXPECT_TRUE(test::WaitUntil([&] {
      view = test::FindControl(main_, "Scintilla");
      return view && Sci(view, SCI_GETLENGTH) == length;
    })) << "no view of "
        << length << " bytes";
    return view;
  }

  // Runs a command of the Run menu and gives the console's lines once it has finished.
  std::vector<std::string> Run(int command, std::string_view finish = "> Execution finished.") {
    const HWND list = test::FindControl(main_, kConsoleList);
    EXPECT_NE(list, nullptr);
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    test::PostCommand(main_, command);
    EXPECT_GE(WaitForFinishedRun(list, finish), 0) << "command " << command;
    return ConsoleLines(list);
  }

  test::Scratch scratch_;
  std::unique_ptr<test::Program> editor_;
  HWND main_ = nullptr;
};

TEST_F(EditorRun, CompileJumpToTheErrorMendBuildAndExecute) {
  const std::string source =
      "CONSOLE\r\nDECLARE FUNCTION Entry ()\r\n\r\nFUNCTION Entry ()\r\n  SLONG f\r\n"
      "  f = OPEN(\"done.txt\", 3) +\r\n  PRINT [f], \"built by the editor\"\r\n  CLOSE(f)\r\nEND FUNCTION\r\n";
  scratch_.Write("prog.k", source);
  ASSERT_NO_FATAL_FAILURE(Start("prog.k"));
  const HWND view = WaitForView(static_cast<LRESULT>(source.size()));
  ASSERT_NE(view, nullptr);

  std::vector<std::string> lines = Run(kCompile);
  ASSERT_FALSE(lines.empty());
  EXPECT_TRUE(lines[0].starts_with("> Executing: ")) << lines[0];
  int error = -1;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].find("prog.k(6)") != std::string::npos) error = static_cast<int>(i);
  }
  ASSERT_GE(error, 0) << "no error line for line 6";

  // A double-click on the error line puts the caret on the line of the error.
  const HWND list = test::FindControl(main_, kConsoleList);
  SendMessageA(list, LB_SETCURSEL, error, 0);
  SendMessageA(GetParent(list), WM_COMMAND, MAKEWPARAM(kConsoleList, LBN_DBLCLK), reinterpret_cast<LPARAM>(list));
  ASSERT_TRUE(test::WaitUntil([&] { return Sci(view, SCI_LINEFROMPOSITION, Sci(view, SCI_GETCURRENTPOS)) == 5; }));

  // A source with errors never becomes a program: Build stops at the listing and says why.
  lines = Run(kBuild);
  EXPECT_FALSE(scratch_.Has("prog.exe"));
  EXPECT_TRUE(std::ranges::any_of(lines, [](const std::string& line) {
    return line.find("kova did not compile") != std::string::npos;
  })) << "Build of a failed compile gave no reason";

  // Mend it: the line loses its stray " +".
  test::Activate(main_);
  SetFocus(view);
  test::PressKeys({VK_END});
  test::PressKeys({VK_BACK});
  test::PressKeys({VK_BACK});
  ASSERT_TRUE(test::WaitUntil([&] { return Sci(view, SCI_GETLENGTH) == static_cast<LRESULT>(source.size() - 2); }));

  lines = Run(kCompile);
  for (const std::string& line : lines) EXPECT_EQ(line.find("Error"), std::string::npos) << line;
  EXPECT_TRUE(scratch_.Has("prog.mak"));
  EXPECT_EQ(scratch_.Read("prog.k").size(), source.size() - 2) << "Compile saves the mended source first";

  Run(kBuild);
  ASSERT_TRUE(scratch_.Has("prog.exe"));
  test::PostCommand(main_, kExecute);
  // The program holds its file open until it ends, so the file is read only once it can be.
  std::optional<std::string> mark;
  EXPECT_TRUE(test::WaitUntil([&] {
    mark = base::ReadWholeFile(scratch_.Path("done.txt"));
    return mark && !mark->empty();
  }));
  EXPECT_EQ(mark.value_or(""), "built by the editor\n");

  const HWND listAgain = test::FindControl(main_, kConsoleList);
  SendMessageA(listAgain, LB_RESETCONTENT, 0, 0);
  test::PostCommand(main_, kBuildDebug);
  EXPECT_TRUE(test::WaitUntil([&] {
    const std::vector<std::string> debugLines = ConsoleLines(listAgain);
    return !debugLines.empty() && debugLines.back() == "> Build Debug finished.";
  }));
  EXPECT_NE(scratch_.Read("prog_debug.mak").find("/DEBUG:FULL /DEBUGTYPE:COFF"), std::string::npos);
}

// A source with thousands of errors: the console takes their lines at once and shows the last of them. Drawn
// line by line, they held the editor for a minute and more; the compiler itself needs about a second.
TEST_F(EditorRun, ThousandsOfErrorLinesFillTheConsoleAtOnce) {
  std::string source = "CONSOLE\r\nDECLARE FUNCTION Entry ()\r\nFUNCTION Entry ()\r\n";
  for (int i = 0; i < 3000; ++i) source += "  x = \r\n";
  source += "END FUNCTION\r\n";
  scratch_.Write("prog.k", source);
  ASSERT_NO_FATAL_FAILURE(Start("prog.k"));
  ASSERT_NE(WaitForView(static_cast<LRESULT>(source.size())), nullptr);

  const ULONGLONG started = GetTickCount64();
  const std::vector<std::string> lines = Run(kCompile);
  EXPECT_LT(GetTickCount64() - started, 30000u);
  EXPECT_EQ(std::ranges::count_if(lines, [](const std::string& line) { return line.find("prog.k(") != line.npos; }),
            3000);
  const HWND list = test::FindControl(main_, kConsoleList);
  RECT last{}, client{};
  SendMessageA(list, LB_GETITEMRECT, lines.size() - 1, reinterpret_cast<LPARAM>(&last));
  GetClientRect(list, &client);
  EXPECT_TRUE(last.top >= 0 && last.bottom <= client.bottom) << last.top << ' ' << last.bottom;
}

// The function browser jumps to the function clicked; Find goes from match to match and Replace All, from the top,
// changes them all, with the text searched kept in the dialogs' history.
TEST_F(EditorRun, TheBrowserAndTheSearchDialogsWorkOnTheDocument) {
  const std::string source =
      "FUNCTION Area ()\r\nEND FUNCTION\r\n\r\nDECLARE FUNCTION Entry ()\r\n\r\nFUNCTION Entry ()\r\n"
      "  Area ()\r\nEND FUNCTION\r\n";
  scratch_.Write("prog.k", source);
  ASSERT_NO_FATAL_FAILURE(Start("prog.k"));
  const HWND view = WaitForView(static_cast<LRESULT>(source.size()));
  ASSERT_NE(view, nullptr);

  test::PostCommand(main_, kShowBrowser);
  const HWND tree = test::FindControl(main_, kBrowser);
  ASSERT_NE(tree, nullptr);
  ASSERT_TRUE(test::WaitUntil([&] { return SendMessageA(tree, TVM_GETCOUNT, 0, 0) == 2; }));
  // The roots are sorted, Area before Entry; a click on a label goes to its FUNCTION line, the first line too.
  const auto itemHeight = static_cast<LONG>(SendMessageA(tree, TVM_GETITEMHEIGHT, 0, 0));
  test::Activate(main_);
  test::Click(tree, {30, itemHeight * 3 / 2});
  EXPECT_TRUE(test::WaitUntil([&] { return Sci(view, SCI_LINEFROMPOSITION, Sci(view, SCI_GETCURRENTPOS)) == 5; }));
  test::Click(tree, {30, itemHeight / 2});
  EXPECT_TRUE(test::WaitUntil([&] { return Sci(view, SCI_LINEFROMPOSITION, Sci(view, SCI_GETCURRENTPOS)) == 0; }));

  Sci(view, SCI_GOTOPOS, 0);
  test::PostCommand(main_, kFind);
  HWND dialog = test::WaitForWindow({test::kDialogClass, "Find", editor_->id()});
  ASSERT_NE(dialog, nullptr);
  test::SetText(GetDlgItem(dialog, kFindCombo), "Area");
  for (const size_t match : {source.find("Area"), source.find("Area", source.find("Area") + 1)}) {
    test::PressButton(GetDlgItem(dialog, IDOK));
    EXPECT_TRUE(test::WaitUntil([&] { return Sci(view, SCI_GETSELECTIONSTART) == static_cast<LRESULT>(match); }))
        << match;
  }
  test::PressButton(GetDlgItem(dialog, IDCANCEL));
  ASSERT_TRUE(test::WaitUntilClosed(dialog));

  // With no selection and the caret at the end, only "From the top" finds anything to replace.
  Sci(view, SCI_SETEMPTYSELECTION, Sci(view, SCI_GETLENGTH));
  test::PostCommand(main_, kReplace);
  dialog = test::WaitForWindow({test::kDialogClass, "Replace", editor_->id()});
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(SendDlgItemMessageA(dialog, kFindCombo, CB_GETCOUNT, 0, 0), 1) << "searched twice, listed once";
  test::SetText(GetDlgItem(dialog, kReplaceCombo), "Sz");
  test::PressButton(GetDlgItem(dialog, kFromTop));
  test::PressButton(GetDlgItem(dialog, kReplaceAll));
  const HWND count = test::WaitForWindow({test::kDialogClass, "Replace all", editor_->id()});
  ASSERT_NE(count, nullptr);
  EXPECT_NE(test::FindControl(count, "Static", "2 replacements\t"), nullptr);
  test::PressButton(test::FindControl(count, "Button"));
  EXPECT_EQ(Sci(view, SCI_GETLENGTH), static_cast<LRESULT>(source.size() - 2 * 2));
  test::PressButton(GetDlgItem(dialog, IDCANCEL));
}

// The find band opens above the status bar with its fields, and Search Now lists the files that hold the words.
TEST_F(EditorRun, FindInFilesSearchesFromItsBand) {
  scratch_.Write("tree\\a.k", "alpha beta");
  scratch_.Write("tree\\b.k", "alpha");
  scratch_.Write("prog.k", "alpha\r\n");
  ASSERT_NO_FATAL_FAILURE(Start("prog.k"));
  ASSERT_NE(WaitForView(7), nullptr);

  const HWND folder = test::FindControl(main_, kFolderField);
  ASSERT_NE(folder, nullptr);
  EXPECT_FALSE(IsWindowVisible(folder));
  test::PostCommand(main_, kFindInFiles);
  // The controls are shown first and placed by the layout that follows.
  ASSERT_TRUE(test::WaitUntil([&] { return IsWindowVisible(folder) && test::PlaceOf(folder).top > 0; }));
  const RECT band = test::PlaceOf(folder), status = test::PlaceOf(test::FindControl(main_, "msctls_statusbar32"));
  EXPECT_LT(band.bottom, status.top) << "the band stands above the status bar";
  EXPECT_GT(band.top, status.top - 110);

  test::SetText(folder, scratch_.Path("tree"));
  test::SetText(test::FindControl(main_, kWordsField), "alpha not beta");
  const HWND list = test::FindControl(main_, kConsoleList);
  test::PressButton(test::FindControl(main_, kSearchNow));
  ASSERT_GE(WaitForFinishedRun(list, "> 2 files searched."), 0);
  const std::vector<std::string> lines = ConsoleLines(list);
  EXPECT_EQ(std::ranges::count(lines, scratch_.Path("tree\\b.k") + "(-1): Match found at(0)"), 1);
  EXPECT_TRUE(std::ranges::none_of(lines, [](const std::string& line) { return line.find("a.k(") != line.npos; }));
  // The console takes all of its pane but the top 160 pixels, which the documents keep.
  const HWND splitter = test::FindControl(main_, "tilebarctrl");
  RECT pane{};
  ASSERT_TRUE(splitter && GetClientRect(splitter, &pane));
  EXPECT_EQ(SendMessageA(splitter, WM_USER + 6, 0, 0), std::max(0L, pane.bottom - 160));

  test::PostCommand(main_, kClosePanel);
  EXPECT_TRUE(test::WaitUntil([&] { return IsWindowVisible(folder) == FALSE; }));
}

// Copies the files of one folder of the install into the same folder of a copy.
bool CopyInstallFolder(const std::string& install, const std::string& copy, const std::string& folder) {
  CreateDirectoryA((copy + "\\" + folder).c_str(), nullptr);
  WIN32_FIND_DATAA found{};
  const HANDLE search = FindFirstFileA((install + "\\" + folder + "\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return false;
  bool copied = true;
  do {
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    const std::string name = "\\" + folder + "\\" + found.cFileName;
    copied = CopyFileA((install + name).c_str(), (copy + name).c_str(), FALSE) && copied;
  } while (FindNextFileA(search, &found));
  FindClose(search);
  return copied;
}

// Build Static Library runs kslab, found on the program search path, on a real library source. What kslab
// installs goes into a copy of the install's library and declaration folders, named by KVRDIR.
TEST_F(EditorRun, BuildStaticLibraryInstallsTheLibrary) {
  const std::string install = test::InstallPath("");
  const std::string copy = scratch_.Path("kova");
  CreateDirectoryA(copy.c_str(), nullptr);
  for (const char* folder : {"lib", "include", "templates"}) {
    ASSERT_TRUE(CopyInstallFolder(install, copy, folder)) << folder;
  }
  const std::optional<std::string> library = base::ReadWholeFile(SHAPES_LIBRARY);
  ASSERT_TRUE(library);
  scratch_.Write("shapes.kl", *library);
  SetEnvironmentVariableA("KVRDIR", copy.c_str());
  Start("shapes.kl");
  SetEnvironmentVariableA("KVRDIR", install.c_str());
  ASSERT_NE(main_, nullptr);
  ASSERT_NE(WaitForView(static_cast<LRESULT>(library->size())), nullptr);

  const std::vector<std::string> lines = Run(kBuildStaticLibrary, ">Kslab.exe finished.");
  ASSERT_FALSE(lines.empty());
  EXPECT_TRUE(lines[0].starts_with("> Executing: Kslab.exe \"")) << lines[0];
  EXPECT_TRUE(
      std::ranges::any_of(lines, [](const std::string& line) { return line.starts_with("Library completed."); }));
  const HWND list = test::FindControl(main_, kConsoleList);
  const auto last = static_cast<LRESULT>(lines.size()) - 1;
  EXPECT_TRUE(test::WaitUntil([&] { return SendMessageA(list, LB_GETCURSEL, 0, 0) == last; }))
      << "the console's last line is selected";
  EXPECT_TRUE(scratch_.Has("static\\shapes_s.lib"));
  EXPECT_TRUE(scratch_.Has("kova\\lib\\shapes_s.lib"));
  EXPECT_TRUE(scratch_.Has("kova\\include\\shapes_s.dec"));
  EXPECT_EQ(GetFileAttributesA((install + "\\lib\\shapes_s.lib").c_str()), INVALID_FILE_ATTRIBUTES);
}

}  // namespace
