// The spine of the editor: start-up, the single-instance hand-over, the frame window and its children, the
// message loop and the end.

#include <windows.h>

#include <Scintilla.h>
#include <commctrl.h>
#include <float.h>
#include <shellapi.h>
#include <windowsx.h>

#include "editor/shell/bars.h"
#include "editor/shell/core/documents.h"
#include "editor/shell/core/menus.h"
#include "editor/shell/frame_commands.h"
#include "editor/shell/frame_parts.h"
#include "editor/shell/helpers.h"
#include "editor/shell/state.h"
#include "support/huebox/imports.h"
#include "support/tilebar/tilebar.h"

namespace quade {
namespace {

// Runs the process from RunEditor on: loads the component libraries, lets Start build the frame,
// and pumps messages until the frame is destroyed. Unless several instances are allowed, Start
// first looks for a window of the class named here, hands it the command line and ends. The
// command line's file takes the same road in either case: HandOver sends WM_COPYDATA, and
// OpenHandedOver opens the file and goes to the line. Handles and options live in the one state
// behind Shell(), which the accessors at the end expose.
constexpr char kMainClass[] = "QUADE";
constexpr char kCaption[] = "QUADE, Version 1.46";

std::string ProgramFolder() {
  std::vector<char> path(32768, '\0');
  DWORD length = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
  // The length cuts off the unused rest of the buffer. Start appends QUADE.INI with no separator,
  // so the folder has to end in one.
  return FolderOf(std::string_view(path.data(), length));
}

struct CommandLine {
  std::string file;
  int line = 1;
};

CommandLine ReadCommandLine() {
  CommandLine result;
  int count = 0;
  LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!arguments) return result;
  auto narrow = [](LPCWSTR text) {
    // With -1 as the length the size counts the terminating zero: "a.c" gives 4, and the string
    // gets 3. The second call then writes its zero onto the string's own terminator. A failed
    // conversion gives 0 and an empty string.
    int size = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string out(size > 0 ? size - 1 : 0, '\0');
    if (size > 0) WideCharToMultiByte(CP_ACP, 0, text, -1, out.data(), size, nullptr, nullptr);
    return out;
  };
  // The name is made absolute here, in the process that was given it, before anything changes the folder.
  if (count > 1) result.file = AbsolutePath(narrow(arguments[1]));
  if (count > 2) result.line = TextToInt(narrow(arguments[2]));
  if (result.line < 1) result.line = 1;
  LocalFree(arguments);
  return result;
}

// Target is the first instance's frame, or our own when kOpenCommandLine is handled. The line
// travels counted from 0, so 12 is sent as 11, and the name goes without its terminating zero.
// WM_COPYDATA has to be sent, not posted, because the data is valid only during the call.
void HandOver(HWND target, const CommandLine& commandLine) {
  if (IsIconic(target) || IsZoomed(target)) ShowWindow(target, SW_RESTORE);
  SetForegroundWindow(target);
  if (commandLine.file.empty()) return;
  COPYDATASTRUCT data{static_cast<ULONG_PTR>(commandLine.line - 1), static_cast<DWORD>(commandLine.file.size()),
                      const_cast<char*>(commandLine.file.data())};
  SendMessageA(target, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
}

void OpenHandedOver(const COPYDATASTRUCT& data) {
  std::string path(static_cast<const char*>(data.lpData), data.cbData);
  // The cut at the first zero accepts senders that count the terminator in cbData; without a zero
  // the whole text is kept.
  path = TrimSetting(path.substr(0, path.find('\0')));
  if (path.empty()) return;
  OpenFile(path);
  // The line goes only to the document of that file, not to whichever view happens to be active.
  if (Document* document = FindDocument(AbsolutePath(path))) {
    // A text length is at least as large as the last line's number and is held to that line, so
    // this goes to the end. The jump that follows then scrolls upward and leaves the wanted line
    // at the top of the view, not at its lower edge.
    Sci(document->view, SCI_GOTOLINE, Sci(document->view, SCI_GETTEXTLENGTH));
    Sci(document->view, SCI_GOTOLINE, data.dwData);
  }
}

void OnDropFiles(HDROP drop) {
  UINT count = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
  std::vector<std::string> files;
  for (UINT i = 0; i < count; ++i) {
    UINT length = DragQueryFileA(drop, i, nullptr, 0);
    std::string name(length + 1, '\0');
    DragQueryFileA(drop, i, name.data(), length + 1);
    name = TrimSetting(name.substr(0, length));
    DWORD attributes = GetFileAttributesA(name.c_str());
    if (!name.empty() && attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY))
      files.push_back(name);
  }
  // The names are copied out first, so the drop handle is released before OpenFile, which can stop
  // at a question for as long as the user likes.
  DragFinish(drop);
  for (const std::string& file : files) OpenFile(file);
}

void OnCreate(HWND main) {
  ShellState& s = Shell();
  // Stored before anything else, since CreateWindowExA has not returned to Start yet and what is
  // called from here may already look for the frame in Shell().
  s.main = main;
  s.dialogs.SetOwner(main);
  INITCOMMONCONTROLSEX controls{sizeof controls, 0x3FFF};
  InitCommonControlsEx(&controls);
  CreateToolbar(main);
  // The engine is told of the frame before the menus, whose template entries it gives.
  if (s.hooks.created) s.hooks.created(main);
  CreateMainMenu(main);
  s.accelerators = CreateAccelerators();
  CreateStatusBar(main);
  CreateTabStrip(main);
  // The client adds the list of open documents to windowMenu, so that handle must be set by now.
  // The children get ids counting up from FirstDocument, which must not meet those of commands.
  CLIENTCREATESTRUCT client{s.windowMenu, static_cast<UINT>(Id(Control::FirstDocument))};
  s.client = CreateWindowExA(WS_EX_COMPOSITED, "MDICLIENT", "",
                             WS_CHILD | WS_CLIPCHILDREN | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, 0, 0, 0, 0, main,
                             reinterpret_cast<HMENU>(Id(Control::MdiClient)), s.instance, &client);
  CreateConsole(main);
  s.browser = CreateWindowExA(WS_EX_STATICEDGE, WC_TREEVIEWA, "",
                              WS_CHILD | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS, 0, 0, 0,
                              0, main, reinterpret_cast<HMENU>(Id(Control::Browser)), s.instance, nullptr);
  // The tree draws no ground of its own into a bitmap, so the window colour is laid first.
  InstallBufferedPaint(s.browser, GetSysColor(COLOR_WINDOW));
  s.browserShown = TextToInt(s.settings.Read(kBrowserSection, "Show")) != 0;
  UpdateRecentFilesMenu();
  SetViewMenuChecks(LoadEditorOptions(s.settings, CurrentFolder()));
}

void OnDestroy() {
  ShellState& s = Shell();
  std::string folder = CurrentFolder();
  if (!folder.empty() && folder.back() != '\\') folder += '\\';
  WriteSetting(s.settings, kEditorSection, "LastFolder", folder);
  WINDOWPLACEMENT placement{sizeof placement};
  if (GetWindowPlacement(s.main, &placement)) {
    // The normal position is the restored rectangle even while the frame is maximized; the
    // maximized state is saved beside it, so the smaller size is not lost.
    const RECT& r = placement.rcNormalPosition;
    SavePlacement(s.settings, placement.showCmd == SW_SHOWMAXIMIZED, {r.left, r.top, r.right, r.bottom});
  }
  if (s.accelerators) DestroyAcceleratorTable(s.accelerators);
  DragAcceptFiles(s.main, FALSE);
  DestroyImageLists();
  DestroyTabImages();
  DeleteOptionFont(s.guiFont);
  if (s.consoleFont) DeleteObject(s.consoleFont);
}

LRESULT CALLBACK MainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  ShellState& s = Shell();
  switch (message) {
    case WM_CREATE:
      OnCreate(window);
      return 0;
    case WM_MEASUREITEM:
      if (wParam == 0 && MeasureMenuItem(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam))) return TRUE;
      break;
    case WM_DRAWITEM:
      if (wParam == 0 && DrawMenuItem(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam))) return TRUE;
      if (wParam == Id(Control::Tabs)) {
        DrawTab(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
        return TRUE;
      }
      break;
    case kShowTabMenu:
      ShowTabMenu({static_cast<LONG>(wParam), static_cast<LONG>(lParam)});
      return 0;
    case WM_SYSCOLORCHANGE:
      return RebuildMenus(wParam, lParam);
    case WM_MENUCHAR:
      if (HIWORD(wParam) == MF_POPUP) return MenuCharacter(wParam, lParam);
      break;
    case WM_NCACTIVATE:
      // When the frame loses the activation, the child that had the focus is remembered.
      // WM_SETFOCUS posts it back as kRestoreFocus, so the focus moves only after the activation
      // has finished, and forgets it, so that it is used once.
      if (!wParam) s.savedFocus = GetFocus();
      break;
    case WM_SETFOCUS:
      if (s.savedFocus) {
        PostMessageA(window, kRestoreFocus, reinterpret_cast<WPARAM>(s.savedFocus), 0);
        s.savedFocus = nullptr;
      }
      break;
    case kRestoreFocus:
      if (wParam) SetFocus(reinterpret_cast<HWND>(wParam));
      UpdateStatusBar();
      return 0;
    case kOpenCommandLine:
      // Our own command line goes through WM_COPYDATA as well, sent by the window to itself, so
      // one routine serves both cases.
      HandOver(window, ReadCommandLine());
      return 0;
    case WM_SIZE:
      if (wParam != SIZE_MINIMIZED) LayOut();
      return 0;
    case WM_MOVE:
      return 0;
    case WM_NOTIFY:
      return OnNotify(*reinterpret_cast<NMHDR*>(lParam));
    case WM_DESTROY:
      OnDestroy();
      PostQuitMessage(0);
      return 0;
    case WM_DROPFILES:
      OnDropFiles(reinterpret_cast<HDROP>(wParam));
      return 0;
    case WM_COPYDATA:
      OpenHandedOver(*reinterpret_cast<COPYDATASTRUCT*>(lParam));
      return TRUE;
    case WM_CLOSE: {
      // A second request while one of our questions is open (the session ending, the task bar) would close the
      // documents under the question's feet; the first road finishes, and the user may ask again.
      if (s.keepOpen) return 0;
      if (LoadEditorOptions(s.settings, "").AskBeforeExit == 1) {
        HoldChecks hold;
        if (s.dialogs.Ask("Are you sure you want to quit the application?\t ", " Exit", Buttons::YesNo,
                          Icon::Question) != Answer::Yes)
          return 0;
      }
      // A false result means that closing was stopped, and the frame stays. Otherwise WM_DESTROY
      // saves the folder and placement and ends the message loop.
      if (CloseAllOnExit()) DestroyWindow(window);
      return 0;
    }
    case WM_QUERYENDSESSION:
      if (s.keepOpen) return 0;
      return CloseAllOnExit() ? 1 : 0;
    case WM_COMMAND:
      // What no one takes, the window list's entries and a maximized document's buttons among it, is the
      // default frame procedure's.
      if (RunCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam))) return 0;
      break;
  }
  return DefFrameProcA(window, s.client, message, wParam, lParam);
}

