// The engine on real views of the editing component, in a window of the test's own, with the shell's services
// played by the fixture. Message boxes and console lines are caught instead of shown.

#include "editor/engine/engine.h"

#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/ascii.h"
#include "base/file.h"
#include "base/path.h"
#include "base/process.h"
#include "editor/commands/command_table.h"
#include "editor/engine/state.h"
#include "editor/engine/view.h"
#include "editor/files/system_files.h"
#include "editor/text/fold_levels.h"
#include "tests/editor_files/fakes.h"
#include "tests/harness/scratch.h"

namespace quade::engine {
namespace {

// Unix paths come in through SCILEXER_DLL and FAKE_TOOL, while the Win32 calls below take Windows
// ones. Wine shows the Unix root as drive Z:, so "/a/b.dll" becomes "Z:\a\b.dll". The path must be
// absolute: "b.dll" would give "Z:b.dll", which is relative to that drive's current folder.
std::string WindowsPath(std::string_view unixPath) { return "Z:" + base::ReplaceAll(unixPath, "/", "\\"); }

// The frame passes its views' notifications on, as a document window does.
LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // An SCNotification begins with the NMHDR that WM_NOTIFY carries, so the cast holds for messages
  // from a view. The sender is taken from hwndFrom and not from active_, because a view that isn't
  // active can notify too.
  if (message == WM_NOTIFY) {
    const auto* notification = reinterpret_cast<const SCNotification*>(lParam);
    return OnEditorNotify(static_cast<HWND>(notification->nmhdr.hwndFrom), *notification);
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

// Each test gets a fixture of its own. The engine reaches it through the callbacks given to
// SetHost, which read the members when they are called, so a test steers the engine by changing
// options_, path_, active_, formAnswers_ or declined_ and checks what was gathered in console_,
// messages_ and status_. view_ stays the first view of the test, while active_ is the one the
// engine is told about and moves when a document is opened.
class EngineTest : public ::testing::Test {
 protected:
  // Loading the library registers the window class "Scintilla"; without it NewView would get null
  // handles. It is loaded once and stays for the whole process.
  static void SetUpTestSuite() { ASSERT_TRUE(LoadLibraryA(WindowsPath(SCILEXER_DLL).c_str())); }

  void SetUp() override {
    WNDCLASSA frameClass{};
    frameClass.lpfnWndProc = FrameProc;
    frameClass.lpszClassName = "EngineTestFrame";
    // From the second test on this fails, because the class is registered already. The result is
    // ignored, since the first registration goes on serving.
    RegisterClassA(&frameClass);
    // The frame is made without WS_VISIBLE, so its views stay off the screen although they have
    // that style themselves.
    frame_ = CreateWindowExA(0, "EngineTestFrame", "frame", WS_OVERLAPPEDWINDOW, 0, 0, 600, 400, nullptr, nullptr,
                             nullptr, nullptr);
    view_ = NewView();
    active_ = view_;
    // This names a place in the scratch folder where nothing lies until InstallTool puts a program
    // there. Tests of a missing compiler rely on that.
    options_.compiler.KVRPath = scratch_.Path("bin\\kova.exe");
    // The folding tests fold; a first start does not.
    options_.folding.FoldingLevel = 1;
    // The answers are fixed so that no test waits for a user. saveActive reports success without
    // writing, so a test whose command reads the file from disk has to write it itself. ask says
    // Yes unless the question begins with declined_. disk_ is passed by address and has to live as
    // long as the host uses it, which it does as a member.
    SetHost({.mainWindow = frame_,
             .findBand = frame_,
             .statusText = [this](int part, std::string_view text) { status_.emplace_back(part, text); },
             .functionFinder = nullptr,
             .activeView = [this] { return active_; },
             .activePath = [this] { return path_; },
             .saveActive = [] { return true; },
             .options = [this] { return options_; },
             .consoleClear =
                 [this] {
                   // A clear also forgets the selection, so a selected_ other than -1 stems from
                   // the run that filled the console last.
                   console_.clear();
                   selected_ = -1;
                 },
             .consoleShow = [] {},
             .consoleAdd = [this](std::string_view line) { console_.emplace_back(line); },
             .consoleSelectLast = [this] { selected_ = static_cast<int>(console_.size()) - 1; },
             .message = [this](std::string_view text, std::string_view, UINT) { messages_.emplace_back(text); },
             .ask = [this](std::string_view text, std::string_view) { return !text.starts_with(declined_); },
             .form =
                 [this](FormRequest& form) {
                   forms_.push_back(form.title);
                   // Fields and answers are matched by position, and the shorter list ends the
                   // loop: a form with more fields than answers keeps the text it came with in the
                   // rest.
                   for (size_t i = 0; i < form.fields.size() && i < formAnswers_.size(); ++i) {
                     form.fields[i].text = formAnswers_[i];
                   }
                   form.checked = true;
                   // With no answers set the form counts as cancelled, which is the state a test
                   // starts in.
                   return !formAnswers_.empty();
                 },
             .openDocument = [this](const std::string& path) { return OpenDocument(path); },
             .files = &disk_});
    // The options reach the engine through the host, so the first document can be opened only
    // after SetHost.
    Open("prog.k", "");
  }

  // Destroying the frame destroys its child windows with it, so views made by NewView need no
  // cleanup of their own.
  void TearDown() override { DestroyWindow(frame_); }

  // The view is a child of frame_, which makes FrameProc the receiver of its notifications. The
  // frame must therefore exist first.
  HWND NewView() {
    return CreateWindowExA(0, "Scintilla", "", WS_CHILD | WS_VISIBLE, 0, 0, 600, 400, frame_, nullptr, nullptr,
                           nullptr);
  }

  // Puts the text into the active view as the shell does after loading a file of that name.
  void Open(std::string_view name, std::string_view text) {
    // The order matters. The name decides the lexer and the looks, as prog.asm against prog.k
    // shows, so the settings come before the text. Setting the text marks the document as changed,
    // so the save point has to follow it. The text goes into view_, whatever active_ is at the
    // time.
    path_ = scratch_.Path(name);
    ApplyEditorSettings(view_, path_);
    View(view_).SetText(std::string(text));
    View(view_).Call(SCI_SETSAVEPOINT);
    ViewLoaded(view_);
    // The hidden view paints nothing, so it asks for styles only when told to.
    View(view_).Call(SCI_COLOURISE, 0, -1);
  }

  // What the shell does for the engine: a file that is open already is activated, not read again.
  bool OpenDocument(const std::string& path) {
    // Views are kept by path. A second call for a path switches to the view it already has and
    // leaves the text alone, so a caller that has rewritten the file must renew the view itself;
    // the hex dump test depends on this. Documents put into view_ by Open are not in the map.
    if (!opened_.contains(path)) {
      const std::optional<std::string> bytes = base::ReadWholeFile(path);
      // Returning before the map is touched leaves active_ and path_ on the old document and makes
      // no entry, so a later call tries the file again.
      if (!bytes) return false;
      opened_[path] = NewView();
      ApplyEditorSettings(opened_[path], path);
      View(opened_[path]).SetText(*bytes);
    }
    active_ = opened_[path];
    path_ = path;
    return true;
  }

  // Puts the fake tool into the folder of the configured compiler, under the name the engine will
  // look for. A folder that exists already is no error, and an older copy is overwritten. A failed
  // ASSERT here ends this helper but not the test that called it.
  void InstallTool(std::string_view name) {
    CreateDirectoryA(scratch_.Path("bin").c_str(), nullptr);
    ASSERT_TRUE(CopyFileA(WindowsPath(FAKE_TOOL).c_str(), scratch_.Path(base::Concat("bin\\", name)).c_str(), FALSE));
  }

  // Hands the notification to the engine directly, without a window message. The view is the
  // sender argument, so tests may leave nmhdr.hwndFrom empty.
  void Notify(HWND sender, SCNotification notification) { OnEditorNotify(sender, notification); }

  // The folder's path holds a blank, so command lines built from it show whether the quoting
  // works.
  test::Scratch scratch_;
  SystemFiles disk_;
  testing::MemoryFiles memory_;  // a disk that tests put in the host's place to make it fail
  // Tests that make a second view set active_ to say which one the engine should act on; Open
  // leaves it unchanged.
  HWND frame_ = nullptr, view_ = nullptr, active_ = nullptr;
  std::string path_;
  std::map<std::string, HWND> opened_;
  Options options_;
  // Messages pile up over a whole test. Where a test runs several cases and counts messages, it
  // clears the list between them.
  std::vector<std::string> console_, messages_;
  int selected_ = -1;                                // the console line the engine last selected
  std::vector<std::pair<int, std::string>> status_;  // each text shown in a part of the status bar
  // The answers fill the fields of the next form in order. They stay set, so later forms in the
  // same test get them again until they are replaced.
  std::vector<std::string> forms_, formAnswers_;
  std::string declined_ = "Do you want to first backup";  // questions that begin so are answered No
};

TEST_F(EngineTest, ColoursKovaSourceByTheLexer) {
  // The escaped quote doesn't end the string, so "a\"b" is one piece with style 4. An apostrophe
  // has two meanings here: before "note" it opens a comment, style 1, while in 'A' it encloses a
  // character, style 16.
  Open("prog.k", "PRINT \"a\\\"b\" ' note\r\nx = 'A'\r\n$$TRUE+1\r\nFUNCTION Area (w)\r\nEND FUNCTION\r\ny = Area");
  const View view(view_);
  const std::string text = view.Text();
  const struct {
    std::string_view piece;
    int style;
  } cases[] = {{"PRINT", 3},   {"\"a\\\"b\"", 4}, {"' note", 1}, {"=", 6}, {"'A'", 16},
               {"$$TRUE", 13}, {"+", 6},          {"1", 2},      {"y", 0}, {"Area\0", 17}};
  for (const auto& [piece, style] : cases) {
    // The last case is the second Area, which the lexer knows as a function of the document.
    const size_t at = piece.back() == '\0' ? text.rfind("Area") : text.find(piece);
    ASSERT_NE(at, text.npos) << piece;
    for (size_t i = 0; i < piece.size() && piece[i] != '\0'; ++i) {
      // Every character of the piece is checked, because a style that starts late or stops early
      // would pass a test of the first one alone.
      EXPECT_EQ(view.Call(SCI_GETSTYLEAT, at + i), style) << piece << " at " << i;
    }
  }
}

TEST_F(EngineTest, AViewTakesItsLooksFromTheColourAndEditorOptions) {
  ColorOptions& colours = options_.colours;
  // The three bytes differ, so a mix-up of red and blue would show. The options have to be set
  // before Open, which is when the view takes them over.
  colours.CaretLineBackColor = 0x123456;
  colours[Style::Default].FontName = "Courier New";
  colours[Style::Keyword].FontName = "Unused Face";  // the default font is always used, by the flag
  colours[Style::Keyword].ForeColor = 0x0000AA;
  colours[Style::AsmRegister].ForeColor = 0x00BB00;
  options_.editor.LineNumbers = 1;
  options_.editor.LineNumbersWidth = 40;
  options_.folding.FoldingSymbol = 2;
  Open("prog.k", "PRINT");
  const View view(view_);
  EXPECT_EQ(view.Call(SCI_GETCARETLINEBACK), 0x123456);
  EXPECT_EQ(view.Call(SCI_STYLEGETFORE, static_cast<int>(LexerStyle::Keyword)), 0x0000AA);
  char font[64] = {};
  // The view writes the face name with a closing zero into the buffer and isn't told its size.
  // Windows face names have at most 32 characters with the zero, so 64 are enough.
  view.Call(SCI_STYLEGETFONT, static_cast<int>(LexerStyle::Keyword), reinterpret_cast<sptr_t>(font));
  EXPECT_STREQ(font, "Courier New");
  EXPECT_EQ(view.Call(SCI_GETMARGINWIDTHN, 0), 40);
  EXPECT_EQ(view.Call(SCI_MARKERSYMBOLDEFINED, SC_MARKNUM_FOLDER), SC_MARK_PLUS);
  // The assembler lexer's register style takes the register group's colours.
  Open("prog.asm", "mov eax, 1");
  // Open reuses the same window, so the View made above is still valid and now shows the settings
  // of the .asm file.
  EXPECT_EQ(view.Call(SCI_STYLEGETFORE, 8), 0x00BB00);
}

TEST_F(EngineTest, StylesTheViewThatAsksEvenWhenAnotherIsActive) {
  const HWND other = NewView();
  ApplyEditorSettings(other, scratch_.Path("other.k"));
  const View otherView(other);
  otherView.SetText("x = 1\r\nPRINT x");
  View(view_).SetText("x");
  // The notification is made by hand: a hidden view doesn't paint and so would not ask for styles
  // by itself. The position says how far the text must be styled, here to its end.
  SCNotification notification{};
  notification.nmhdr.code = SCN_STYLENEEDED;
  notification.position = otherView.Length();
  Notify(other, notification);
  // The text has 14 characters: five, the line end, and "PRINT x" from 7 on. 14 - 3 = 11 is the T
  // of PRINT, so the keyword must be styled up to its last letter.
  EXPECT_EQ(otherView.Call(SCI_GETSTYLEAT, otherView.Length() - 3), 3) << "PRINT in the view that asked";
  EXPECT_EQ(View(view_).Call(SCI_GETSTYLEAT, 0), 0);
}

TEST_F(EngineTest, FoldsFunctionsAndFoldAllComesBackWithExpandAll) {
  Open("prog.k", "FUNCTION F ()\r\n  DO\r\n  LOOP\r\nEND FUNCTION\r\ny = 2");
  const View view(view_);
  // A level packs three things: the line's own depth in the low bits, counted from 0x400, the flag
  // 0x2000 on a line that opens a fold, and the depth of the following line shifted up by 16. The
  // DO line is inside the function, so it has 0x401, the flag, and 0x402 for what follows. LOOP
  // and END FUNCTION still belong to the block they close and show the lower depth only in the
  // upper half.
  const int expected[] = {0x400 | 0x2000 | 0x401 << 16, 0x401 | 0x2000 | 0x402 << 16, 0x402 | 0x401 << 16,
                          0x401 | 0x400 << 16, 0x400 | 0x400 << 16};
  for (int line = 0; line < 5; ++line) EXPECT_EQ(view.Call(SCI_GETFOLDLEVEL, line), expected[line]) << line;

  ASSERT_TRUE(RunCommand(Id(Command::FoldAll)));  // Fold All
  EXPECT_FALSE(view.Call(SCI_GETFOLDEXPANDED, 0));
  EXPECT_FALSE(view.Call(SCI_GETFOLDEXPANDED, 1));
  ASSERT_TRUE(RunCommand(Id(Command::ExpandAll)));  // Expand All reaches the fold on the first line too
  EXPECT_TRUE(view.Call(SCI_GETFOLDEXPANDED, 0));
  EXPECT_TRUE(view.Call(SCI_GETFOLDEXPANDED, 1));
}

TEST_F(EngineTest, EditsRefoldAsIfTheWholeTextWereFoldedAgain) {
  Open("prog.k", "FUNCTION F ()\r\n  x = \"open\r\n  DO\r\n  LOOP\r\nEND FUNCTION\r\ny = 2\r\n");
  const View view(view_);
  // The expected levels are computed afresh from the whole text, so they don't depend on the path
  // the edits took. The test itself asks for no styling after an edit: the levels must have been
  // renewed by what the notifications set off through FrameProc.
  const auto expectWholeFold = [&](std::string_view step) {
    const std::vector<int> levels = FoldLevels(view.Text());
    for (size_t line = 0; line < levels.size(); ++line) {
      EXPECT_EQ(view.Call(SCI_GETFOLDLEVEL, line), levels[line]) << step << ", line " << line;
    }
  };
  // A new loop in the middle; then a block word typed into a line, which counts once the next line comes.
  view.Call(SCI_GOTOLINE, 3);
  view.Call(SCI_REPLACESEL, 0, "  FOR i = 1 TO 2\r\n  NEXT i\r\n");
  expectWholeFold("a loop added");
  view.Call(SCI_GOTOLINE, 6);
  view.Call(SCI_REPLACESEL, 0, "SUB Part");
  view.Call(SCI_LINEEND);
  view.Call(SCI_NEWLINE);
  expectWholeFold("a SUB typed");
  view.Call(SCI_GOTOLINE, 1);
  view.Call(SCI_LINEDELETE);
  expectWholeFold("the line with the open string gone");
}

TEST_F(EngineTest, FindNextStartsAtTheSelectionAndNeverWraps) {
  Open("prog.k", "ab ab ab");
  const View view(view_);
  // The three matches stand at 0, 3 and 6. With 0 to 2 selected, the search goes on behind the
  // selection and so finds 3, not the selected match itself.
  view.Call(SCI_SETSEL, 0, 2);
  ASSERT_TRUE(RunCommand(Id(Command::FindNext)));  // Find Next takes the selection as its text
  EXPECT_EQ(view.Call(SCI_GETSELECTIONSTART), 3);
  view.Call(SCI_SETSEL, 0, 0);
  RunCommand(Id(Command::FindAgain));  // a match right at the caret counts
  EXPECT_EQ(view.Call(SCI_GETSELECTIONSTART), 0);
  view.Call(SCI_SETSEL, 6, 8);
  RunCommand(Id(Command::FindBackwards));  // backwards from the selection's start
  EXPECT_EQ(view.Call(SCI_GETSELECTIONSTART), 3);
  EXPECT_EQ(view.Call(SCI_GETSELECTIONEND), 5);
  // The last search went backwards from 6 and found 3, so repeating it must give 0 and not 6.
  RunCommand(Id(Command::FindAgain));  // in the direction of the last search
  EXPECT_EQ(view.Call(SCI_GETSELECTIONSTART), 0);
  view.Call(SCI_SETSEL, 6, 8);
  // Find Next searches forwards again although the last direction was backwards. Behind 8 there is
  // no text, so the search reports that and leaves the selection at 6 instead of starting over at
  // 0.
  RunCommand(Id(Command::FindNext));
  EXPECT_EQ(messages_, std::vector<std::string>{"No match found\t "});
  EXPECT_EQ(view.Call(SCI_GETSELECTIONSTART), 6);
}

std::string ControlText(HWND window, int id) {
  // The buffer is zeroed, so a missing control gives an empty string. Text longer than 2047
  // characters is cut.
  std::array<char, 2048> text{};
  GetDlgItemTextA(window, id, text.data(), text.size());
  return text.data();
}

// The system's modeless dialog, made from the engine's layout, in this process.
HWND SearchDialog(std::string_view title) { return FindWindowA("#32770", std::string(title).c_str()); }

TEST_F(EngineTest, TheSearchDialogsKeepHistoriesAndSearchFromTheTopOnce) {
  Open("prog.k", "ab ab ab");
  const View view(view_);
  // From the caret at 5 a plain search would find the match at 6. The 0 expected below therefore
  // shows that the origin was used.
  view.Call(SCI_SETSEL, 5, 5);
  ASSERT_TRUE(RunCommand(Id(Command::Find)));
  HWND dialog = SearchDialog("Find");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(ControlText(dialog, 1152), "find") << "nothing searched yet";
  ASSERT_NE(GetDlgItem(dialog, 1028), nullptr);
  SetDlgItemTextA(dialog, 1152, "ab");
  // BM_CLICK makes the button notify the dialog as a mouse click does, so the dialog's own
  // handling runs. It is sent, not posted, so its effect can be checked on the next line.
  SendDlgItemMessageA(dialog, 1028, BM_CLICK, 0, 0);  // From the top
  SendDlgItemMessageA(dialog, IDOK, BM_CLICK, 0, 0);
  EXPECT_EQ(view.Call(SCI_GETSELECTIONSTART), 0) << "the first search starts at the top";
  SendDlgItemMessageA(dialog, IDOK, BM_CLICK, 0, 0);
  EXPECT_EQ(view.Call(SCI_GETSELECTIONSTART), 3) << "later ones go on after the match";
  SendDlgItemMessageA(dialog, IDCANCEL, BM_CLICK, 0, 0);
  ASSERT_EQ(SearchDialog("Find"), nullptr);

  // The same text searched twice is listed once; Replace All from the top changes every match.
  view.Call(SCI_SETSEL, 8, 8);
  ASSERT_TRUE(RunCommand(Id(Command::Replace)));
  dialog = SearchDialog("Replace");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(SendDlgItemMessageA(dialog, 1152, CB_GETCOUNT, 0, 0), 1);
  EXPECT_EQ(ControlText(dialog, 1152), "ab") << "the last search fills the field";
  // The caret was put at 8, the end of the text. Without the kept origin, Replace All would have
  // no match ahead of it and the three replacements below would not happen.
  EXPECT_EQ(IsDlgButtonChecked(dialog, 1028), BST_CHECKED) << "the Origin is kept";
  SetDlgItemTextA(dialog, 1153, "x");
  SendDlgItemMessageA(dialog, 1025, BM_CLICK, 0, 0);
  EXPECT_EQ(view.Text(), "x x x");
  EXPECT_EQ(messages_, std::vector<std::string>{"3 replacements\t"});
  SendDlgItemMessageA(dialog, IDCANCEL, BM_CLICK, 0, 0);
}

TEST_F(EngineTest, EnterIndentsAfterBlockLinesAndMovesClosingLinesBack) {
  options_.editor.UseTabs = 0;
  // Both lines are checked, since Enter can move the line just finished as well as indent the new
  // one. NEXT at column 4 goes back to 2 and the new line follows it there. ELSE does both: it
  // moves back to 0 and the line below it gets 2, and the comment behind it doesn't matter.
  // Lower-case "if a then" is no block line, so nothing is indented after it.
  const struct {
    std::string_view above;
    int newIndentation, aboveIndentation;
  } cases[] = {{"IF a THEN", 2, 0}, {"  x = 1", 2, 2},   {"  END IF", 0, 0},      {"    NEXT", 2, 2},
               {"  ENDIF", 0, 0},   {"if a then", 0, 0}, {"  ELSE ' other", 2, 0}};
  for (const auto& [above, newIndentation, aboveIndentation] : cases) {
    // The text ends with the line feed and the caret goes behind it, because the view reports a
    // character after inserting it.
    Open("prog.k", base::Concat(above, "\n"));
    const View view(view_);
    view.Call(SCI_GOTOPOS, view.Length());
    SCNotification notification{};
    notification.nmhdr.code = SCN_CHARADDED;
    notification.ch = '\n';
    Notify(view_, notification);
    EXPECT_EQ(view.Call(SCI_GETLINEINDENTATION, 1), newIndentation) << above;
    EXPECT_EQ(view.Call(SCI_GETLINEINDENTATION, 0), aboveIndentation) << above;
  }
}

// The keys come faster than the view paints, so what was typed is not styled yet when the blank comes.
TEST_F(EngineTest, UpperCasesKeywordsAsTheyAreTyped) {
  options_.editor.UpperCaseKeywords = 1;
  // The word before the blank must be a whole keyword, so "printer" stays. Words in a comment or
  // in an open string stay too. The last case has two closed strings before the keyword, so a
  // quote earlier in the line is not enough to rule it out.
  const struct {
    std::string_view typed, result;
  } cases[] = {{"print ", "PRINT "},
               {"printer ", "printer "},
               {"x = 1 ' print ", "x = 1 ' print "},
               {"x$ = \"print ", "x$ = \"print "},
               {"x$ = \"a\" + \"b\" : print ", "x$ = \"a\" + \"b\" : PRINT "}};
  for (const auto& [typed, result] : cases) {
    Open("prog.k", "");
    const View view(view_);
    // Appending sends no typed-character notification and doesn't move the caret. The caret is
    // therefore set behind the blank and the notification made by hand.
    view.Call(SCI_APPENDTEXT, typed.size(), std::string(typed));
    view.Call(SCI_GOTOPOS, view.Length());
    SCNotification notification{};
    notification.nmhdr.code = SCN_CHARADDED;
    notification.ch = ' ';
    Notify(view_, notification);
    EXPECT_EQ(view.Text(), result);
  }
}

TEST_F(EngineTest, CompileShowsTheCompilersOutputInTheConsole) {
  InstallTool("kova.exe");
  Open("prog.k", "PRINT 1\r\n");
  ASSERT_TRUE(RunCommand(Id(Command::Compile)));
  // An ASSERT and not an EXPECT, since the lines below read the console by index.
  ASSERT_GE(console_.size(), 8u);
  // The document's path has a blank, so the compiler's path is quoted too.
  const std::string commandLine = base::Concat('"', options_.compiler.KVRPath, "\" \"", path_, "\" -conoff");
  EXPECT_EQ(console_[0], "> Executing: " + commandLine);
  EXPECT_EQ(console_[1], "line: " + commandLine);
  // The tool reports its working folder, which must be that of the document and not that of the
  // test program.
  EXPECT_EQ(console_[3], "folder=" + scratch_.folder());
  EXPECT_EQ(console_[4], "indented");
  EXPECT_EQ(console_[5], "before") << "only the zero byte goes";
  EXPECT_EQ(console_[6], "an error line");
  EXPECT_EQ(console_.back(), "> Execution finished.");
  EXPECT_TRUE(messages_.empty());

  RunCommand(Id(Command::CompileAsLib));  // as a library: -lib once, however the switches stand
  // The console was cleared for the new run, so the same indexes apply to it.
  ASSERT_GE(console_.size(), 2u);
  EXPECT_EQ(console_[1], "line: " + commandLine + " -lib");
}

TEST_F(EngineTest, ACompilerThatDoesNotStartIsReported) {
  Open("prog.k", "PRINT 1\r\n");
  // No tool was installed, so nothing lies at KVRPath. RunCommand still returns true: it tells
  // that the command was handled, not that the compiler ran.
  ASSERT_TRUE(RunCommand(Id(Command::Compile)));
  ASSERT_EQ(console_.size(), 3u);
  EXPECT_TRUE(console_[1].starts_with("> Could not start: ")) << console_[1];
  EXPECT_EQ(console_[2], "> Execution finished.");
}

TEST_F(EngineTest, BuildRunsMakeWithTheInstallsEnvironmentAndPutsItBack) {
  InstallTool("kmake.exe");
  Open("prog.k", "PRINT 1\r\n");
  // The makefile is expected next to the program under the same base name.
  scratch_.Write("prog.mak", "all:\r\n");
  const std::string pathBefore = base::EnvironmentVariable("PATH").value_or("");
  ASSERT_TRUE(RunCommand(Id(Command::Build)));
  ASSERT_GE(console_.size(), 3u);
  // The make tool is looked for in the folder of KVRPath. kova.exe itself isn't installed here, so
  // its path is used without the file being there.
  const std::string make = base::Concat('"', scratch_.Path("bin\\kmake.exe"), '"');
  EXPECT_EQ(console_[0], base::Concat("> Executing: ", make, " -f \"", scratch_.Path("prog.mak"), '"'));
  // KVRPath lies in "bin", and KVRDIR is the folder above it, here the scratch folder.
  EXPECT_EQ(console_[2], "KVRDIR=" + scratch_.folder());
  // The variables belong to this whole process, so a PATH left changed would reach later commands
  // and tests.
  EXPECT_EQ(base::EnvironmentVariable("PATH").value_or(""), pathBefore);
}

TEST_F(EngineTest, BuildDebugMakesADebugMakefileFromTheProgramsOwnEveryTime) {
  InstallTool("kmake.exe");
  Open("prog.k", "PRINT 1\r\n");
  scratch_.Write("prog.mak", "APP = prog\r\nLDFLAGS = /x\r\nall:\r\n");
  // The second run finds a prog_debug.mak already there. The same expected text both times shows
  // that the flags are added to the lines of prog.mak and don't pile up in the debug file.
  for (int run = 0; run < 2; ++run) {
    ASSERT_TRUE(RunCommand(Id(Command::BuildDebug)));
    EXPECT_EQ(scratch_.Read("prog_debug.mak"), "APP = prog\r\nLDFLAGS = /x /DEBUG:FULL /DEBUGTYPE:COFF\r\nall:\r\n");
  }
  ASSERT_FALSE(console_.empty());
  EXPECT_EQ(console_[0], base::Concat("> Building Debug: \"", scratch_.Path("bin\\kmake.exe"), "\" -f \"",
                                      scratch_.Path("prog_debug.mak"), '"'));
  EXPECT_EQ(console_.back(), "> Build Debug finished.");
}

TEST_F(EngineTest, ToolsAreFoundOnThePathAndAMissingOneIsReported) {
  Open("lib.dec", "EXTERNAL FUNCTION F ()\r\n");
  // Open fills the view alone and the fixture's save writes nothing, so the file is put on disk
  // here.
  scratch_.Write("lib.dec", "EXTERNAL FUNCTION F ()\r\n");
  ASSERT_TRUE(RunCommand(Id(Command::Lintdefs)));
  ASSERT_EQ(console_.size(), 3u);
  EXPECT_TRUE(console_[1].starts_with("> Could not start: Lintdefs.exe")) << console_[1];
  EXPECT_EQ(console_[2], "> Lintdefs finished.");
  EXPECT_EQ(selected_, -1) << "Check dec File selects no line";

  InstallTool("Kslab.exe");
  // The test changes the PATH of its own process to let the bare name Kslab.exe be found. It is
  // put back before the checks, because a failing ASSERT would leave the test at once.
  const std::string path = base::EnvironmentVariable("PATH").value_or("");
  SetEnvironmentVariableA("PATH", base::Concat(scratch_.Path("bin"), ';', path).c_str());
  RunCommand(Id(Command::StaticLibrary));
  SetEnvironmentVariableA("PATH", path.c_str());
  ASSERT_GE(console_.size(), 2u);
  // The tool's name stands without a folder, so the program was started through the PATH and not
  // from the compiler's folder.
  EXPECT_EQ(console_[1], base::Concat("line: Kslab.exe \"", path_, '"'));
  EXPECT_EQ(console_.back(), ">Kslab.exe finished.");
  EXPECT_EQ(selected_, static_cast<int>(console_.size()) - 1) << "Build Static Library selects the last line";
}

TEST_F(EngineTest, AMacroRecordsInItsOwnViewAndPlaysIntoTheActiveOne) {
  const HWND other = NewView();
  const View recording(view_), playing(other);
  ASSERT_TRUE(RunCommand(Id(Command::MacroRecord)));
  recording.Call(SCI_REPLACESEL, 0, "a,b");
  // The active view changes while the recording runs. If stopping went to the active view, the
  // first one would go on recording and "after" would end up in the macro.
  active_ = other;
  ASSERT_TRUE(RunCommand(Id(Command::MacroStop)));  // stops the view that records, not the active one
  recording.Call(SCI_REPLACESEL, 0, "after");
  ASSERT_TRUE(RunCommand(Id(Command::MacroPlay)));
  EXPECT_EQ(playing.Text(), "a,b");
}

// The view tells of a typed character but not of one that a macro replays, so the replay must do what the editor
// did after each key, or the text it makes differs from the one the recording made.
TEST_F(EngineTest, AReplayedMacroMakesTheTextThatTypingMade) {
  options_.editor.UpperCaseKeywords = 1;
  options_.editor.AutoIndent = 1;
  options_.editor.UseTabs = 0;
  options_.editor.IndentSize = 2;
  Open("prog.k", "");
  const View view(view_);
  ASSERT_TRUE(RunCommand(Id(Command::MacroRecord)));
  // One text covers what the editor does after a key. The quoted "if a then" and the commented
  // "print" keep their case; IF ... THEN indents the next line by 2; END IF is typed at that
  // indentation and moved back to 0 when Enter comes.
  for (const char c : std::string_view("x$ = \"if a then\"\nif a then ' print it\nprint 'a'\nend if\n")) {
    if (c == '\n') {
      // The view takes Return as a key press and inserts its own line end for it, hence the \r\n
      // in the expected text although the loop sees "\n". Other characters come as WM_CHAR.
      SendMessageA(view_, WM_KEYDOWN, VK_RETURN, 0);
    } else {
      SendMessageA(view_, WM_CHAR, static_cast<unsigned char>(c), 1);
    }
    view.Call(SCI_COLOURISE, 0, -1);  // as the view paints between two keys
  }
  ASSERT_TRUE(RunCommand(Id(Command::MacroStop)));
  const std::string typed = "x$ = \"if a then\"\r\nIF a THEN ' print it\r\n  PRINT 'a'\r\nEND IF\r\n";
  ASSERT_EQ(view.Text(), typed);
  // The caret stands at the end of the text, so each replay adds one more copy behind the last.
  ASSERT_TRUE(RunCommand(Id(Command::MacroPlay)));
  ASSERT_TRUE(RunCommand(Id(Command::MacroPlay)));
  EXPECT_EQ(view.Text(), typed + typed + typed);
  view.Call(SCI_UNDO);
  EXPECT_EQ(view.Text(), typed + typed) << "one replay is one step";
}

// A command of the editor is a step of the macro: replayed, it acts on the text it finds, and does not write the
// text it wrote when it was recorded.
TEST_F(EngineTest, AMacroReplaysTheEditorsCommandsOnTheTextItFinds) {
  Open("prog.k", "one x two x three x\r\nabc def\r\nghi jkl");
  const View view(view_);
  // The x's stand at 4, 10 and 18. Recording starts with the first one selected and turns the one
  // at 10 into X; the replay has to move on to the one at 18 instead of going back to 10.
  view.Call(SCI_SETSEL, 4, 5);
  ASSERT_TRUE(RunCommand(Id(Command::MacroRecord)));
  ASSERT_TRUE(RunCommand(Id(Command::FindNext)));  // for the selected "x"
  ASSERT_TRUE(RunCommand(Id(Command::UpperCase)));
  ASSERT_TRUE(RunCommand(Id(Command::MacroStop)));
  ASSERT_TRUE(RunCommand(Id(Command::MacroPlay)));
  EXPECT_EQ(view.LineText(0), "one x two X three X");

  view.Call(SCI_GOTOLINE, 1);
  ASSERT_TRUE(RunCommand(Id(Command::MacroRecord)));
  view.Call(SCI_WORDRIGHTEXTEND);
  ASSERT_TRUE(RunCommand(Id(Command::UpperCase)));
  ASSERT_TRUE(RunCommand(Id(Command::BlockComment)));
  // The last two steps bring the caret to the start of the next line. They are recorded too, which
  // is why one replay does the whole job on "ghi jkl".
  view.Call(SCI_LINEDOWN);
  view.Call(SCI_HOME);
  ASSERT_TRUE(RunCommand(Id(Command::MacroStop)));
  ASSERT_TRUE(RunCommand(Id(Command::MacroPlay)));
  EXPECT_EQ(view.Text(), "one x two X three X\r\n'ABC def\r\n'GHI jkl");

  Open("prog.k", "a=1\r\nb=2\r\n");
  ASSERT_TRUE(RunCommand(Id(Command::MacroRecord)));
  ASSERT_TRUE(RunCommand(Id(Command::FormatText)));
  view.Call(SCI_LINEDOWN);
  ASSERT_TRUE(RunCommand(Id(Command::MacroStop)));
  ASSERT_TRUE(RunCommand(Id(Command::MacroPlay)));
  EXPECT_EQ(view.Text(), "a = 1\r\nb = 2\r\n");
  view.Call(SCI_UNDO);
  EXPECT_EQ(view.Text(), "a = 1\r\nb=2\r\n") << "one replay is one step";
}

TEST_F(EngineTest, CommentsAndCaseChangeTheSelectedLines) {
  // The selection runs from 0 to selectionEnd. The first case shows that the mark goes before the
  // indentation and that an empty line gets none. The second shows that uncommenting finds the
  // mark behind the indentation and takes away one of two. In the assembler case the mark is ";"
  // and 5 is the start of "ret", so that line is not part of the block.
  const struct {
    std::string_view name, text;
    int command;
    sptr_t selectionEnd;
    std::string_view result;
  } cases[] = {
      {"prog.k", "a\r\n  b\r\n\r\nc", Id(Command::BlockComment), 9, "'a\r\n'  b\r\n\r\nc"},
      {"prog.k", "'a\r\n  ''b\r\nc", Id(Command::BlockUncomment), 7, "a\r\n  'b\r\nc"},
      {"code.asm", "mov\r\nret", Id(Command::BlockComment), 5,
       ";mov\r\nret"},  // a selection that ends at a line's start
      {"prog.k", "abC d", Id(Command::UpperCase), 3, "ABC d"},
      {"prog.k", "ABC d", Id(Command::LowerCase), 5, "abc d"},
  };
  for (const auto& [name, text, command, selectionEnd, result] : cases) {
    Open(name, text);
    View(view_).Call(SCI_SETSEL, 0, selectionEnd);
    ASSERT_TRUE(RunCommand(command));
    EXPECT_EQ(View(view_).Text(), result) << text;
  }
}

// A column selection changes case column by column and stays selected; the text around it stays where it was.
TEST_F(EngineTest, CaseChangesKeepAColumnSelectionInPlace) {
  Open("prog.k", "abcd\r\nefgh\r\nijkl");
  const View view(view_);
  // The corners are 1, column 1 of the first line, and 9, column 3 of the second, which starts at
  // 6. The rectangle thus holds "bc" and "fg"; an ordinary selection between the same positions
  // would change "bcd" and "efg".
  view.Call(SCI_SETSELECTIONMODE, SC_SEL_RECTANGLE);
  view.Call(SCI_SETRECTANGULARSELECTIONANCHOR, 1);
  view.Call(SCI_SETRECTANGULARSELECTIONCARET, 9);
  ASSERT_TRUE(RunCommand(Id(Command::UpperCase)));
  EXPECT_EQ(view.Text(), "aBCd\r\neFGh\r\nijkl");
  EXPECT_TRUE(view.Call(SCI_SELECTIONISRECTANGLE));
  ASSERT_TRUE(RunCommand(Id(Command::LowerCase)));
  EXPECT_EQ(view.Text(), "abcd\r\nefgh\r\nijkl");
  // LowerCase changed two separate pieces of text, and a single undo must bring both back.
  view.Call(SCI_UNDO);
  EXPECT_EQ(view.Text(), "aBCd\r\neFGh\r\nijkl") << "one step";
}

// The selection runs from the first line's start to the caret, which keeps its place in the text, whichever way
// the block was selected; it never lands between the two characters of a line end.
TEST_F(EngineTest, TheCommentCommandsLeaveTheBlockSelected) {
  // The caret moves by the marks put in or taken out before it. In the third case three marks come
  // in and 7 becomes 10. Selected backwards, the caret is at 0, so one mark moves it to 1;
  // uncommenting leaves it at 0, as there is nothing before it to lose. In the last case the caret
  // stands on "=" at 5 and is on it again at 4.
  const struct {
    std::string_view text;
    sptr_t anchor, caret;
    int command;
    std::string_view result;
    sptr_t selectionEnd;
  } cases[] = {
      {"'abc\r\nxyz", 0, 4, Id(Command::BlockUncomment), "abc\r\nxyz", 3},
      {"abc\r\nxyz", 0, 3, Id(Command::BlockComment), "'abc\r\nxyz", 4},
      {"a\r\nb\r\nc", 0, 7, Id(Command::BlockComment), "'a\r\n'b\r\n'c", 10},
      {"a\r\nb\r\nc", 7, 0, Id(Command::BlockComment), "'a\r\n'b\r\n'c", 1},
      {"'a\r\n'b\r\n'c", 10, 0, Id(Command::BlockUncomment), "a\r\nb\r\nc", 0},
      {"  'x = 1\r\n", 0, 5, Id(Command::BlockUncomment), "  x = 1\r\n", 4},
  };
  for (const auto& [text, anchor, caret, command, result, selectionEnd] : cases) {
    Open("prog.k", text);
    const View view(view_);
    view.Call(SCI_SETSEL, anchor, caret);
    ASSERT_TRUE(RunCommand(command));
    EXPECT_EQ(view.Text(), result) << text;
    EXPECT_EQ(view.Call(SCI_GETANCHOR), 0) << text;
    EXPECT_EQ(view.Caret(), selectionEnd) << text;
  }
  // A read-only view keeps its text and its caret.
  Open("prog.k", "abc\r\nxyz");
  const View view(view_);
  view.Call(SCI_SETREADONLY, 1);
  view.Call(SCI_SETSEL, 0, 3);
  // The command counts as handled although the view accepts no change. The caret must not move by
  // the mark that was never inserted.
  ASSERT_TRUE(RunCommand(Id(Command::BlockComment)));
  EXPECT_EQ(view.Text(), "abc\r\nxyz");
  EXPECT_EQ(view.Caret(), 3);
  view.Call(SCI_SETREADONLY, 0);
}

// A zero byte ends the text that the view takes for a selection, and nothing behind it may be lost.
TEST_F(EngineTest, TextToolsKeepWhatFollowsAZeroByte) {
  // The length 9 has to be given, as the literal alone would end at the zero byte.
  const std::string text("ab\0cd\r\nef", 9);
  Open("prog.k", "");
  const View view(view_);
  // SCI_ADDTEXT gets a byte count, so the zero byte goes in like any other character.
  view.Call(SCI_ADDTEXT, text.size(), text);
  view.Call(SCI_SELECTALL);
  ASSERT_TRUE(RunCommand(Id(Command::UpperCase)));
  EXPECT_EQ(view.Text(), std::string("AB\0CD\r\nEF", 9));
  // Caret and anchor both stand at 9, so the selection is gone and the caret is behind the last
  // character.
  EXPECT_EQ(view.Caret(), 9);
  EXPECT_EQ(view.Call(SCI_GETANCHOR), 9);

  // The character map has no character to insert for the zero byte, and the caret stays where it was.
  Open("prog.k", "ab\r\ncd");
  view.Call(SCI_GOTOPOS, 2);
  const HWND map = OpenCharacterMap("Courier New");
  ASSERT_TRUE(map);
  // A cell's control number is 1024 plus its character code, so 1024 alone is the cell of the zero
  // byte.
  SendMessageA(map, WM_COMMAND, MAKEWPARAM(1024, STN_DBLCLK), 0);
  EXPECT_EQ(view.Text(), "ab\r\ncd");
  EXPECT_EQ(view.Caret(), 2);
  SendMessageA(map, WM_CLOSE, 0, 0);
}

TEST_F(EngineTest, FormatTextRewritesTheSelectedLinesAsOneStep) {
  Open("prog.k", "FUNCTION F ()\r\nx=1 ' set\r\nEND FUNCTION\r\n");
  const View view(view_);
  view.Call(SCI_SETSEL, 3, view.Length() - 4);  // from within the first line into the last
  ASSERT_TRUE(RunCommand(Id(Command::FormatText)));
  // Whole lines are formatted although the selection starts and ends inside a line. The body gets
  // a tab, the operator its blanks, and the comment is set off by two tabs.
  EXPECT_EQ(view.Text(), "FUNCTION F ()\r\n\tx = 1\t\t' set\r\nEND FUNCTION\r\n");
  view.Call(SCI_UNDO);
  EXPECT_EQ(view.Text(), "FUNCTION F ()\r\nx=1 ' set\r\nEND FUNCTION\r\n");
}

TEST_F(EngineTest, FormatTextKeepsTheFilesLineEndsAndItsLastOne) {
  // The first text has bare line feeds and ends with one; the second has \r\n and no line end
  // after its last line. Formatting must neither convert the ends nor add a last one.
  const struct {
    const char *text, *formatted;
  } cases[] = {{"FUNCTION F ()\nx=1\nEND FUNCTION\n", "FUNCTION F ()\n\tx = 1\nEND FUNCTION\n"},
               {"FUNCTION F ()\r\nx=1\r\nEND FUNCTION", "FUNCTION F ()\r\n\tx = 1\r\nEND FUNCTION"}};
  for (const auto& [text, formatted] : cases) {
    Open("prog.k", text);
    const View view(view_);
    view.Call(SCI_SELECTALL);
    ASSERT_TRUE(RunCommand(Id(Command::FormatText)));
    EXPECT_EQ(view.Text(), formatted) << text;
  }
}

// A tool that rewrites the file must not touch it when the backup the user asked for could not be made.
TEST_F(EngineTest, ATextToolWhoseBackupFailsLeavesTheTextAndSaysSo) {
  const std::string text = "FUNCTION F ()\r\nx=1\r\nEND FUNCTION\r\n";
  const struct {
    Command command;
    const char* suffix;
  } cases[] = {{Command::FormatText, ".bkf"}, {Command::SortFunctions, ".bks"}};
  for (const auto& [command, suffix] : cases) {
    Open("prog.k", text);
    // The memory disk starts anew in each round, so a file or a planned failure of the previous
    // tool can't influence this one. The document is entered first, which makes any later change
    // to it visible.
    memory_ = {};
    memory_.disk[path_] = text;
    memory_.failWrites.insert(path_ + suffix);
    State().host.files = &memory_;
    // The fixture's usual setting declines the backup question. No question begins with this text,
    // so the backup is now accepted and its failure can take effect.
    declined_ = "no question";
    messages_.clear();
    View(view_).Call(SCI_SELECTALL);
    ASSERT_TRUE(RunCommand(Id(command)));
    EXPECT_EQ(View(view_).Text(), text) << suffix;
    // The disk must hold the document alone, unchanged: no half-written backup and no rewritten
    // file.
    EXPECT_EQ(memory_.disk, (std::map<std::string, std::string>{{path_, text}})) << suffix;
    ASSERT_EQ(messages_.size(), 1u) << suffix;
    // The user has to learn which file failed and why, so the message must hold the backup's path
    // and the system's text.
    EXPECT_NE(messages_[0].find(path_ + suffix), std::string::npos) << messages_[0];
    EXPECT_NE(messages_[0].find("system text of error 112"), std::string::npos) << messages_[0];
  }
}

TEST_F(EngineTest, TemplatesComeFromTheInstallsListAndInsertTheirFile) {
  scratch_.Write("templates\\templates.krt", "# code\r\nLoop, loop.k\r\n|\r\nMissing, none.k\r\n");
  scratch_.Write("templates\\loop.k", "DO\r\nLOOP\r\n");
  const std::vector<TemplateEntry> entries = LoadTemplates();
  // Three entries: the line with "#" is skipped, while the lone "|" counts and keeps its place.
  // Loop is thus number 0, "|" number 1 and Missing number 2, which are the offsets the commands
  // below are built from.
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].title, "Loop");
  EXPECT_EQ(entries[0].fileName, "loop.k");
  Open("prog.k", "x\r\n");
  View(view_).Call(SCI_GOTOPOS, 3);
  ASSERT_TRUE(RunCommand(kTemplateCommands.first));
  RunCommand(kTemplateCommands.first + 2);  // its file is missing: nothing happens
  RunCommand(kTemplateCommands.first + 3);  // no such entry
  EXPECT_EQ(View(view_).Text(), "x\r\nDO\r\nLOOP\r\n");
}

TEST_F(EngineTest, TheAssemblyListingOpensAtTheCaretsLine) {
  scratch_.Write("prog.asm", "; [1]\r\nnop\r\n; [12]\r\n; [2]\r\nret\r\n");
  Open("prog.k", "a\r\nb\r\n");
  View(view_).Call(SCI_GOTOLINE, 1);
  ASSERT_TRUE(RunCommand(Id(Command::OpenAsmFile)));
  const View listing(active_);
  ASSERT_NE(active_, view_);
  EXPECT_EQ(listing.LineOf(listing.Caret()), 3) << "the mark of line 2, not of line 12";
}

TEST_F(EngineTest, AHexDumpIsReadOnlyAndShowsTheNewProgramWhenMadeAgain) {
  scratch_.Write("prog.exe", "MZ");
  Open("prog.k", "PRINT 1");
  // Opening the dump makes it the active document and changes path_, so the source's path is kept
  // to go back to it.
  const std::string source = path_;
  ASSERT_TRUE(RunCommand(Id(Command::ViewHexdump)));
  const View dump(active_);
  EXPECT_TRUE(dump.Text().starts_with("00000000  4D 5A ")) << dump.Text();
  EXPECT_TRUE(dump.Call(SCI_GETREADONLY));
  // The read-only flag belongs to the dump's view; the source must stay editable.
  EXPECT_FALSE(View(view_).Call(SCI_GETREADONLY));

  scratch_.Write("prog.exe", "PK");
  active_ = view_;
  path_ = source;
  // OpenDocument finds the dump's view in its map and doesn't read the file again. The new bytes
  // show only if the engine refills that view, which is read-only by now.
  ASSERT_TRUE(RunCommand(Id(Command::ViewHexdump)));
  EXPECT_EQ(active_, dump.window());
  EXPECT_TRUE(dump.Text().starts_with("00000000  50 4B ")) << dump.Text();

  // With the program gone the command must report it once. As the source is the active view at
  // that point, the last check makes sure that the read-only flag doesn't land on it.
  std::filesystem::remove(scratch_.Path("prog.exe"));
  active_ = view_;
  path_ = source;
  RunCommand(Id(Command::ViewHexdump));
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_FALSE(View(view_).Call(SCI_GETREADONLY));
}

TEST_F(EngineTest, TheWebPageKeepsTheKovaColoursAndEscapesTheTitle) {
  Open("a&b.k", "PRINT 1 ' <note>");
  // SaveFileAsHtml returns 0 on success and -1 on failure, and a failure also shows a message.
  ASSERT_EQ(SaveFileAsHtml(scratch_.Path("page.html")), 0);
  const std::string page = scratch_.Read("page.html");
  EXPECT_NE(page.find("<title>a&amp;b.k</title>"), page.npos);
  // The classes are named after the style numbers, and 3 is the style of keywords.
  EXPECT_NE(page.find(".S3 {"), page.npos) << "a class for the keyword";
  EXPECT_NE(page.find("&lt;note&gt;"), page.npos);
  EXPECT_EQ(SaveFileAsHtml(scratch_.Path("no folder\\page.html")), -1);
  EXPECT_EQ(messages_.size(), 1u);
}

TEST_F(EngineTest, AWebPageThatCannotBeWrittenKeepsTheOldOneAndSaysSo) {
  Open("prog.k", "PRINT 1");
  const std::string page = scratch_.Path("page.html");
  memory_.disk[page] = "old page";
  memory_.failWrites.insert(page);
  State().host.files = &memory_;
  EXPECT_EQ(SaveFileAsHtml(page), -1);
  // The old page must survive whole, so a failed write may neither empty nor shorten the file.
  EXPECT_EQ(memory_.disk[page], "old page");
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_NE(messages_[0].find(page), std::string::npos) << messages_[0];
}

TEST_F(EngineTest, FunctionToolsAddCloneImportAndDeleteWholeFunctions) {
  // The program sets traps for the tools: InitAll begins with the name Init that is imported
  // later, and an END IF inside it has FUNCTION in its comment.
  constexpr std::string_view kProgram =
      "DECLARE FUNCTION Entry ()\r\nDECLARE FUNCTION InitAll ()\r\n\r\nFUNCTION Entry ()\r\nEND FUNCTION\r\n"
      "\r\nFUNCTION InitAll ()\r\n  IF a THEN\r\n  END IF ' FUNCTION\r\nEND FUNCTION\r\n";
  scratch_.Write(
      "lib.k",
      "EXTERNAL FUNCTION Init ()\r\nDECLARE FUNCTION Init ()\r\nFUNCTION Init ()\r\n  x = 1\r\nEND FUNCTION\r\n");
  Open("prog.k", kProgram);
  const View view(view_);

  // The answers fill the form's fields in order: first the function's name, then the file it comes
  // from.
  formAnswers_ = {"Init", scratch_.Path("lib.k")};
  ASSERT_TRUE(RunCommand(Id(Command::ImportFunction)));  // Import: the exact name, not InitAll
  std::string text = view.Text();
  // The new declaration goes right behind the last one there is, and the EXTERNAL line of the
  // library isn't taken for it.
  EXPECT_NE(text.find("DECLARE FUNCTION InitAll ()\r\nDECLARE FUNCTION Init ()\r\n"), text.npos) << text;
  EXPECT_NE(text.find("' #####  Init  #####"), text.npos);
  EXPECT_NE(text.find("FUNCTION Init ()\r\n  x = 1\r\nEND FUNCTION\r\n"), text.npos) << text;

  // Deleting goes by the caret, which is put into the body of the function to be removed.
  view.Call(SCI_GOTOPOS, text.find("x = 1"));
  ASSERT_TRUE(RunCommand(Id(Command::DeleteFunction)));  // Delete: Init and its own declaration only
  EXPECT_EQ(view.Text().find("Init ()"), std::string::npos) << view.Text();
  EXPECT_NE(view.Text().find("DECLARE FUNCTION InitAll ()"), std::string::npos);

  view.Call(SCI_GOTOPOS, view.Text().find("IF a"));
  ASSERT_TRUE(RunCommand(Id(Command::DeleteFunction)));  // an END IF that mentions FUNCTION does not end the function
  text = view.Text();
  EXPECT_EQ(text.find("InitAll"), text.npos) << text;
  EXPECT_EQ(text.find("END IF"), text.npos) << text;

  // "entry" differs from Entry in case alone and must be refused, so the comparison of names
  // ignores case. The command still counts as handled.
  formAnswers_ = {"entry"};
  ASSERT_TRUE(RunCommand(Id(Command::NewFunction)));  // New: the name exists in another case
  EXPECT_EQ(messages_, std::vector<std::string>{" Function name already exists.\t "});
  formAnswers_ = {"KLONG Count"};
  ASSERT_TRUE(RunCommand(Id(Command::NewFunction)));
  text = view.Text();
  // A type before the name is carried into both the declaration and the definition.
  EXPECT_NE(text.find("DECLARE FUNCTION KLONG Count ()\r\n"), text.npos) << text;
  EXPECT_NE(text.find("FUNCTION KLONG Count ()\r\n\r\nEND FUNCTION\r\n"), text.npos) << text;
  EXPECT_EQ(view.LineText(view.LineOf(view.Caret())), "FUNCTION KLONG Count ()");
}

TEST_F(EngineTest, FindInFilesListsTheFilesThatSatisfyTheWords) {
  scratch_.Write("tree\\a.k", "alpha");
  scratch_.Write("tree\\b.k", "alpha beta");
  scratch_.Write("tree\\c.txt", "alpha");
  scratch_.Write("tree\\sub\\d.K", "gamma beta");
  // Seven bytes with a zero in the middle. The file contains "alpha" and fits the filter, so
  // leaving it out of the results is due to the zero byte alone.
  scratch_.Write("tree\\sub\\e.k", std::string("x\0alpha", 7));
  // Stands in for the search panel: the engine finds its controls by number in the host's
  // findBand, which is frame_ here. Controls numbered from PanelSubfolders on get the check box
  // style, so the helper relies on the text fields having lower numbers.
  const auto control = [this](const char* windowClass, int id, const std::string& text) {
    return CreateWindowExA(0, windowClass, text.c_str(),
                           WS_CHILD | (id >= Id(Control::PanelSubfolders) ? BS_AUTOCHECKBOX : 0), 0, 0, 50, 20, frame_,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
  };
  control("EDIT", Id(Control::PanelFolder), scratch_.Path("tree\\"));
  const HWND words = control("EDIT", Id(Control::PanelText), "");
  // The filters are separated by two blanks, which must not yield an empty filter. "*.k" must also
  // match "d.K".
  control("EDIT", Id(Control::PanelFilters), "*.k  *.txt");
  const HWND subfolders = control("BUTTON", Id(Control::PanelSubfolders), "");
  control("BUTTON", Id(Control::PanelWholeWords), "");
  struct Match {
    std::string_view file;
    int position;  // of the last word tested
  };
  const struct {
    std::string_view words;
    bool subfolders;
    std::vector<Match> matches;
    int searched;
  } cases[] = {
      {"alpha beta", false, {{"b.k", 6}}, 3},
      {"alpha not beta", false, {{"a.k", 0}, {"c.txt", 0}}, 3},
      // Any one of the alternatives will do; the file with a zero byte is not searched.
      {"gamma or alpha or zeta", true, {{"a.k", 0}, {"b.k", 0}, {"c.txt", 0}, {"sub\\d.K", 0}}, 4},
  };
  for (const auto& [text, scan, matches, searched] : cases) {
    SetWindowTextA(words, std::string(text).c_str());
    SendMessageA(subfolders, BM_SETCHECK, scan ? BST_CHECKED : BST_UNCHECKED, 0);
    ASSERT_TRUE(RunCommand(Id(Control::PanelSearchNow)));
    // One line opens the report and three close it, with a line per match between them. The range
    // below cuts off just those.
    ASSERT_EQ(console_.size(), matches.size() + 4) << text;
    EXPECT_EQ(console_[0], base::Concat("> Starting search for: ", text));
    std::vector<std::string> found(console_.begin() + 1, console_.end() - 3);
    std::vector<std::string> expected;
    expected.reserve(matches.size());
    for (const auto& [file, position] : matches) {
      expected.push_back(base::Concat(scratch_.Path(base::Concat("tree\\", file)), "(-1): Match found at(",
                                      std::to_string(position), ')'));
    }
    // Sorted because the order of the matches isn't part of what is tested; the expected lists are
    // written in sorted order.
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, expected) << text;
    EXPECT_EQ(console_.back(), base::Concat("> ", std::to_string(searched), " files searched.")) << text;
    // The status bar's fifth part names each file while it is searched, and is cleared at the end.
    ASSERT_FALSE(status_.empty());
    EXPECT_EQ(status_.front(), std::make_pair(4, scratch_.Path("tree\\a.k"))) << text;
    EXPECT_EQ(status_.back(), std::make_pair(4, std::string())) << text;
    status_.clear();
  }
  SetWindowTextA(words, "");
  // Without words nothing can be searched, so the one message of this test must come from here and
  // not from the cases above.
  RunCommand(Id(Control::PanelSearchNow));
  EXPECT_EQ(messages_, std::vector<std::string>{"Search Error. Missing Search Parameter."});
}

TEST_F(EngineTest, TheMessageBoxBuilderWritesCodeForItsChoices) {
  Open("prog.k", "");
  const HWND builder = OpenMessageBoxBuilder();
  ASSERT_TRUE(builder);
  // The result lambda reads the state of the real control, so both helpers see the builder as a
  // user would: a click may enable, disable or check other controls.
  const auto click = [builder](int id) { SendDlgItemMessageA(builder, id, BM_CLICK, 0, 0); };
  const auto enabled = [builder](int id) { return IsWindowEnabled(GetDlgItem(builder, id)) != FALSE; };
  EXPECT_EQ(ControlText(builder, 1023), "ret = MessageBoxA (hWnd, &\"Message\", &\"text\", $$MB_OK)");
  EXPECT_FALSE(enabled(1018));
  EXPECT_FALSE(enabled(1016));

  // The text holds what needs translating on its way into a string of the generated code: "|"
  // becomes \t, the line break becomes \r\n, and each quote gets a backslash.
  SetDlgItemTextA(builder, 1002, "a|b\r\nsay \"c\"");
  click(1009);  // Yes-No-Cancel offers all three default buttons
  EXPECT_TRUE(enabled(1019));
  // The third button is chosen as default and then taken away by Yes-No, which has two. The choice
  // must fall back to the second, seen as $$MB_DEFBUTTON2 below, instead of staying on a disabled
  // button.
  click(1019);
  click(1008);  // Yes-No moves the default to the second button
  EXPECT_FALSE(enabled(1019));
  click(1021);
  click(1022);
  EXPECT_EQ(ControlText(builder, 1023),
            "ret = MessageBoxA (hWnd, &\"a\\tb\\r\\nsay \\\"c\\\"\", &\"text\", $$MB_YESNO | $$MB_DEFBUTTON2 | "
            "$$MB_SYSTEMMODAL | $$MB_TOPMOST)");

  click(1031);  // the resource icon needs MessageBoxIndirect
  EXPECT_TRUE(enabled(1016));
  click(1016);
  click(1029);
  EXPECT_FALSE(enabled(1016));
  // The choice that lost its control is replaced by another, so no disabled button stays checked.
  EXPECT_EQ(IsDlgButtonChecked(builder, 1015), BST_CHECKED);

  click(1026);  // Copy and Paste
  EXPECT_EQ(View(view_).Text(), ControlText(builder, 1023));
  SendMessageA(builder, WM_CLOSE, 0, 0);
}

TEST_F(EngineTest, TheCharacterMapInsertsADoubleClickedCharacter) {
  Open("prog.k", "x");
  View(view_).Call(SCI_GOTOPOS, 1);
  const HWND map = OpenCharacterMap("Courier New");
  ASSERT_TRUE(map);
  ASSERT_TRUE(RunCommand(Id(Command::MacroRecord)));
  // The first code lies above 127, so a character widened with its sign would be lost or altered.
  // int{'!'} gives both list elements the same type, which the loop needs.
  for (const int code : {0xE9, int{'!'}}) {
    SendMessageA(map, WM_COMMAND, MAKEWPARAM(1024 + code, STN_DBLCLK), 0);
  }
  EXPECT_EQ(View(view_).Text(), "x\xE9!");
  EXPECT_EQ(View(view_).Caret(), 3);
  ASSERT_TRUE(RunCommand(Id(Command::MacroStop)));
  // The caret goes to the front to prove that the replay inserts where the caret is, not at the
  // positions of the recording.
  View(view_).Call(SCI_GOTOPOS, 0);
  ASSERT_TRUE(RunCommand(Id(Command::MacroPlay)));  // a replay inserts them at the caret
  EXPECT_EQ(View(view_).Text(), "\xE9!x\xE9!");
  std::array<char, 64> status{};
  SendDlgItemMessageA(map, 2000, SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(status.data()));
  // The code is shown in decimal with four digits. A double click inserts without choosing the
  // cell, so the line still names 65; the single click on cell 200 below changes it.
  EXPECT_STREQ(status.data(), " Alt + 0065");
  SendMessageA(map, WM_COMMAND, MAKEWPARAM(1024 + 200, STN_CLICKED), 0);
  SendDlgItemMessageA(map, 2000, SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(status.data()));
  EXPECT_STREQ(status.data(), " Alt + 0200");
  SendMessageA(map, WM_CLOSE, 0, 0);
}

// The entry chosen takes the place of the whole word, wherever in the word the caret stands.
TEST_F(EngineTest, ACompletionTakesThePlaceOfTheWholeWord) {
  // In the first case the caret splits the word into "LE" and "FT$". Replacing just the part
  // before the caret would leave "LEFT$FT$". AutoComplete adds the parameters behind the chosen
  // name, while CompleteWord offers words of the document and inserts the word alone.
  const struct {
    std::string_view text, before;  // the caret stands behind `before`
    int command;
    std::string_view chosen, result;
  } cases[] = {
      {"x = LEFT$ + y", "x = LE", Id(Command::AutoComplete), "LEFT$", "x = LEFT$ (string$, [length]) + y"},
      {"x = LEFT$ + y", "x = LEFT$", Id(Command::AutoComplete), "LEFT$", "x = LEFT$ (string$, [length]) + y"},
      {"counter = 1\r\nx = cou + 1", "counter = 1\r\nx = co", Id(Command::CompleteWord), "counter",
       "counter = 1\r\nx = counter + 1"},
  };
  for (const auto& [text, before, command, chosen, result] : cases) {
    Open("prog.k", text);
    const View view(view_);
    view.Call(SCI_GOTOPOS, static_cast<sptr_t>(before.size()));
    RunCommand(command);
    ASSERT_TRUE(view.Call(SCI_AUTOCACTIVE)) << before;
    // The entry is chosen by name because the list may have others that begin alike. Completing
    // then runs as if the user had accepted it.
    view.Call(SCI_AUTOCSELECT, 0, chosen);
    view.Call(SCI_AUTOCCOMPLETE);
    EXPECT_EQ(view.Text(), result) << before;
  }
}

// The shown window that the top-level window owns, which is a view's completion list while one is shown.
HWND ShownWindowOwnedBy(HWND owner) {
  // The pair carries the owner in and the window found out, since the callback captures nothing
  // and has just one LPARAM. It stays valid because the enumeration ends before the function
  // returns.
  std::pair<HWND, HWND> search{owner, nullptr};
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM data) CALLBACK -> BOOL {
        auto& [wanted, found] = *reinterpret_cast<std::pair<HWND, HWND>*>(data);
        // TRUE goes on to the next window and FALSE stops the search. If no window fits, the
        // second half stays null and the caller gets that.
        if (GetWindow(window, GW_OWNER) != wanted || !IsWindowVisible(window)) return TRUE;
        found = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.second;
}

// A list that would stand out past the view's right edge ends one pixel inside it; one that fits is left alone.
TEST_F(EngineTest, TheCompletionListEndsInsideTheView) {
  // A narrow view makes a list beside indented text reach past the right edge, while one at the
  // line's start still has room.
  SetWindowPos(view_, nullptr, 0, 0, 300, 200, SWP_NOZORDER | SWP_NOMOVE);
  const struct {
    std::string_view text;
    bool narrowed;
  } cases[] = {{"          x = STUFF", true}, {"LEF", false}};
  for (const auto& [text, narrowed] : cases) {
    Open("prog.k", text);
    const View view(view_);
    view.Call(SCI_GOTOPOS, static_cast<sptr_t>(text.size()));
    RunCommand(Id(Command::AutoComplete));
    ASSERT_TRUE(view.Call(SCI_AUTOCACTIVE)) << text;
    const HWND list = ShownWindowOwnedBy(frame_);
    ASSERT_NE(list, nullptr) << text;
    RECT shown, client;
    GetWindowRect(list, &shown);
    GetClientRect(view_, &client);
    // The list is a top-level window with screen coordinates, so its edge has to be converted
    // before it can be compared with the view's client area.
    POINT right{shown.right, shown.top};
    ScreenToClient(view_, &right);
    if (narrowed) {
      EXPECT_EQ(right.x, client.right - 1) << text;
    } else {
      EXPECT_LT(right.x, client.right - 1) << text;
    }
    // The list is closed before the next round, or the search for an owned window could find this
    // one again.
    view.Call(SCI_AUTOCCANCEL);
  }
}

TEST_F(EngineTest, CommandsRefuseDocumentsTheyCannotRun) {
  // Each case stops at a check before any tool is started. The two about prog.k pass the check of
  // the file type and fail at the next one: no compiler is set, or no program has been built.
  const struct {
    std::string_view name;
    int command;
    std::string_view message;
  } cases[] = {
      {"notes.txt", Id(Command::Compile), "This is not an Kova program file\t "},
      {"notes.txt", Id(Command::Build), "This is not an Kova program or assembly file.\t"},
      {"notes.txt", Id(Command::Execute), "This is not an Kova program or assembly file\t "},
      {"prog.k", Id(Command::Compile), "No compiler path found\t"},
      {"prog.k", Id(Command::Execute), "Can't find the file "},
  };
  for (const auto& [name, command, message] : cases) {
    messages_.clear();
    // The compiler's path is empty for notes.txt too, yet the expected message is about the file
    // type. That fixes the order: the document is checked before the compiler.
    options_.compiler.KVRPath = command == Id(Command::Compile) ? "" : scratch_.Path("bin\\kova.exe");
    Open(name, "x");
    RunCommand(command);
    ASSERT_EQ(messages_.size(), 1u) << name << ' ' << command;
    EXPECT_TRUE(messages_[0].starts_with(message)) << messages_[0];
  }
}

}  // namespace
}  // namespace quade::engine

namespace quade::engine {
namespace {

// The command table and the engine's handlers agree: each command given to the engine has one handler, and no
// handler serves a command that the table gives to someone else.
TEST(EngineCommands, EachCommandOfTheEngineHasOneHandler) {
  // A missing entry reads as 0 through operator[], so a command without a handler gives 0 and one
  // registered twice gives 2. Both differ from the 1 expected for the engine's rows, and a handler
  // for another owner's row differs from 0.
  std::map<Command, int> handlers;
  for (const EngineCommand& command : EngineCommands()) ++handlers[command.id];
  for (const CommandRow& row : CommandRows()) {
    const int expected = row.handler == Handler::Engine ? 1 : 0;
    EXPECT_EQ(handlers[row.id], expected) << Id(row.id) << " " << row.label;
  }
}

}  // namespace
}  // namespace quade::engine
