// The commands of the shell: one table from command ID to handler. What the table does not name goes to the
// engine, and what the engine does not take to the frame's default procedure.

#include <windows.h>

#include <Scintilla.h>
#include <shellapi.h>

#include <algorithm>

#include "editor/shell/core/documents.h"
#include "editor/shell/core/menus.h"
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

void ExploreHere() {
  Document* d = ActiveDocument();
  std::string folder = d && !d->untitled ? FolderOf(d->path) : WithBackslash(CurrentFolder());
  std::string parameters = "/select,\"" + (d && !d->untitled ? d->path : folder) + "\"";
  char windows[MAX_PATH] = {};
  UINT length = GetWindowsDirectoryA(windows, MAX_PATH);
  ShellOpen(WithBackslash(std::string(windows, length)) + "explorer.exe", parameters.c_str());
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
  int id;
  const char* key;
  void (*apply)(HWND view, bool on);
};

int StoredWidth(const char* key, int fallback) {
  int width = ReadIntSetting(Shell().settings, kEditorSection, key, 0);
  return width ? width : fallback;
}

constexpr Toggle kToggles[] = {
    {command::UseTabs, "UseTabs", [](HWND v, bool on) { Sci(v, SCI_SETUSETABS, on); }},
    {command::AutoIndent, "AutoIndent", [](HWND, bool) {}},
    {command::LineNumbers, "LineNumbers",
     [](HWND v, bool on) {
       Sci(v, SCI_SETMARGINTYPEN, 0, SC_MARGIN_NUMBER);
       Sci(v, SCI_SETMARGINWIDTHN, 0, on ? StoredWidth("LineNumbersWidth", 50) : 0);
     }},
    {command::Margin, "Margin",
     [](HWND v, bool on) {
       Sci(v, SCI_SETMARGINTYPEN, 2, SC_MARGIN_SYMBOL);
       Sci(v, SCI_SETMARGINWIDTHN, 2, on ? StoredWidth("MarginWidth", 20) : 0);
     }},
    {command::IndentGuides, "IndentGuides",
     [](HWND v, bool on) { Sci(v, SCI_SETINDENTATIONGUIDES, on ? SC_IV_LOOKBOTH : SC_IV_NONE); }},
    {command::EndOfLine, "EndOfLine", [](HWND v, bool on) { Sci(v, SCI_SETVIEWEOL, on); }},
    {command::WhiteSpace, "WhiteSpace", [](HWND v, bool on) { Sci(v, SCI_SETVIEWWS, on ? 1 : 0); }},
    {command::Edge, "EdgeColumn",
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
    {command::ShowFunctionName, "ShowProcedureName", [](HWND, bool on) { Shell().showFunctionName = on; }},
};

bool RunToggle(int id) {
  for (const Toggle& t : kToggles) {
    if (t.id != id) continue;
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
    HoldChecks hold;
    std::string name = place.path.empty() ? "(no name found)" : place.path;
    MessageBoxA(Shell().main, ("The file " + name + "\r\n does not exist.\t ").c_str(), " OpenRecentFile Error",
                MB_ICONASTERISK);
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

struct Command {
  int id;
  void (*run)();
};

constexpr Command kCommands[] = {
    {command::NewFile, NewFile},
    {command::OpenFile, OpenFileCommand},
    {command::SaveFile, SaveFile},
    {command::SaveFileAs, SaveFileAs},
    {command::CloseFile, CloseFile},
    {command::CloseAllFiles, CloseAllFiles},
    {command::ReloadFile, ReloadFile},
    {command::RenameFile, RenameFile},
    {command::DeleteFile, [] { DeleteFiles(false); }},
    {command::DeleteProjectFiles, [] { DeleteFiles(true); }},
    {command::CopyFilePath, [] { CopyToClipboard(Shell().main, ActivePath()); }},
    {command::CopyFileName, [] { CopyToClipboard(Shell().main, FileNameOf(ActivePath())); }},
    {command::CopyDirPath, [] { CopyToClipboard(Shell().main, ActiveIsUntitled() ? "" : FolderOf(ActivePath())); }},
    {command::ExploreHere, ExploreHere},
    {command::CommandPrompt, CommandPrompt},
    {command::Exit, [] { SendMessageA(Shell().main, WM_CLOSE, 0, 0); }},
    {command::RecentFiles, UpdateRecentFilesMenu},
    {command::Undo, [] { Forward(SCI_UNDO); }},
    {command::Redo, [] { Forward(SCI_REDO); }},
    {command::Cut, [] { Forward(SCI_CUT); }},
    {command::Copy, [] { Forward(SCI_COPY); }},
    {command::Paste, [] { Forward(SCI_PASTE); }},
    {command::Clear, [] { Forward(SCI_CLEAR); }},
    {command::ClearAll, [] { Forward(SCI_CLEARALL); }},
    {command::SelectAll, [] { Forward(SCI_SELECTALL); }},
    {command::DeleteLine, [] { Forward(SCI_LINEDELETE); }},
    {command::DuplicateLine, [] { Forward(SCI_LINEDUPLICATE); }},
    {command::InsertLine,
     [] {
       Forward(SCI_HOME);
       Forward(SCI_NEWLINE);
       Forward(SCI_LINEUP);
     }},
    {command::ToggleBookmark, ToggleBookmark},
    {command::NextBookmark, [] { StepBookmark(true); }},
    {command::PrevBookmark, [] { StepBookmark(false); }},
    {command::DeleteBookmarks, [] { Forward(SCI_MARKERDELETEALL, 0); }},
    {command::ZoomIn, [] { Forward(SCI_ZOOMIN); }},
    {command::ZoomOut, [] { Forward(SCI_ZOOMOUT); }},
    {command::EolToCrLf, [] { Forward(SCI_CONVERTEOLS, SC_EOL_CRLF); }},
    {command::EolToCr, [] { Forward(SCI_CONVERTEOLS, SC_EOL_CR); }},
    {command::EolToLf, [] { Forward(SCI_CONVERTEOLS, SC_EOL_LF); }},
    {command::Cascade, [] { SendMessageA(Shell().client, WM_MDICASCADE, 0, 0); }},
    {command::TileHorizontal, [] { SendMessageA(Shell().client, WM_MDITILE, MDITILE_HORIZONTAL, 0); }},
    {command::TileVertical, [] { SendMessageA(Shell().client, WM_MDITILE, MDITILE_VERTICAL, 0); }},
    {command::ArrangeIcons, [] { SendMessageA(Shell().client, WM_MDIICONARRANGE, 0, 0); }},
    {command::RestoreMainWindow,
     [] {
       RECT work;
       SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
       MoveWindow(Shell().main, work.left, work.top, work.right - work.left + 2, work.bottom - work.top + 2, TRUE);
     }},
    {command::SwitchWindow, SwitchWindow},
    {command::CloseAll, CloseAllWindows},
    {command::ShowConsole, [] { ConsoleShow(true); }},
    {command::HideConsole, [] { ConsoleShow(false); }},
    {command::ShowBrowser, [] { ShowBrowser(true); }},
    {command::HideBrowser, [] { ShowBrowser(false); }},
    {command::CloseBrowser, [] { ShowBrowser(false); }},
    {command::Calculator, [] { OutsideTool("Calculator", "calc.exe"); }},
    {command::DialogEditor, [] { OutsideTool("dlgedit", "dlgedit.exe"); }},
    {command::LangHelp, [] { HelpFile("KVRHelp"); }},
    {command::EditorHelp, [] { HelpFile("QUADEHelp"); }},
    {command::GoAsmHelp, [] { HelpFile("GoAsmHelp"); }},
    {command::GoBugHelp, [] { HelpFile("GoBugHelp"); }},
    {command::Win32Help, [] { HelpFile("Win32Help"); }},
    {command::WinKHelp, [] { HelpFile("WinKHelp"); }},
    {command::RcHelp, [] { HelpFile("RCHelp"); }},
    {command::HomePage, [] { ShellOpen(kHomePage); }},
    {command::WebSearchPage, [] { ShellOpen(kSearchQuery); }},
    {command::EmailUs, [] { ShellOpen(kContact); }},
    {command::ToolsOptions, [] {}},
    {command::EditorOptions, [] { ShowEditorOptions(Shell().main); }},
    {command::About, [] { ShowAbout(Shell().main); }},
    {command::Help, [] { ContextHelp(Shell().main); }},
    {3225, [] { SetTabColour(0); }},
    {3226, [] { SetTabColour(1); }},
    {3227, [] { SetTabColour(2); }},
    {3228, [] { SetTabColour(3); }},
    {3229, [] { SetTabColour(4); }},
    {command::GotoFunction, GoToFunction},
    {command::GotoLastPosition, GoToLastPosition},
    {command::PrintFile, [] { PrintFile(Shell().main); }},
    {3215, [] { PrintFile(Shell().main); }},
    {3207, [] { PageSetup(Shell().main); }},
    {command::PrintingOptions, [] { ShowPrintingOptions(Shell().main); }},
    {command::ColorOptions, [] { ShowColorOptions(Shell().main); }},
    {command::CompilerOptions, [] { ShowCompilerOptions(Shell().main); }},
    {command::FoldingOptions, [] { ShowFoldingOptions(Shell().main); }},
};

}  // namespace

void RunCommand(int id, int code, HWND control) {
  if (id >= command::RecentFirst && id <= command::RecentLast) return OpenRecentFile(id - command::RecentFirst + 1);
  for (const Command& c : kCommands)
    if (c.id == id) return c.run();
  if (RunToggle(id)) return;
  if (id == kFunctionFinderId && code == CBN_SELCHANGE) return GoToChosenFunction();
  if (Shell().hooks.command && Shell().hooks.command(id, code, control)) return;
  // Escape in the finder or a panel goes back to the text.
  if (id == IDCANCEL && View()) SetFocus(View());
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
    HoldChecks hold;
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
