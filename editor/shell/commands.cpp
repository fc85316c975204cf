// The commands of the shell: one table from command ID to handler. What the table does not name goes to the
// engine, and what the engine does not take to the frame's default procedure.

#include <windows.h>

#include <Scintilla.h>
#include <objbase.h>
#include <shellapi.h>

#include <algorithm>

#include "editor/commands/command_table.h"
#include "editor/shell/core/documents.h"
#include "editor/shell/core/menus.h"
#include "editor/shell/frame_commands.h"
#include "editor/shell/frame_parts.h"
#include "editor/shell/helpers.h"
#include "editor/shell/option_windows.h"
#include "editor/shell/state.h"
#include "support/tilebar/tilebar.h"

namespace quade {
namespace {

constexpr char kHomePage[] = "https://kova.example.org/";
constexpr char kSearchQuery[] = "https://search.example.org/?q=";
constexpr char kContact[] = "mailto:quade@kova.example.org";

HWND View() { return ActiveView(); }

void Forward(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) { Sci(View(), message, wParam, lParam); }

void ShellOpen(const std::string& target, const char* parameters = nullptr, const char* folder = nullptr) {
  ShellExecuteA(nullptr, "open", target.c_str(), parameters, folder, SW_SHOWNORMAL);
}

void NewFile() { NewDocument(""); }

void OpenFileCommand() {
  std::optional<std::string> path = Shell().dialogs.AskOpenPath(CurrentFolder());
  if (path) OpenFile(*path);
  ConsoleShow(false);
}

void SaveFile() {
  if (Document* d = ActiveDocument()) SaveDocument(*d, false);
}

void SaveFileAs() {
  if (Document* d = ActiveDocument()) SaveDocument(*d, true);
}

void CloseFile() {
  if (Document* d = ActiveDocument()) CloseDocument(*d);
}

void CloseAllFiles() {
  // Stops at the first document whose close is cancelled.
  while (Document* d = ActiveDocument())
    if (!CloseDocument(*d)) break;
}

void ReloadFile() {
  Document* d = ActiveDocument();
  if (!d || d->untitled) return;
  if (Sci(d->view, SCI_GETMODIFY)) {
    HoldChecks hold;
    if (Shell().dialogs.Ask(d->path +
                                "\r\nFile already exists! Any modifications will be lost.\r\nDo you want to open the "
                                "file anyway?",
                            "Reload existing file", Buttons::YesNo, Icon::Error) != Answer::Yes)
      return;
  }
  ReloadDocument(*d);
}

// Renames the document's file and keeps the open document on it, with its edits.
void RenameFile() {
  Document* d = ActiveDocument();
  if (!d) return;
  HoldChecks hold;
  std::string oldPath = d->path;
  RenameResult result = RenameDocumentFile(oldPath, d->untitled, Shell().files, Shell().dialogs, TabShows,
                                           [](std::string_view name) { return AbsolutePath(name); });
  if (!result.renamed) return;
  bool retype = UpperExtension(oldPath) != UpperExtension(result.newPath);
  RenameDocument(*d, result.newPath);
  d->stamp = Shell().files.Stamp(result.newPath);
  if (retype) SetUpView(d->view, result.newPath);
  Shell().recent->Remove(oldPath);
  Shell().recent->Add(result.newPath);
  UpdateRecentFilesMenu();
  ConsoleClear();
}

// Deletes files only once their document really closed; an untitled document is just closed.
void DeleteFiles(bool project) {
  Document* d = ActiveDocument();
  if (!d) return;
  std::string path = d->path;
  bool untitled = d->untitled;
  HoldChecks hold;
  if (DeleteDocumentFiles(path, untitled, project, Shell().files, Shell().dialogs, [&] { return CloseDocument(*d); }) &&
      !untitled) {
    Shell().recent->Remove(path);
    UpdateRecentFilesMenu();
  }
}

std::string WithBackslash(std::string folder) {
  if (!folder.empty() && folder.back() != '\\') folder += '\\';
  return folder;
}

// A program of the system folder, never one that lies beside a document in the current folder.
std::string SystemProgram(const char* name) {
  char folder[MAX_PATH] = {};
  UINT length = GetSystemDirectoryA(folder, MAX_PATH);
  return WithBackslash(std::string(folder, length)) + name;
}

// The system's own explorer, never one that lies in the current folder beside a document.
std::string ExplorerProgram() {
  char windows[MAX_PATH] = {};
  UINT length = GetWindowsDirectoryA(windows, MAX_PATH);
  return WithBackslash(std::string(windows, length)) + "explorer.exe";
}

// The shell's folder windows want the thread in a single-threaded apartment.
void EnterApartment() {
  static const HRESULT entered = CoInitialize(nullptr);
  (void)entered;
}

void ExploreHere() {
  Document* d = ActiveDocument();
  std::string folder = d && !d->untitled ? FolderOf(d->path) : WithBackslash(CurrentFolder());
  std::string parameters = "/select,\"" + (d && !d->untitled ? d->path : folder) + "\"";
  ShellOpen(ExplorerProgram(), parameters.c_str());
}

void Explore() {
  EnterApartment();
  ShellExecuteA(nullptr, "explore", CurrentFolder().c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

// The explorer opens on the document's folder with the folder selected, the name quoted so that a comma or a
// blank in it stays part of it.
void ExplorerSearch() {
  Document* d = ActiveDocument();
  if (!d || d->untitled) return;
  std::string folder = FolderOf(d->path);
  while (!folder.empty() && folder.back() == '\\') folder.pop_back();
  if (folder.empty()) return;
  EnterApartment();
  std::string parameters = "/select,\"" + folder + "\"";
  ShellExecuteA(nullptr, nullptr, ExplorerProgram().c_str(), parameters.c_str(), nullptr, SW_SHOW);
}

// A new line below the caret's, holding a break into the debugger, with a bookmark on it.
void InsertBreakpoint() {
  HWND view = View();
  if (!view) return;
  Sci(view, SCI_LINEEND);
  Sci(view, SCI_NEWLINE);
  Sci(view, SCI_INSERTTEXT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("ASM    int 3"));
  Sci(view, SCI_MARKERADD, Sci(view, SCI_LINEFROMPOSITION, Sci(view, SCI_GETCURRENTPOS)), 0);
}

// The interpreter starts in the document's folder; the folder never becomes part of a command.
void CommandPrompt() {
  std::string interpreter = EnvironmentValue("COMSPEC");
  if (interpreter.empty()) return;
  Document* d = ActiveDocument();
  std::string folder = d && !d->untitled ? FolderOf(d->path) : std::string();
  ShellOpen(interpreter, folder.empty() ? nullptr : "/K", folder.empty() ? nullptr : folder.c_str());
}

void OutsideTool(const char* title, const char* program) {
  if (HWND window = FindWindowA(nullptr, title)) {
    if (IsIconic(window) || IsZoomed(window)) ShowWindow(window, SW_RESTORE);
    SetForegroundWindow(window);
    return;
  }
  ShellOpen(SystemProgram(program));
}

void HelpFile(const char* key) {
  std::string path = Shell().settings.Read(kToolsSection, key);
  if (!path.empty()) ShellOpen(path);
}

void ToggleBookmark() {
  HWND view = View();
  if (!view) return;
  LRESULT line = Sci(view, SCI_LINEFROMPOSITION, Sci(view, SCI_GETCURRENTPOS));
  if (Sci(view, SCI_MARKERGET, line) & 1)
    Sci(view, SCI_MARKERDELETE, line, 0);
  else
    Sci(view, SCI_MARKERADD, line, 0);
}

void StepBookmark(bool forward) {
  HWND view = View();
  if (!view) return;
  LRESULT line = Sci(view, SCI_LINEFROMPOSITION, Sci(view, SCI_GETCURRENTPOS));
  LRESULT found = forward ? Sci(view, SCI_MARKERNEXT, line + 1, 1) : Sci(view, SCI_MARKERPREVIOUS, line - 1, 1);
  if (found < 0)
    found =
        forward ? Sci(view, SCI_MARKERNEXT, 0, 1) : Sci(view, SCI_MARKERPREVIOUS, Sci(view, SCI_GETLINECOUNT) - 1, 1);
  if (found >= 0) Sci(view, SCI_GOTOLINE, found);
}

// A View menu toggle: flips its check mark, applies the change to the active view and stores it at once.
struct Toggle {
  Command id;
  const char* key;
  void (*apply)(HWND view, bool on);
};

int StoredWidth(const char* key, int fallback) {
  int width = ReadIntSetting(Shell().settings, kEditorSection, key, 0);
  return width ? width : fallback;
}

constexpr Toggle kToggles[] = {
    {Command::UseTabs, "UseTabs", [](HWND v, bool on) { Sci(v, SCI_SETUSETABS, on); }},
    {Command::AutoIndent, "AutoIndent", [](HWND, bool) {}},
    {Command::LineNumbers, "LineNumbers",
     [](HWND v, bool on) {
       Sci(v, SCI_SETMARGINTYPEN, 0, SC_MARGIN_NUMBER);
       Sci(v, SCI_SETMARGINWIDTHN, 0, on ? StoredWidth("LineNumbersWidth", 50) : 0);
     }},
    {Command::Margin, "Margin",
     [](HWND v, bool on) {
       Sci(v, SCI_SETMARGINTYPEN, 2, SC_MARGIN_SYMBOL);
       Sci(v, SCI_SETMARGINWIDTHN, 2, on ? StoredWidth("MarginWidth", 20) : 0);
     }},
    {Command::IndentGuides, "IndentGuides",
     [](HWND v, bool on) { Sci(v, SCI_SETINDENTATIONGUIDES, on ? SC_IV_LOOKBOTH : SC_IV_NONE); }},
    {Command::EndOfLine, "EndOfLine", [](HWND v, bool on) { Sci(v, SCI_SETVIEWEOL, on); }},
    {Command::WhiteSpace, "WhiteSpace", [](HWND v, bool on) { Sci(v, SCI_SETVIEWWS, on ? 1 : 0); }},
    {Command::Edge, "EdgeColumn",
     [](HWND v, bool on) {
       Sci(v, SCI_SETEDGEMODE, on ? EDGE_LINE : EDGE_NONE);
       if (!on) return;
       int width = StoredWidth("EdgeWidth", 0);
       if (!width) {
         width = 255;
         WriteSetting(Shell().settings, kEditorSection, "EdgeWidth", "255");
       }
       Sci(v, SCI_SETEDGECOLUMN, width);
       Sci(v, SCI_SETEDGECOLOUR, Shell().colours.EdgeForeColor);
     }},
    {Command::ShowFunctionName, "ShowProcedureName", [](HWND, bool on) { Shell().showFunctionName = on; }},
};

bool RunToggle(int id) {
  for (const Toggle& t : kToggles) {
    if (Id(t.id) != id) continue;
    bool on = !(GetMenuState(Shell().menu, id, MF_BYCOMMAND) & MF_CHECKED);
    CheckMenuItem(Shell().menu, id, MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
    t.apply(View(), on);
    WriteSetting(Shell().settings, kEditorSection, t.key, on ? "1" : "0");
    return true;
  }
  return false;
}

// To the next document in the order of the tabs. The system's own step to the next window restores a maximized
// document when there is no other to go to.
void SwitchWindow() {
  const auto& documents = Shell().documents;
  Document* active = ActiveDocument();
  if (!active || documents.size() < 2) return;
  auto at = std::find_if(documents.begin(), documents.end(), [&](const auto& d) { return d.get() == active; });
  if (at == documents.end() || ++at == documents.end()) at = documents.begin();
  ActivateDocument(**at);
}

void ShowBrowser(bool shown) {
  Shell().browserShown = shown;
  WriteSetting(Shell().settings, kBrowserSection, "Show", shown ? "-1" : "0");
  LayOut();
}

void OpenRecentFile(int n) {
  FileSetLine place = Shell().recent->Entry(n);
  if (!Shell().files.Exists(place.path)) {
    HoldChecks hold(HoldChecks::MayClose);
    std::string name = place.path.empty() ? "(no name found)" : place.path;
    Shell().dialogs.Ask("The file " + name + "\r\n does not exist.\t ", " OpenRecentFile Error", Buttons::Ok,
                        Icon::Information);
    UpdateRecentFilesMenu();
    return;
  }
  HWND opened = OpenFile(place.path);
  // The place goes only to the document of that file, and only when it was just opened.
  if (Document* d = opened ? DocumentOf(opened) : nullptr) RestorePlace(*d, place);
  ConsoleClear();
  ConsoleShow(false);
}

// The finder's item data is the function's line; going to the end first brings that line to the top.
void GoToChosenFunction() {
  HWND view = View();
  LRESULT index = SendMessageA(Shell().finder, CB_GETCURSEL, 0, 0);
  if (!view || index <= 0) return;
  LRESULT line = SendMessageA(Shell().finder, CB_GETITEMDATA, index, 0);
  Sci(view, SCI_GOTOLINE, Sci(view, SCI_GETTEXTLENGTH));
  Sci(view, SCI_GOTOLINE, line);
  SetFocus(view);
}

// Where Go to Function left from, so that Go to Last Position can return there once.
struct LastPosition {
  LRESULT position = -1;
  std::string path;
};
LastPosition lastPosition;

void GoToFunction() {
  Document* d = ActiveDocument();
  if (!d) return;
  std::string word = WordAt(d->view, Sci(d->view, SCI_GETCURRENTPOS)).substr(0, 64);
  if (Shell().hooks.activeChanged) Shell().hooks.activeChanged();
  LRESULT index =
      SendMessageA(Shell().finder, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(word.c_str()));
  if (word.empty() || index == CB_ERR) {
    ContextHelp(Shell().main);
    return;
  }
  lastPosition = {Sci(d->view, SCI_GETCURRENTPOS), d->path};
  Sci(d->view, SCI_GOTOLINE, Sci(d->view, SCI_GETTEXTLENGTH));
  Sci(d->view, SCI_GOTOLINE, SendMessageA(Shell().finder, CB_GETITEMDATA, index, 0));
  SetFocus(d->view);
}

void GoToLastPosition() {
  Document* d = ActiveDocument();
  if (!d || lastPosition.position < 0 || !SamePath(d->path, lastPosition.path)) return;
  Sci(d->view, SCI_GOTOLINE, Sci(d->view, SCI_GETTEXTLENGTH));
  Sci(d->view, SCI_GOTOPOS, lastPosition.position);
  lastPosition.position = -1;
  SetFocus(d->view);
}

// The word at the caret, as the document's menu offers it; a word of one or two letters is not searched for.
void SearchWeb() {
  HWND view = View();
  if (!view) return;
  std::string word = WordAt(view, Sci(view, SCI_GETCURRENTPOS));
  if (word.size() > 2) ShellOpen(kSearchQuery + EncodeQueryWord(word));
}

struct CommandHandler {
  Command id;
  void (*run)();
};

constexpr CommandHandler kCommands[] = {
    {Command::Escape,
     [] {
       // Escape in the finder or the find band goes back to the text.
       if (View()) SetFocus(View());
     }},
    {Command::NewFile, NewFile},
    {Command::OpenFile, OpenFileCommand},
    {Command::SaveFile, SaveFile},
    {Command::SaveFileAs, SaveFileAs},
    {Command::CloseFile, CloseFile},
    {Command::CloseAllFiles, CloseAllFiles},
    {Command::ReloadFile, ReloadFile},
    {Command::RenameFile, RenameFile},
    {Command::DeleteFile, [] { DeleteFiles(false); }},
    {Command::DeleteProjectFiles, [] { DeleteFiles(true); }},
    {Command::CopyFilePath, [] { CopyToClipboard(Shell().main, ActivePath()); }},
    {Command::CopyFileName, [] { CopyToClipboard(Shell().main, FileNameOf(ActivePath())); }},
    {Command::CopyDirPath, [] { CopyToClipboard(Shell().main, ActiveIsUntitled() ? "" : FolderOf(ActivePath())); }},
    {Command::ExploreHere, ExploreHere},
    {Command::CommandPrompt, CommandPrompt},
    {Command::Exit, [] { SendMessageA(Shell().main, WM_CLOSE, 0, 0); }},
    {Command::RecentFiles, UpdateRecentFilesMenu},
    {Command::Undo, [] { Forward(SCI_UNDO); }},
    {Command::Redo, [] { Forward(SCI_REDO); }},
    {Command::Cut, [] { Forward(SCI_CUT); }},
    {Command::Copy, [] { Forward(SCI_COPY); }},
    {Command::Paste, [] { Forward(SCI_PASTE); }},
    {Command::Clear, [] { Forward(SCI_CLEAR); }},
    {Command::ClearAll, [] { Forward(SCI_CLEARALL); }},
    {Command::SelectAll, [] { Forward(SCI_SELECTALL); }},
    {Command::DeleteLine, [] { Forward(SCI_LINEDELETE); }},
    {Command::DuplicateLine, [] { Forward(SCI_LINEDUPLICATE); }},
    {Command::InsertLine,
     [] {
       Forward(SCI_LINEEND);
       Forward(SCI_NEWLINE);
     }},
    {Command::InsertBreakpoint, InsertBreakpoint},
    {Command::BlockIndent, [] { Forward(SCI_TAB); }},
    {Command::BlockUnindent, [] { Forward(SCI_BACKTAB); }},
    {Command::ToggleBookmark, ToggleBookmark},
    {Command::NextBookmark, [] { StepBookmark(true); }},
    {Command::PrevBookmark, [] { StepBookmark(false); }},
    {Command::DeleteBookmarks, [] { Forward(SCI_MARKERDELETEALL, 0); }},
    {Command::Explore, Explore},
    {Command::ExplorerSearch, ExplorerSearch},
    {Command::ZoomIn, [] { Forward(SCI_ZOOMIN); }},
    {Command::ZoomOut, [] { Forward(SCI_ZOOMOUT); }},
    {Command::EolToCrLf, [] { Forward(SCI_CONVERTEOLS, SC_EOL_CRLF); }},
    {Command::EolToCr, [] { Forward(SCI_CONVERTEOLS, SC_EOL_CR); }},
    {Command::EolToLf, [] { Forward(SCI_CONVERTEOLS, SC_EOL_LF); }},
    {Command::Cascade, [] { SendMessageA(Shell().client, WM_MDICASCADE, 0, 0); }},
    {Command::TileHorizontal, [] { SendMessageA(Shell().client, WM_MDITILE, MDITILE_HORIZONTAL, 0); }},
    {Command::TileVertical, [] { SendMessageA(Shell().client, WM_MDITILE, MDITILE_VERTICAL, 0); }},
    {Command::ArrangeIcons, [] { SendMessageA(Shell().client, WM_MDIICONARRANGE, 0, 0); }},
    {Command::RestoreMainWindow,
     [] {
       RECT work;
       SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
       MoveWindow(Shell().main, work.left, work.top, work.right - work.left + 2, work.bottom - work.top + 2, TRUE);
     }},
    {Command::SwitchWindow, SwitchWindow},
    {Command::CloseAll, CloseAllWindows},
    {Command::ShowConsole, [] { ConsoleShow(true); }},
    {Command::HideConsole, [] { ConsoleShow(false); }},
    {Command::ShowBrowser, [] { ShowBrowser(true); }},
    {Command::HideBrowser, [] { ShowBrowser(false); }},
    {Command::CloseBrowser, [] { ShowBrowser(false); }},
    {Command::Calculator, [] { OutsideTool("Calculator", "calc.exe"); }},
    {Command::DialogEditor, [] { OutsideTool("dlgedit", "dlgedit.exe"); }},
    {Command::LangHelp, [] { HelpFile("KVRHelp"); }},
    {Command::EditorHelp, [] { HelpFile("QUADEHelp"); }},
    {Command::GoAsmHelp, [] { HelpFile("GoAsmHelp"); }},
    {Command::GoBugHelp, [] { HelpFile("GoBugHelp"); }},
    {Command::Win32Help, [] { HelpFile("Win32Help"); }},
    {Command::WinKHelp, [] { HelpFile("WinKHelp"); }},
    {Command::RcHelp, [] { HelpFile("RCHelp"); }},
    {Command::HomePage, [] { ShellOpen(kHomePage); }},
    {Command::WebSearchPage, [] { ShellOpen(kSearchQuery); }},
    {Command::EmailUs, [] { ShellOpen(kContact); }},
    {Command::EditorOptions, [] { ShowEditorOptions(Shell().main); }},
    {Command::About, [] { ShowAbout(Shell().main); }},
    {Command::Help, [] { ContextHelp(Shell().main); }},
    {Command::TabColor1, [] { SetTabColour(0); }},
    {Command::TabColor2, [] { SetTabColour(1); }},
    {Command::TabColor3, [] { SetTabColour(2); }},
    {Command::TabColor4, [] { SetTabColour(3); }},
    {Command::TabColor5, [] { SetTabColour(4); }},
    {Command::GotoFunction, GoToFunction},
    {Command::SearchWeb, SearchWeb},
    {Command::GotoLastPosition, GoToLastPosition},
    {Command::PrintFile, [] { PrintFile(Shell().main); }},
    {Command::ToolbarPrint, [] { PrintFile(Shell().main); }},
    {Command::PageSetup, [] { PageSetup(Shell().main); }},
    {Command::PrintingOptions, [] { ShowPrintingOptions(Shell().main); }},
    {Command::ColorOptions, [] { ShowColorOptions(Shell().main); }},
    {Command::CompilerOptions, [] { ShowCompilerOptions(Shell().main); }},
    {Command::FoldingOptions, [] { ShowFoldingOptions(Shell().main); }},
};

// Each command that the table gives the shell has one handler here, and each handler here a row that says so.
constexpr bool HandlersMatchTheTable() {
  for (const CommandRow& row : CommandRows()) {
    int handlers = 0;
    for (const CommandHandler& c : kCommands) handlers += c.id == row.id ? 1 : 0;
    for (const Toggle& t : kToggles) handlers += t.id == row.id ? 1 : 0;
    if (handlers != (row.handler == Handler::Shell ? 1 : 0)) return false;
  }
  return std::all_of(std::begin(kCommands), std::end(kCommands),
                     [](const CommandHandler& c) { return FindCommand(Id(c.id)) != nullptr; });
}
static_assert(HandlersMatchTheTable(), "a command of the shell's has no handler, or a handler no row");

}  // namespace

bool RunCommand(int id, int code, HWND control) {
  if (kRecentFileCommands.Holds(id)) {
    OpenRecentFile(id - kRecentFileCommands.first + 1);
    return true;
  }
  for (const CommandHandler& c : kCommands)
    if (Id(c.id) == id) {
      c.run();
      return true;
    }
  if (RunToggle(id)) return true;
  if (id == Id(Control::FunctionFinder) && code == CBN_SELCHANGE) {
    GoToChosenFunction();
    return true;
  }
  return Shell().hooks.command && Shell().hooks.command(id, code, control);
}

void CloseAllWindows() {
  HoldChecks hold;
  // Every document is asked once, the active one first; a cancelled one stays and the rest still close.
  std::vector<Document*> order;
  if (Document* active = ActiveDocument()) order.push_back(active);
  for (auto& d : Shell().documents)
    if (std::find(order.begin(), order.end(), d.get()) == order.end()) order.push_back(d.get());
  for (Document* d : order) {
    ActivateDocument(*d);
    CloseDocument(*d);
  }
}

bool CloseAllOnExit() {
  SaveFileSet();
  CloseAllWindows();
  return Shell().documents.empty();
}

void SaveFileSet() {
  std::string text;
  std::vector<Document*> order;
  if (Document* active = ActiveDocument()) order.push_back(active);
  for (auto& d : Shell().documents)
    if (std::find(order.begin(), order.end(), d.get()) == order.end()) order.push_back(d.get());
  // The documents are read where they are; none is activated, so nothing reloads behind our back.
  for (Document* d : order)
    if (!d->untitled) text += FormatFileSetLine(PlaceOf(*d)) + "\n";
  Shell().files.Replace(Shell().programFolder + "quade.lfs", text);
}

void LoadFileSet() {
  std::string path = Shell().programFolder + "QUADE.LFS";
  std::string text;
  if (Shell().files.Read(path, text)) {
    HoldChecks hold(HoldChecks::MayClose);
    Shell().dialogs.Ask("Unable to open " + path + "\n\rFile is missing or empty.", "Load Previous File Set Error",
                        Buttons::Ok, Icon::Error);
    return;
  }
  std::vector<std::string> lines;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!TrimSetting(line).empty()) lines.push_back(line);
    start = end + 1;
  }
  // The last line first, so that the document that was active ends up active.
  for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
    FileSetLine place = ParseFileSetLine(*it);
    if (!Shell().files.Exists(place.path)) continue;
    OpenFile(place.path);
    if (Document* d = FindDocument(AbsolutePath(place.path))) RestorePlace(*d, place);
  }
}

}  // namespace quade
