// What the shell offers the rest of the editor, and what it asks of the editing engine.
//
// The shell owns the frame, the documents, the console, the settings and the option records; the engine owns
// colouring, folding, the code tools and the toolchain commands. main.cpp joins the two by filling EngineHooks.

#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/commands/command_table.h"
#include "editor/files/host.h"
#include "editor/options/color_options.h"
#include "editor/options/settings.h"
#include "editor/shell/core/saving.h"
#include "editor/text/compile_flags.h"

struct SCNotification;

namespace quade {

// Every member may stay empty; the shell then does without.
struct EngineHooks {
  // A command that the command table gives the engine, a template entry, or a find band control. True when the
  // engine took it.
  std::function<bool(int id, int code, HWND control)> command;
  // After the shell's set-up of a view for this path: the lexer, keywords, fold and colour of the language.
  // Runs for a new view, after Save As to another type, and when options are applied.
  std::function<void(HWND view, std::string_view path)> setUpView;
  // A document's text was loaded or reloaded into its view.
  std::function<void(HWND view, std::string_view path)> loaded;
  // WM_NOTIFY from a view, with the document window it belongs to.
  std::function<void(HWND document, HWND view, SCNotification& notification)> notify;
  // The active document changed: opened, closed, tab switched, renamed.
  std::function<void()> activeChanged;
  // The main window is being created: the engine makes its own controls (the find panel, for instance).
  std::function<void(HWND main)> created;
  // The titles of the code templates, in the order of their commands. "|" begins a separator, ">" a submenu and "<"
  // ends one.
  std::function<std::vector<std::string>()> templateTitles;
  // Whether a message belongs to one of the engine's modeless dialogs, which has then handled it.
  std::function<bool(MSG& message)> dialogMessage;
  // The compiler switches that the engine holds for the active program; the Compiler options window shows and
  // sets them. Without them the window shows every switch off and sets nothing.
  std::function<CompileFlags()> compileFlags;
  std::function<void(const CompileFlags&)> setCompileFlags;
  // WM_NOTIFY from the function browser tree: the engine jumps to the chosen function and shows the tree's menu.
  std::function<bool(NMHDR& header)> browserNotify;
  // Places the engine's find-in-files band above the status bar (whose top is given) and answers the height it
  // takes, 0 while it is hidden; the layout gives the documents what is left.
  std::function<int(int statusTop, int width)> layOutPanel;
};

HWND MainWindow();
HWND MdiClient();
// The view of the active document, or null.
HWND ActiveView();
// The active document's full path (its untitled name for a new one) and whether it was never saved.
std::string ActivePath();
bool ActiveIsUntitled();
// Saves the active document; Save As when asked or when it is untitled.
SaveOutcome SaveActive(bool saveAs);
// Opens a file, or activates and reloads its document; returns the document window, or null.
HWND OpenDocument(std::string_view path);
// Creates the function finder combo on the toolbar and the browser tree; the engine fills them.
HWND FunctionFinder();
HWND FunctionBrowser();

// A pop-up menu of these commands with the texts and icons of the menu bar, drawn as the shell draws its menus.
// It is tracked with the main window as its owner, and the caller destroys it.
HMENU CommandPopup(const std::vector<Command>& commands);

// Shows a text in a part of the status bar.
void SetStatusText(int part, std::string_view text);
// Lays the frame's children out again: after a band or a side pane was shown or hidden.
void LayOut();

void ConsoleAddLine(std::string_view line);
void ConsoleSelectLastLine();
void ConsoleClear();
void ConsoleShow(bool show);
// Gives the console pane all but the given number of pixels at the top of the splitter.
void ConsoleLeaveAbove(int pixels);
HWND ConsoleList();

SettingsStore& Settings();
Dialogs& UserDialogs();
Files& DiskFiles();
// The process-wide colour record.
ColorOptions& Colours();
// The face a style is drawn in: the configured one, or an installed fixed-width face when it is not installed.
std::string DrawnFace(std::string_view configured);

// Runs the editor: the start-up, the message loop and the end. Returns the exit code.
int RunEditor(HINSTANCE instance, const EngineHooks& hooks);

}  // namespace quade
