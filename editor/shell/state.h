// The shell's state: one object, owned by the main window, that every part of the shell reaches through
// Shell(). What each subject offers is in its own header: documents.h, frame_parts.h and frame_commands.h.

#pragma once

#include <windows.h>

#include <commctrl.h>

#include <memory>
#include <string>
#include <vector>

#include "editor/options/color_options.h"
#include "editor/shell/core/recent_files.h"
#include "editor/shell/documents.h"
#include "editor/shell/option_windows.h"
#include "editor/shell/shell.h"
#include "editor/shell/win_host.h"

namespace quade {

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
  HBRUSH consoleBrush = nullptr;     // the background of the console's lines, renewed with its colour
  bool consoleLinesPending = false;  // lines were added that the console has not drawn yet
  HMENU menu = nullptr, windowMenu = nullptr, recentMenu = nullptr;
  HWND savedFocus = nullptr;
  OptionWindowState optionWindows;
  ColourWindowState colourWindow;
  bool browserShown = false;
  bool maximizeDocuments = false;
  bool showFunctionName = false;
  // Prompts, file dialogs and close loops raise this; no change check runs while it is up.
  int holdChecks = 0;
  // Those that hold a document or a window across their question raise this too; the main window does not close
  // under them.
  int keepOpen = 0;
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

// Holds change checks back for as long as it lives, and keeps the main window open unless told that nothing it
// holds would go with the window.
class HoldChecks {
 public:
  enum Closing { KeepOpen, MayClose };
  explicit HoldChecks(Closing closing = KeepOpen) : keepsOpen_(closing == KeepOpen) {
    ++Shell().holdChecks;
    if (keepsOpen_) ++Shell().keepOpen;
  }
  ~HoldChecks() {
    --Shell().holdChecks;
    if (keepsOpen_) --Shell().keepOpen;
  }
  HoldChecks(const HoldChecks&) = delete;
  HoldChecks& operator=(const HoldChecks&) = delete;

 private:
  bool keepsOpen_;
};

}  // namespace quade
