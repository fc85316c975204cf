// The editing engine as the shell sees it: the shell hands over a few services of its own once, and then
// forwards the engine's commands, the views' notifications and the moments when a view is set up or loaded.
//
// The engine includes no header of the shell. The stored options reach it as the one record that the shell
// fills from the settings file at every request, so a view always shows what is stored.

#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Scintilla.h"
#include "editor/commands/command_table.h"
#include "editor/files/host.h"
#include "editor/options/options.h"
#include "editor/text/compile_flags.h"

namespace quade::engine {

// A small modal form of the engine's: a few labelled text fields, an optional check box, OK and Cancel.
struct FormField {
  std::string label;
  std::string text;     // shown at opening, and what the user left there
  bool browse = false;  // a "..." button beside it picks a Kova source
};
struct FormRequest {
  std::string title;
  std::vector<FormField> fields;
  std::string checkLabel;  // no check box when empty
  bool checked = false;
};

struct Host {
  HWND mainWindow = nullptr;
  // The window that holds the find-in-files band's controls and gets their commands.
  HWND findBand = nullptr;
  // Shows a text in a part of the frame's status bar.
  std::function<void(int part, std::string_view text)> statusText;
  // Lays the frame out again, after the find-in-files band was shown or hidden.
  std::function<void()> layOut;
  HWND functionFinder = nullptr;  // the toolbar's combo box of functions, or none
  // The tree of functions and their SUB blocks, or none. Asked for, since the shell makes it after the engine
  // learns of the frame; the tree is filled only while it is visible.
  std::function<HWND()> functionBrowser;
  std::function<HWND()> activeView;
  std::function<std::string()> activePath;  // the caption of the active document
  std::function<bool()> saveActive;         // saves the active document; false when that failed
  std::function<Options()> options;
  std::function<void()> consoleClear, consoleShow;
  std::function<void(int pixels)> consoleLeaveAbove;  // the console takes all but these pixels of its pane
  std::function<void(std::string_view line)> consoleAdd;
  std::function<void()> consoleSelectLast;  // selects the console's last line, which scrolls it into view
  // A message box owned by the main window; tests catch it here. Empty shows the box.
  std::function<void(std::string_view text, std::string_view caption, UINT icon)> message;
  // A Yes/No question; true for Yes. Empty shows the box.
  std::function<bool(std::string_view text, std::string_view caption)> ask;
  // Shows the form; true for OK. Empty shows the engine's own window.
  std::function<bool(FormRequest& form)> form;
  // The settings file, for the few values the engine keeps there itself (the last find-in-files folder).
  std::function<std::string(std::string_view section, std::string_view key)> readSetting;
  std::function<void(std::string_view section, std::string_view key, std::string_view value)> writeSetting;
  // A pop-up menu of these commands, drawn as the shell draws its menus; empty makes a plain one.
  std::function<HMENU(const std::vector<Command>& commands)> commandMenu;
  // Opens the file as a document, or activates it when it is open; false when it could not be opened.
  std::function<bool(const std::string& path)> openDocument;
  // The disk, which the engine reads and writes only through this, so that tests can make it fail.
  Files* files = nullptr;
};

void SetHost(Host host);

// Whether the command, a template entry or a find band control is the engine's; it has then run on the active
// view.
bool RunCommand(int id);

// What the document window answers for WM_NOTIFY of its view. The sender, not the active view, is styled and
// folded, since a tiled or loading view asks for its own text.
LRESULT OnEditorNotify(HWND view, const SCNotification& notification);

// Sets the whole view up from the options: styles and fonts, the lexer by the file's extension, caret and
// selection, tabs, guides, edge, white space, margins, markers and word characters. It runs for a new view, after
// a save gives its file another type, and when the option windows apply. -1 when the window is no view.
int ApplyEditorSettings(HWND view, std::string_view path);

// After a file is loaded into a view: colour it all, fold it, and learn its functions.
void ViewLoaded(HWND view);

// Refills the function finder from the active document, and the function browser too when it is shown and
// `rebuildTree` is set.
void UpdateFunctionList(bool rebuildTree = true);

// Whether the message belongs to the engine's modeless Find or Replace dialog, which has then handled it. The
// main window's message loop asks before it translates and dispatches.
bool IsEngineDialogMessage(MSG& message);

// The entries of the Template Code submenu, from templates.krt in the install's templates folder, in the order
// of their commands. A title that begins with "|" is a separator; one that begins with ">" makes the entry
// before it a submenu of the entries that follow, up to a title that begins with "<".
struct TemplateEntry {
  std::string title;
  std::string fileName;
};
std::vector<TemplateEntry> LoadTemplates();

// The find-in-files band: its controls, made once in the host's band window, and their places above the status
// bar. LayOutFindPanel answers the height the band takes, 0 while it is hidden.
void CreateFindPanel();
int LayOutFindPanel(int statusTop, int width);

// Takes the compiler switches of the active program back from its makefile.
void ReadMakefileOptions();

// The switches that Compile passes for the active program, which the Compiler options window shows and sets.
CompileFlags CompileSwitches();
void SetCompileSwitches(const CompileFlags& flags);

// What the main window hands on of the function browser's notifications: a chosen item jumps to its function,
// a right click on an item opens the tree's menu. True when the notification was the engine's.
bool OnBrowserNotify(const NMHDR& header);

}  // namespace quade::engine