bool RegisterMainClass() {
  WNDCLASSEXA c{sizeof c};
  c.style = CS_HREDRAW | CS_VREDRAW | CS_OWNDC;
  c.lpfnWndProc = MainProc;
  c.hInstance = Shell().instance;
  c.hIcon = LoadIconA(Shell().instance, "QUADE");
  c.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));
  c.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  c.lpszClassName = kMainClass;
  return RegisterClassExA(&c) || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

bool Start(int& exitCode) {
  ShellState& s = Shell();
  s.programFolder = ProgramFolder();
  s.settings.SetPath(s.programFolder + "QUADE.INI");
  s.recent = std::make_unique<RecentFiles>(s.settings);
  exitCode = 0;
  // The settings path must be set before this, the first option read. The false returned after a
  // hand-over is the same as after a failure: RunEditor skips the message loop and ends.
  if (LoadEditorOptions(s.settings, "").AllowMultipleInstances != 1) {
    if (HWND first = FindWindowA(kMainClass, nullptr)) {
      HandOver(first, ReadCommandLine());
      return false;
    }
  }
  s.colours = LoadColorOptions(s.settings);
  // The panel controls, the tab strip and the finder share the system's icon-title face at 9 points.
  s.guiFont = OptionFont();
  if (!RegisterMainClass() || !RegisterDocumentClass() || !RegisterConsoleClass()) return false;

  RECT work;
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  // WM_CREATE, and with it OnCreate, runs inside this call. That is why all three classes are
  // registered first, and why the client and console handles are ready for the splitter below.
  HWND main = CreateWindowExA(0, kMainClass, kCaption, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
                              work.left, work.top, work.right - work.left + 2, work.bottom - work.top + 2, nullptr,
                              nullptr, s.instance, nullptr);
  if (!main) return false;
  int count = 0;
  if (LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count)) LocalFree(arguments);
  if (count > 1) PostMessageA(main, kOpenCommandLine, 0, 0);

  s.splitter = CreateWindowExA(0, tilebar::kClassName, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, 290, 445,
                               main, reinterpret_cast<HMENU>(Id(Control::Splitter)), s.instance, nullptr);
  SendMessageA(s.splitter, tilebar::kSetStacked, 0, 1);
  SendMessageA(s.splitter, tilebar::kSetPanes, reinterpret_cast<WPARAM>(s.client), reinterpret_cast<LPARAM>(s.console));

  Rect r = PlacementRect(s.settings, {work.left, work.top, work.right, work.bottom});
  // SW_HIDE sets the restored rectangle without showing the frame, which stays hidden until
  // ShowWindow below; maximizing it there keeps this rectangle for a later restore.
  WINDOWPLACEMENT placement{sizeof placement};
  placement.showCmd = SW_HIDE;
  placement.rcNormalPosition = {r.left, r.top, r.right, r.bottom};
  SetWindowPlacement(main, &placement);

  EditorOptions options = LoadEditorOptions(s.settings, CurrentFolder());
  if (options.StartInLastFolder && !options.LastFolder.empty()) SetCurrentDirectoryA(options.LastFolder.c_str());
  CompilerOptions compiler = LoadCompilerOptions(s.settings, EnvironmentValue("KVRDIR"));
  SaveCompilerOptions(s.settings, compiler);
  SetDefaultHelpPaths(s.settings, EnvironmentValue("KVRDIR"));
  DragAcceptFiles(main, TRUE);
  LayOut();
  RECT splitter;
  GetClientRect(s.splitter, &splitter);
  // LayOut has given the splitter its size by now. The upper pane gets all but 160 pixels: with a
  // height of 600 it is set to 440.
  SendMessageA(s.splitter, tilebar::kSetUpperHeight, 0, splitter.bottom - 160);
  SendMessageA(s.splitter, tilebar::kHideLowerPane, 0, 0);
  // Set before LoadFileSet, because CreateDocument reads it to choose the state of a new child
  // window.
  s.maximizeDocuments = options.MaximizeEditWindows == 1;
  s.showFunctionName = options.ShowProcedureName == 1;
  ShowWindow(main, options.MaximizeMainWindow == 1 ? SW_MAXIMIZE : SW_SHOWNORMAL);
  UpdateWindow(main);
  if (options.ReloadFilesAtStartup) LoadFileSet();
  ShowWindow(s.tabs, SW_SHOW);
  ShowWindow(s.client, SW_SHOW);
  ShowWindow(s.console, SW_SHOW);
  UpdateStatusBar();
  return true;
}

