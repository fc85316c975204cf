// The option windows: windows built in code from a table of controls. OK reads every control into a fresh
// record, stores the section and applies it to the active view.

#pragma once

#include <windows.h>

#include <string>

namespace quade {

// The option windows that are open: one modal window at a time, whose loop runs until `modalDone`, and the one
// modeless Printing Options window, whose keys the main loop hands to IsDialogMessage; null when none.
struct OptionWindowState {
  HWND modal = nullptr;
  bool modalDone = false;
  HWND modeless = nullptr;
  HFONT modelessFont = nullptr;
};

// The Colors and Fonts window's state.
struct ColourWindowState {
  // For the whole run: the one-time repair, what the size list shows, and the colour dialog's own sixteen
  // colours, shared by both Custom buttons.
  struct Run {
    bool repaired = false;
    bool generalSizesShown = false;
    bool customColoursReady = false;
    COLORREF customColours[16] = {};
  } run;
  // While the window is open.
  struct Open {
    HWND owner = nullptr, window = nullptr;
    bool done = false;
    HFONT font = nullptr, sampleFont = nullptr;
    HWND lastFocus = nullptr;
  } open;
};

// Modal: each runs a loop of its own until it closes.
void ShowEditorOptions(HWND owner);
void ShowFoldingOptions(HWND owner);
void ShowCompilerOptions(HWND owner);
void ShowColorOptions(HWND owner);
// Modeless: the main window stays usable; a second call brings the open one forward.
void ShowPrintingOptions(HWND owner);

// Sets the active view up again from what was just stored; the other views keep theirs until they are.
void ApplyOptionsToActiveView();

// The system's folder browser; the folder picked, or empty after Cancel. Folders that are not on a drive
// letter, and system folders other than a drive's root, cannot be chosen.
std::string BrowseForFolder(HWND owner, const char* title, const std::string& initialFolder);

}  // namespace quade
