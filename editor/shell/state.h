// The shell's state: one object, owned by the main window, that every part of the shell reaches through
// Shell(). The documents are objects of their own; tabs, saving and closing take the object, never a caption.

#pragma once

#include <windows.h>

#include <commctrl.h>

#include <memory>
#include <string>
#include <vector>

#include "editor/options/color_options.h"
#include "editor/shell/core/recent_files.h"
#include "editor/shell/shell.h"
#include "editor/shell/win_host.h"

namespace quade {

struct Document {
  HWND window = nullptr;
  HWND view = nullptr;
  std::string path;  // the full path, or the untitled name
  bool untitled = true;
  uint64_t stamp = 0;  // the file's full write time when last loaded or saved; 0 when not there
};

// Messages of the shell's own.
constexpr UINT kRestoreFocus = WM_USER + 999;
constexpr UINT kOpenCommandLine = WM_USER + 1000;

struct ShellState {
  HINSTANCE instance = nullptr;
  std::string programFolder;  // with its closing backslash
  HWND main = nullptr, client = nullptr, splitter = nullptr, console = nullptr, consoleList = nullptr;
  HWND toolbar = nullptr, status = nullptr, tabs = nullptr, finder = nullptr, browser = nullptr;
  HACCEL accelerators = nullptr;
  HFONT guiFont = nullptr, consoleFont = nullptr;
  HMENU menu = nullptr, windowMenu = nullptr, recentMenu = nullptr;
  HWND savedFocus = nullptr;
  // The open modeless option window, whose keys the main loop hands to IsDialogMessage; null when none.
  HWND modelessDialog = nullptr;
  bool browserShown = false;
  bool maximizeDocuments = false;
  bool showFunctionName = false;
  // Prompts, file dialogs and close loops raise this; no change check runs while it is up.
  int holdChecks = 0;
  bool closeAccepted = true;
  int untitledCounter = 0;
  std::vector<std::unique_ptr<Document>> documents;  // in the order of their tabs
  EngineHooks hooks;
  ProfileSettings settings;
  SystemDialogs dialogs;
  SystemFiles files;
  ColorOptions colours;
  std::unique_ptr<RecentFiles> recent;
};

ShellState& Shell();

// Holds change checks back for as long as it lives.
class HoldChecks {
 public:
  HoldChecks() { ++Shell().holdChecks; }
  ~HoldChecks() { --Shell().holdChecks; }
  HoldChecks(const HoldChecks&) = delete;
  HoldChecks& operator=(const HoldChecks&) = delete;
};

inline LRESULT Sci(HWND view, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  return view ? SendMessageA(view, message, wParam, lParam) : 0;
}

// Documents.
bool RegisterDocumentClass();
Document* ActiveDocument();
Document* DocumentOf(HWND window);
Document* FindDocument(std::string_view path);
Document* NewDocument(std::string_view path);
HWND OpenFile(std::string_view path);
SaveOutcome SaveDocument(Document& document, bool saveAs);
// Asks the document to close; false when the user kept it.
bool CloseDocument(Document& document);
bool ReloadDocument(Document& document);
void CheckForOutsideChange(Document& document);
std::string DocumentText(HWND view);
std::string WordAt(HWND view, LRESULT position);
FileSetLine PlaceOf(const Document& document);
void RestorePlace(Document& document, const FileSetLine& place);
void ActivateDocument(Document& document);
void RenameDocument(Document& document, const std::string& newPath);

// The view set-up that every view gets, whatever its language.
void SetUpView(HWND view, std::string_view path);

// The frame's pieces.
void CreateToolbar(HWND main);
// Replaces the toolbar's buttons with those of MenuIconSetting 0, 1 or 2; the menus follow the set.
void SetToolbarIconSet(int menuIconSetting);
// Whether the menus draw from the icon list rather than the bitmap strips.
bool AltIconSet();
// Enables the toolbar's buttons as the active document allows.
void UpdateToolbarState();
// The menu bar made again for new colours, with its recent files, check marks and window list.
LRESULT RebuildMenus(WPARAM wParam, LPARAM lParam);
// Paints the control into a bitmap first and ignores erasing, so that it does not flicker; the bitmap is
// filled with `fill` first unless it is CLR_NONE.
void InstallBufferedPaint(HWND control, COLORREF fill);
// Switches visual styles off for the window, where the system has them.
void SetWindowThemeOff(HWND window);
void CreateStatusBar(HWND main);
void UpdateStatusBar();
void CreateTabStrip(HWND main);
// The tab options of the settings, applied to the strip.
void ReadTabOptions();
void DrawTab(const DRAWITEMSTRUCT& draw);
void SetTabColour(int colour);
void AddTab(Document& document);
void RemoveTab(Document& document);
void SelectTab(const Document& document);
void SetTabText(const Document& document);
void MarkTabModified(const Document& document, bool modified);
Document* DocumentAtTab(int index);
bool TabShows(std::string_view fileName);
void ShowTabMenu(POINT screen);
void CreateMainMenu(HWND main);
// The owner-drawn menus: every item below the bar is drawn here by its command.
void MakeOwnerDrawn(HMENU menu);
bool MeasureMenuItem(MEASUREITEMSTRUCT& measure);
bool DrawMenuItem(DRAWITEMSTRUCT& draw);
LRESULT MenuCharacter(WPARAM wParam, LPARAM lParam);
void UpdateRecentFilesMenu();
void SetViewMenuChecks(const EditorOptions& options);
HACCEL CreateAccelerators();
void LayOut();
LRESULT OnNotify(NMHDR& header);

// The console.
bool RegisterConsoleClass();
HWND CreateConsole(HWND main);
// Gives the console list the font and colours of the console style, after a change of them.
void ApplyConsoleStyle();

// Printing.
bool PageSetup(HWND owner);
void PrintFile(HWND owner);

// Help.
void ShowAbout(HWND owner);
void ContextHelp(HWND owner);

// Commands.
// Runs the command; false when no one took it.
bool RunCommand(int id, int code, HWND control);
void CloseAllWindows();
// Saves the file set and asks every document to close; true when none is left.
bool CloseAllOnExit();
void SaveFileSet();
void LoadFileSet();

}  // namespace quade