int MessageLoop() {
  ShellState& s = Shell();
  MSG message;
  // Zero is WM_QUIT and -1 an error; both end the loop. The first taker wins, so the order is a
  // priority: the MDI keys, our accelerators, the engine's dialogs, the modeless option window,
  // then the frame. Moving the frame up would let it take keys meant for the others.
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    if (s.client && TranslateMDISysAccel(s.client, &message)) continue;
    if (s.accelerators && TranslateAcceleratorA(s.main, s.accelerators, &message)) continue;
    if (s.hooks.dialogMessage && s.hooks.dialogMessage(message)) continue;
    if (s.optionWindows.modeless && IsDialogMessageA(s.optionWindows.modeless, &message)) continue;
    // The frame as a dialog: Tab and the arrows move through the find band and the finder, and Escape arrives as
    // command 2. The editing view asks for every key itself, so typing is not affected.
    if (s.main && IsDialogMessageA(s.main, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return 0;
}

}  // namespace

ShellState& Shell() {
  static ShellState state;
  return state;
}

int RunEditor(HINSTANCE instance, const EngineHooks& hooks) {
  // Loading the run-time unmasks floating faults that the editing component and the system expect masked.
  _control87(_MCW_EM, _MCW_EM);
  Shell().instance = instance;
  Shell().hooks = hooks;
  // Loading these registers the window classes of the editing view and of the splitter.
  if (!LoadLibraryA("scilexer.dll")) {
    MessageBoxA(nullptr, ("The editing component scilexer.dll cannot be loaded: " + ErrorText(GetLastError())).c_str(),
                " QUADE Editor", MB_ICONHAND);
    return 0;
  }
  LoadLibraryA("tilebar.dll");
  huebox::dll::HueboxEntry();
  // The colour picker's libraries may have unmasked them again.
  _control87(_MCW_EM, _MCW_EM);
  int exitCode = 0;
  if (Start(exitCode)) MessageLoop();
  // The frame is gone by now, if it was ever made. With the class removed, a later run in the same
  // process registers it anew.
  UnregisterClassA(kMainClass, instance);
  return 0;
}

HWND MainWindow() { return Shell().main; }
HWND MdiClient() { return Shell().client; }
HWND ActiveView() {
  Document* document = ActiveDocument();
  return document ? document->view : nullptr;
}
std::string ActivePath() {
  Document* document = ActiveDocument();
  return document ? document->path : std::string();
}
bool ActiveIsUntitled() {
  Document* document = ActiveDocument();
  return document && document->untitled;
}
SaveOutcome SaveActive(bool saveAs) {
  Document* document = ActiveDocument();
  return document ? SaveDocument(*document, saveAs) : SaveOutcome::Failed;
}
HWND OpenDocument(std::string_view path) {
  // The result is not used, as it is null for a file that was already open. The search finds the
  // document in both cases and gives null only when none holds the file.
  OpenFile(path);
  Document* document = FindDocument(AbsolutePath(path));
  return document ? document->window : nullptr;
}
HWND FunctionFinder() { return Shell().finder; }
HWND FunctionBrowser() { return Shell().browser; }
SettingsStore& Settings() { return Shell().settings; }
Dialogs& UserDialogs() { return Shell().dialogs; }
Files& DiskFiles() { return Shell().files; }
ColorOptions& Colours() { return Shell().colours; }

}  // namespace quade
